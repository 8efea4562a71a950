#pragma once
// Points the readers at a data folder on disk for a test's life; DataFolder and UsePack come back
// when it goes, also when an assertion ends the test early.
#include <string>
#include <utility>

#include "core/pack/data_pack.h"

class ScopedDataFolder {
public:
    explicit ScopedDataFolder(std::string folder) : savedFolder_(DataFolder), savedUsePack_(UsePack)
    {
        DataFolder = std::move(folder);
        UsePack = false;
    }
    ~ScopedDataFolder()
    {
        DataFolder = savedFolder_;
        UsePack = savedUsePack_;
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

private:
    std::string savedFolder_;
    bool savedUsePack_;
};
