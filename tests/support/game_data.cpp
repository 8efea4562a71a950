/*
 * Collects files in a map, then writes them loose or as one pack and points the global data
 * settings at them. Paths are relative, so the working folder must be set before Install.
 */
#include "support/game_data.h"

#include "core/pack/data_pack.h"
#include "support/files.h"
#include "support/pack_writer.h"

GameData::~GameData()
{
    // Without Install nothing was saved, and restoring would overwrite the globals with the
    // members' initial values.
    if (!installed_)
        return;
    DataFolder = previousFolder_;
    UsePack = previousUsePack_;
}

GameData& GameData::Add(const std::string& relative, const std::string& bytes)
{
    files_[relative] = bytes;
    return *this;
}

void GameData::Install()
{
    previousFolder_ = DataFolder;
    previousUsePack_ = UsePack;
    installed_ = true;
    DataFolder = "Data/";
    if (source_ == DataSource::Disk) {
        UsePack = false;
        for (const auto& [name, bytes] : files_)
            WriteFileBytes("Data/" + name, bytes);
        return;
    }
    PackWriter pack(0x5A);
    for (const auto& [name, bytes] : files_)
        pack.Add("Data/" + name, bytes);
    pack.Write("Data.pak");
    UsePack = true;
    // The index is read from the file, so the pack must be written first.
    gDataPack.LoadIndex("Data.pak");
}

const char* DataSourceName(DataSource source)
{
    return source == DataSource::Disk ? "Disk" : "Pack";
}
