#include "media/models/import_file_system.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "core/pack/data_file_asker.h"
#include "core/pack/data_files.h"
#include "core/pack/file_exists.h"
#include "media/models/import_file_stream.h"

ImportFileSystem::ImportFileSystem(std::string modelPath) : modelPath_(std::move(modelPath))
{
    const std::size_t slash = modelPath_.rfind('/');
    folder_ = slash == std::string::npos ? std::string() : modelPath_.substr(0, slash + 1);
}

std::string ImportFileSystem::PathOf(const char* file) const
{
    return file[0] == '/' ? std::string(file) : folder_ + file;
}

bool ImportFileSystem::Exists(const char* file) const
{
    // Only a probe: a name outside the folder is not looked at, and its Open logs the refusal.
    const std::optional<std::string> inside = InsideDataFolder(PathOf(file));
    return inside && FileExists(*inside, FileLookup::DataSource, ExistsMode::Refresh);
}

Assimp::IOStream* ImportFileSystem::Open(const char* file, const char* mode)
{
    if (std::strpbrk(mode, "wa+") != nullptr)
        return nullptr;
    const std::string path = PathOf(file);
    if (refused_.count(path) != 0)
        return nullptr;
    const DataFileAsker asker(modelPath_);
    std::vector<std::uint8_t> bytes;
    if (!ReadDataFile(path, bytes)) {
        if (!InsideDataFolder(path))
            refused_.insert(path);
        return nullptr;
    }
    return new ImportFileStream(std::move(bytes));
}

void ImportFileSystem::Close(Assimp::IOStream* stream)
{
    delete stream;
}
