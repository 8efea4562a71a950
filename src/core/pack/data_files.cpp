#include "core/pack/data_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/pack/data_pack.h"
#include "core/pack/file_exists.h"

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
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

bool LoadDataFile(const std::string& path, PackBuffer& bytes, const DataFileLoaders& load, DataFileOptions options)
{
    if (!UsePack)
        return PassesDiskCheck(path, options) && load.fromDiskFile(path);
    ReadFromPack(path, bytes, options.thread);
    return bytes.HasData() && load.fromBytes(bytes);
}

bool LoadDataFile(const std::string& path, const DataFileLoaders& load, DataFileOptions options)
{
    PackBuffer bytes;
    return LoadDataFile(path, bytes, load, options);
}

bool ReadDataFile(const std::string& path, std::vector<std::uint8_t>& bytes, DataFileOptions options)
{
    bytes.clear();
    return LoadDataFile(
        path,
        {.fromBytes =
             [&](PackBuffer& packed) {
                 const auto* first = reinterpret_cast<const std::uint8_t*>(packed.data.get());
                 bytes.assign(first, first + packed.size);
                 return true;
             },
         .fromDiskFile = [&](const std::string& diskPath) { return ReadWholeDiskFile(diskPath, bytes); }},
        options);
}

std::string DataFileKey(const std::string& path)
{
    if (!UsePack)
        return path;
    std::string key = ToLowerAscii(path);
    std::replace(key.begin(), key.end(), '\\', '/');
    return key;
}
