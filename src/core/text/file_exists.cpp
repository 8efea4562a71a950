/*
 * Answers whether a path can be read from the pack or the disk, remembering each main-thread
 * answer by path.
 */
#include "core/text/file_exists.h"

#include <fstream>
#include <unordered_map>

#include "core/pack/data_pack.h"

namespace {

std::unordered_map<std::string, bool>& Cache()
{
    static std::unordered_map<std::string, bool> cache;
    return cache;
}

bool InPack(const std::string& path, bool threadSafe)
{
    PackBuffer buffer;
    if (threadSafe)
        gDataPack.ReadFileOwnStream(buffer, path);
    else
        gDataPack.ReadFile(buffer, path);
    return buffer.HasData();
}

bool OnDisk(const std::string& path)
{
    // Tests by opening, so a file that cannot be opened for reading counts as absent.
    return std::ifstream(path, std::ios::binary).is_open();
}

} // namespace

bool FileExists(const std::string& path, bool checkDisk, bool threadSafe, bool refresh)
{
    if (!threadSafe && !refresh) {
        const auto cached = Cache().find(path);
        if (cached != Cache().end())
            return cached->second;
    }

    // Without checkDisk only one place is searched, the pack or the disk as UsePack says; with it
    // the pack goes first, then the disk.
    bool exists = false;
    if ((UsePack || checkDisk) && InPack(path, threadSafe))
        exists = true;
    else if (!UsePack || checkDisk)
        exists = OnDisk(path);

    // The map has no lock, so thread-safe calls stay off it.
    if (!threadSafe)
        Cache()[path] = exists;
    return exists;
}
