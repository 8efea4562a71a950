#pragma once
// A test with its own working folder holding "Data/" on disk, or "Data.pak" when a test packs
// the same files. DataFolder and UsePack are put back afterwards.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/pack/data_pack.h"
#include "support/files.h"
#include "support/pack_writer.h"
#include "support/scoped_data_folder.h"

class DataFolderTest : public ::testing::Test {
protected:
    // Writes "Data/" + relative on disk and remembers it for UsePackOfFiles.
    void WriteData(const std::string& relative, const std::string& text)
    {
        files_[relative] = text;
        WriteFileBytes("Data/" + relative, text);
    }

    // Moves every file written so far into "Data.pak" (and off the disk) and reads through it.
    void UsePackOfFiles()
    {
        PackWriter pack(0x5A);
        for (const auto& [relative, text] : files_)
            pack.Add("Data/" + relative, text);
        pack.Write("Data.pak");
        std::filesystem::remove_all("Data");
        gDataPack.LoadIndex("Data.pak");
        UsePack = true;
    }

private:
    ScopedDataFolder dataFolder_{"Data/"};
    ScopedWorkDir dir_;
    std::map<std::string, std::string> files_;
};
