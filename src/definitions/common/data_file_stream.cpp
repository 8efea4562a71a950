/*
 * Chooses pack or disk once, at construction, so Stream and Source agree even if UsePack changes.
 */
#include "definitions/common/data_file_stream.h"

#include "core/pack/data_pack.h"

DataFileStream::DataFileStream(const std::string& path) : usesPack_(UsePack)
{
    if (usesPack_) {
        gDataPack.ReadFile(pack_, path);
        open_ = pack_.HasData();
        return;
    }
    disk_.open(path);
    open_ = disk_.is_open();
}
