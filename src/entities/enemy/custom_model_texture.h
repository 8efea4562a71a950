#pragma once
// A texture put on every mesh of an enemy's model in place of the loaded ones, with the normal and
// emissive maps that go with it. Everything is kept in the model's own texture cache by full path
// name, a failed load as an empty entry, so that no file is read twice for the same model.
#include <string>
#include <vector>

class Model;
class Texture;
struct ModelMesh;

struct CustomTextureMaps {
    Texture* texture = nullptr;  // null: the meshes keep their loaded texture
    Texture* normalMap = nullptr;
    bool normalFlip = false;  // a DirectX normal map ("_dxnormal")
    Texture* emissiveMap = nullptr;
};

// The meshes of an MD3 or imported model; null for every other kind.
std::vector<ModelMesh>* ModelMeshes(Model& model);

// The cached texture of that name (never loaded here) and its companions: with B the name without
// its four-character extension, B + "_normal" (else B + "_dxnormal") and B + "_emissive", each from
// the cache or, the first time, from the file of that name + ".png".
CustomTextureMaps FindCustomTextureMaps(Model& model, const std::string& textureName);

// Every mesh takes the maps that were found and its loaded ones in place of those that were not.
void ApplyCustomTextureMaps(Model& model, const CustomTextureMaps& maps);

// Every mesh gets back the maps its model was loaded with.
void RestoreLoadedMaps(Model& model);
