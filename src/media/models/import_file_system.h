#pragma once
// What an import opens: the model file itself, held in memory, and the files the model names (an
// OBJ "mtllib", a glTF buffer "uri"), looked up beside the model, in the data folder or the pack,
// through the data-file interface. A name that leaves the data folder opens nothing; its one
// refusal line names the model file. Nothing is ever written. Assimp reads through FileIO().
#include <assimp/cfileio.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ImportFileStream;

class ImportFileSystem {
public:
    // modelPath: the data path of the model being imported; model: its bytes.
    ImportFileSystem(std::string modelPath, std::vector<std::uint8_t> model);
    ImportFileSystem(const ImportFileSystem&) = delete;
    ImportFileSystem& operator=(const ImportFileSystem&) = delete;

    // The name to import: the model's file name, so that the names the importer forms for the
    // files the model names are relative to the model's folder, as they are written.
    const std::string& ModelName() const { return modelName_; }
    // The callbacks the importer opens and closes files through; valid while this lives.
    aiFileIO* FileIO() { return &io_; }

    // Null for a write, a refused name or a file that cannot be read.
    std::unique_ptr<ImportFileStream> Open(const char* file, const char* mode);

private:
    // The data path of a name the importer asks for: beside the model unless it starts at a root.
    std::string PathOf(const char* file) const;

    std::string modelPath_;
    std::string folder_;
    std::string modelName_;
    std::shared_ptr<const std::vector<std::uint8_t>> model_;
    // Importers ask for a missing file several times over; a refusal is logged once.
    std::set<std::string> refused_;
    aiFileIO io_{};
};
