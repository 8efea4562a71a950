#pragma once
// What an import may open besides the model file itself: the files the model names (an OBJ
// "mtllib", a glTF buffer "uri"), looked up beside the model, in the data folder or the pack,
// through the data-file interface. A name that leaves the data folder opens nothing; its one
// refusal line names the model file. Nothing is ever written.
#include <assimp/IOSystem.hpp>

#include <set>
#include <string>

class ImportFileSystem : public Assimp::IOSystem {
public:
    // modelPath: the data path of the model being imported.
    explicit ImportFileSystem(std::string modelPath);

    bool Exists(const char* file) const override;
    char getOsSeparator() const override { return '/'; }
    Assimp::IOStream* Open(const char* file, const char* mode = "rb") override;
    void Close(Assimp::IOStream* stream) override;

private:
    // The data path of a name the model gives: beside the model unless it starts at a root.
    std::string PathOf(const char* file) const;

    std::string modelPath_;
    std::string folder_;
    // Importers ask for a missing file several times over; a refusal is logged once.
    std::set<std::string> refused_;
};
