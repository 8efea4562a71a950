/*
 * Answers from the cache if allowed, otherwise asks the pack, the disk or both, and stores the
 * result unless a worker thread asked.
 */
#include "core/pack/file_exists.h"

#include <fstream>
#include <unordered_map>

#include "core/pack/data_pack.h"

namespace {

std::unordered_map<std::string, bool>& Cache()
{
    static std::unordered_map<std::string, bool> cache;
    return cache;
}

bool InPack(const std::string& path, ExistsMode mode)
{
    // The whole entry is read just to see whether it has bytes, so an uncached question costs a
    // full read.
    PackBuffer buffer;
    if (mode == ExistsMode::WorkerThread)
        gDataPack.ReadFileOwnStream(buffer, path);
    else
        gDataPack.ReadFile(buffer, path);
    return buffer.HasData();
}

bool OnDisk(const std::string& path)
{
    return std::ifstream(path, std::ios::binary).is_open();
}

}  // namespace

bool FileExists(const std::string& path, FileLookup lookup, ExistsMode mode)
{
    if (mode == ExistsMode::Cached) {
        const auto cached = Cache().find(path);
        if (cached != Cache().end())
            return cached->second;
    }

    const bool packThenDisk = lookup == FileLookup::PackThenDisk;
    bool exists = false;
    if ((UsePack || packThenDisk) && InPack(path, mode))
        exists = true;
    else if (!UsePack || packThenDisk)
        exists = OnDisk(path);

    // A file created after a stored "no" is seen by Cached calls only once a Refresh has run.
    if (mode != ExistsMode::WorkerThread)
        Cache()[path] = exists;
    return exists;
}
