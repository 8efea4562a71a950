#include "core/pack/data_text.h"

#include "core/pack/data_pack.h"

bool DataText::Open(const std::string& path)
{
    in_ = nullptr;
    pack_.Release();
    disk_.close();
    if (UsePack) {
        source_ = LineSource::Pack;
        gDataPack.ReadFile(pack_, path);
        if (pack_.HasData())
            in_ = &pack_.GetStream();
    } else {
        source_ = LineSource::Disk;
        disk_.clear();
        disk_.open(path, std::ios::binary);
        if (disk_.is_open())
            in_ = &disk_;
    }
    return in_ != nullptr;
}

bool DataText::ReadLine(std::string& line)
{
    return in_ && ::ReadLine(*in_, line, source_);
}
