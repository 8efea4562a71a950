/*
 * Gives Assimp files to read from byte arrays in memory. OpenThrough finds the ImportFileSystem in
 * the aiFileIO user data and asks Open for a stream; the read, tell, size and seek callbacks then
 * reach that stream through the aiFile's own user data, until CloseThrough frees it. Open hands
 * out the model's bytes for the model's own path and goes through ReadDataFile for other names.
 */
#include "media/models/import_file_system.h"

#include <cstring>
#include <utility>

#include "core/pack/data_file_asker.h"
#include "core/pack/data_files.h"
#include "media/models/import_file_stream.h"

namespace {
// An open file as the importer holds it: the callbacks' record and the stream behind it.
struct OpenFile {
    aiFile file{};
    std::unique_ptr<ImportFileStream> stream;
};

ImportFileStream& StreamOf(aiFile* file)
{
    return *reinterpret_cast<OpenFile*>(file->UserData)->stream;
}

size_t ReadFile(aiFile* file, char* buffer, size_t size, size_t count)
{
    return StreamOf(file).Read(buffer, size, count);
}

size_t WriteNothing(aiFile*, const char*, size_t, size_t)
{
    return 0;
}

size_t Tell(aiFile* file)
{
    return StreamOf(file).Tell();
}

size_t FileSize(aiFile* file)
{
    return StreamOf(file).FileSize();
}

aiReturn Seek(aiFile* file, size_t offset, aiOrigin origin)
{
    return StreamOf(file).Seek(offset, origin);
}

void FlushNothing(aiFile*) {}

aiFile* OpenThrough(aiFileIO* io, const char* name, const char* mode)
{
    std::unique_ptr<ImportFileStream> stream = reinterpret_cast<ImportFileSystem*>(io->UserData)->Open(name, mode);
    if (!stream)
        return nullptr;
    auto open = new OpenFile;
    open->stream = std::move(stream);
    // The user data points back to the whole OpenFile, so StreamOf and CloseThrough can recover it
    // from the aiFile alone.
    open->file = {&ReadFile, &WriteNothing, &Tell, &FileSize, &Seek, &FlushNothing, reinterpret_cast<aiUserData>(open)};
    return &open->file;
}

// The aiFile lies inside the deleted record, so the pointer is dead after this call.
void CloseThrough(aiFileIO*, aiFile* file)
{
    delete reinterpret_cast<OpenFile*>(file->UserData);
}
}  // namespace

ImportFileSystem::ImportFileSystem(std::string modelPath, std::vector<std::uint8_t> model)
    : modelPath_(std::move(modelPath)), model_(std::make_shared<const std::vector<std::uint8_t>>(std::move(model)))
{
    const std::size_t slash = modelPath_.rfind('/');
    // The slash stays with the folder: "a/b/c.obj" gives "a/b/" and "c.obj", and a path without a
    // slash gives an empty folder and the whole path as name.
    folder_ = slash == std::string::npos ? std::string() : modelPath_.substr(0, slash + 1);
    modelName_ = modelPath_.substr(folder_.size());
    io_ = {&OpenThrough, &CloseThrough, reinterpret_cast<aiUserData>(this)};
}

std::string ImportFileSystem::PathOf(const char* file) const
{
    if (file[0] == '/')
        return file;
    // Importers name the model's own folder "./" as well as "": one file, one spelling.
    while (std::strncmp(file, "./", 2) == 0)
        file += 2;
    return folder_ + file;
}

std::unique_ptr<ImportFileStream> ImportFileSystem::Open(const char* file, const char* mode)
{
    if (std::strpbrk(mode, "wa+") != nullptr)
        return nullptr;
    const std::string path = PathOf(file);
    if (path == modelPath_)
        return std::make_unique<ImportFileStream>(model_);
    if (refused_.count(path) != 0)
        return nullptr;
    const DataFileAsker asker(modelPath_);
    std::vector<std::uint8_t> bytes;
    if (!ReadDataFile(path, bytes)) {
        // Only a name that leaves the data folder is remembered; a file missing inside it is
        // looked up again on the next request.
        if (!InsideDataFolder(path))
            refused_.insert(path);
        return nullptr;
    }
    return std::make_unique<ImportFileStream>(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
}
