/*
 * Removes the DataFolder prefix from a path on saving and puts the current one in front on
 * loading; an empty DataFolder matches no path and changes nothing.
 */
#include "frontend/save/saved_data_path.h"

#include "core/pack/data_pack.h"

namespace {
bool BeginsWithDataFolder(const std::string& path)
{
    return !DataFolder.empty() && path.compare(0, DataFolder.size(), DataFolder) == 0;
}
}  // namespace

std::string SavedDataPath(const std::string& path)
{
    return BeginsWithDataFolder(path) ? path.substr(DataFolder.size()) : path;
}

std::string DataPathFromSave(const std::string& saved)
{
    if (saved.empty() || BeginsWithDataFolder(saved))
        return saved;
    return DataFolder + saved;
}
