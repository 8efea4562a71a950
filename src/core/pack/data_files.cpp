/*
 * Reads content files from the pack or from disk, as UsePack says, and only under the data folder.
 * LoadDataFile resolves the path with InsideDataFolder, logs a refusal, and gives the resolved
 * file to the loader for that source; ReadDataFile is the same with loaders that copy the bytes
 * out.
 */
#include "core/pack/data_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/pack/data_pack.h"
#include "core/pack/data_paths.h"
#include "core/pack/file_exists.h"
#include "core/text/log.h"

namespace {

void ReadFromPack(const std::string& path, PackBuffer& bytes, ReadThread thread)
{
    if (thread == ReadThread::Worker)
        gDataPack.ReadFileOwnStream(bytes, path);
    else
        gDataPack.ReadFile(bytes, path);
}

bool PassesDiskCheck(const std::string& path, DataFileOptions options)
{
    // Without the lookup, a missing file shows up only when the loader fails to open it.
    if (options.diskCheck == DiskCheck::OpenDirectly)
        return true;
    return FileExists(path, FileLookup::DataSource,
                      options.thread == ReadThread::Worker ? ExistsMode::WorkerThread : ExistsMode::Cached);
}

bool ReadWholeDiskFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // An empty file is a success with no bytes; only a failed open returns false.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// How the pack compares names: letter case ignored, "\" for "/".
std::string PackSpelling(const std::string& path)
{
    // So "Maps\Hall.TXT" and "maps/hall.txt" both become "maps/hall.txt".
    std::string key = ToLowerAscii(path);
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}

bool StartsWithDataFolder(const std::string& path)
{
    if (path.size() < DataFolder.size())
        return false;
    const std::string folderPart = path.substr(0, DataFolder.size());
    return UsePack ? PackSpelling(folderPart) == PackSpelling(DataFolder) : folderPart == DataFolder;
}

void LogRefusal(const std::string& path)
{
    const std::string& asker = DataFileAsker::Current();
    LogOnce("Refused \"" + EscapedForLog(path) + "\""
        + (asker.empty() ? std::string() : ", named in \"" + EscapedForLog(asker) + "\"")
        + ": it leaves the data folder\n");
}

}  // namespace

bool ContentFromPack()
{
    return UsePack;
}

std::optional<std::string> InsideDataFolder(const std::string& path)
{
    if (!StartsWithDataFolder(path))
        return std::nullopt;
    // The pack treats "\" as "/", so there both must separate folders when the name is resolved;
    // on disk only "/" does.
    const std::optional<std::string> name =
        NormalInsideName(std::string_view(path).substr(DataFolder.size()),
                         UsePack ? NameSeparators::SlashOrBackslash : NameSeparators::Slash);
    if (!name)
        return std::nullopt;
    // Starts with DataFolder's own spelling, even where the pack accepted another letter case in
    // path.
    return DataFolder + *name;
}

bool LoadDataFile(const std::string& path, PackBuffer& bytes, const DataFileLoaders& load, DataFileOptions options)
{
    const std::optional<std::string> inside = InsideDataFolder(path);
    if (!inside) {
        LogRefusal(path);
        return false;
    }
    if (!UsePack)
        return PassesDiskCheck(*inside, options) && load.fromDiskFile(*inside);
    // The caller's buffer is filled only on this branch; reading from disk leaves it untouched.
    ReadFromPack(*inside, bytes, options.thread);
    return bytes.HasData() && load.fromBytes(bytes);
}

bool LoadDataFile(const std::string& path, const DataFileLoaders& load, DataFileOptions options)
{
    PackBuffer bytes;
    return LoadDataFile(path, bytes, load, options);
}

bool ReadDataFile(const std::string& path, std::vector<std::uint8_t>& bytes, DataFileOptions options)
{
    // Emptied first, so a refused or failed read leaves none of the caller's old bytes behind.
    bytes.clear();
    return LoadDataFile(
        path,
        {.fromBytes =
             [&](PackBuffer& packed) {
                 const auto* first = reinterpret_cast<const std::uint8_t*>(packed.data.get());
                 // Copied because the buffer belongs to the LoadDataFile overload and is gone when
                 // that returns.
                 bytes.assign(first, first + packed.size);
                 return true;
             },
         .fromDiskFile = [&](const std::string& diskPath) { return ReadWholeDiskFile(diskPath, bytes); }},
        options);
}

std::string DataFileKey(const std::string& path)
{
    // A path outside the data folder still gets a key, from its unresolved spelling, so having a
    // key does not mean the file can be loaded.
    const std::string resolved = InsideDataFolder(path).value_or(path);
    return UsePack ? PackSpelling(resolved) : resolved;
}
