#pragma once
// The textures a loaded model draws with: its default texture and model-wide normal and
// emissive maps, then per mesh the colour, normal and emissive maps of the mesh's key (a
// material name, or an MD3 surface's first shader). Every kind of model goes through here.
#include <memory>
#include <string>

#include "media/texture/texture.h"

class Model;
struct ModelMesh;

// The files of one model: "Models/" + name + suffix under DataFolder, loaded with mipmaps and
// smoothed as the "textureinterpolation" setting says. A missing file gives null.
class ModelTextureFiles {
public:
    explicit ModelTextureFiles(std::string modelBase) : base(std::move(modelBase)) {}
    std::unique_ptr<Texture> Load(const std::string& suffix) const;

private:
    std::string base;
};

struct ModelWideMaps {
    Texture* normalMap = nullptr;
    bool normalFlip = false;
    Texture* emissiveMap = nullptr;
};

// Loads the default texture into the model and the model-wide normal map ("_normal.png", else a
// flipped "_dxnormal.png") and emissive map into its named textures as "__DEFAULT_NORMAL__" and
// "__DEFAULT_EMISSIVE__".
ModelWideMaps LoadModelWideMaps(Model& model, const ModelTextureFiles& files);

// Gives the mesh the model's default texture and the model-wide maps.
void SetModelWideMaps(const Model& model, ModelMesh& mesh, const ModelWideMaps& wide);

// The model-wide maps, then whatever the key has of its own: its colour texture, normal map and
// emissive map, each loaded once per model and kept in its named textures. The result is also
// saved in the mesh, for texture swaps to restore.
void LoadMeshMaps(Model& model, ModelMesh& mesh, const std::string& key, const ModelWideMaps& wide,
                  const ModelTextureFiles& files);
