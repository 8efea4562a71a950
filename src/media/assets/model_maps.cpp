/*
 * Gives the meshes of a model their colour, normal and emissive textures. LoadModelWideMaps has to
 * run first: it loads the defaults that LoadMeshMaps then copies to a mesh and overrides wherever
 * a texture for the mesh's key is found. The namedTextures table owns the normal, emissive and
 * per-key textures, so the raw pointers in the meshes and in ModelWideMaps hold only while those
 * entries stay in place.
 */
#include "media/assets/model_maps.h"

#include "core/settings/settings.h"
#include "media/assets/loaders.h"
#include "media/models/model.h"

namespace {

using NamedTextures = decltype(Model::namedTextures);

// Loads "_" + entry + ".png" and enters it under entry when it loads.
Texture* LoadEntry(NamedTextures& named, const std::string& entry, const ModelTextureFiles& files)
{
    std::unique_ptr<Texture> loaded = files.Load("_" + entry + ".png");
    // The pointer is taken before the move and stays valid after it, since only the ownership
    // passes to the table. A failed load enters nothing, so a later mesh with the same key tries
    // the file again.
    Texture* entered = loaded.get();
    if (entered)
        named[entry] = std::move(loaded);
    return entered;
}

// An entered "_normal" map wins over an entered "_dxnormal" one, and both over the files.
void FindNormalMap(NamedTextures& named, const std::string& key, const ModelTextureFiles& files, ModelMesh& mesh)
{
    for (bool dx : {false, true}) {
        if (auto found = named.find(key + (dx ? "_dxnormal" : "_normal")); found != named.end()) {
            mesh.normalMap = found->second.get(), mesh.normalFlip = dx;
            return;
        }
    }
    // For the key "door" the suffixes tried are "_door_normal.png" and then "_door_dxnormal.png".
    // When neither loads, the mesh keeps the normal map and flip it already had.
    for (bool dx : {false, true}) {
        if (Texture* loaded = LoadEntry(named, key + (dx ? "_dxnormal" : "_normal"), files)) {
            mesh.normalMap = loaded, mesh.normalFlip = dx;
            return;
        }
    }
}

void FindEmissiveMap(NamedTextures& named, const std::string& key, const ModelTextureFiles& files, ModelMesh& mesh)
{
    const std::string entry = key + "_emissive";
    Texture* map = nullptr;
    if (auto found = named.find(entry); found != named.end())
        map = found->second.get();
    // An entry can exist and still hold null, so the test is on the pointer and not on the lookup.
    if (!map)
        map = LoadEntry(named, entry, files);
    if (map)
        mesh.emissiveMap = map;
}

// This runs after the searches so that the saved copies hold the mesh's final maps.
void SaveMaps(ModelMesh& mesh)
{
    mesh.savedTexture = mesh.texture;
    mesh.savedNormalMap = mesh.normalMap;
    mesh.savedNormalFlip = mesh.normalFlip;
    mesh.savedEmissiveMap = mesh.emissiveMap;
}

}  // namespace

std::unique_ptr<Texture> ModelTextureFiles::Load(const std::string& suffix) const
{
    return LoadTexture(base + suffix, {.smoothing = gSettings->textureinterpolation});
}

ModelWideMaps LoadModelWideMaps(Model& model, const ModelTextureFiles& files)
{
    model.texture = files.Load(".png").release();
    ModelWideMaps wide;
    std::unique_ptr<Texture> normal = files.Load("_normal.png");
    if (!normal) {
        normal = files.Load("_dxnormal.png");
        // The flip is set before it is known whether the second file loaded; if it did not, the
        // normal map is null as well.
        wide.normalFlip = true;
    }
    std::unique_ptr<Texture> emissive = files.Load("_emissive.png");
    // The raw pointers must be read before the moves below empty the two owners.
    wide.normalMap = normal.get();
    wide.emissiveMap = emissive.get();
    model.namedTextures["__DEFAULT_NORMAL__"] = std::move(normal);
    model.namedTextures["__DEFAULT_EMISSIVE__"] = std::move(emissive);
    return wide;
}

void SetModelWideMaps(const Model& model, ModelMesh& mesh, const ModelWideMaps& wide)
{
    mesh.texture = model.texture;
    mesh.normalMap = wide.normalMap;
    mesh.normalFlip = wide.normalFlip;
    mesh.emissiveMap = wide.emissiveMap;
}

void LoadMeshMaps(Model& model, ModelMesh& mesh, const std::string& key, const ModelWideMaps& wide,
                  const ModelTextureFiles& files)
{
    // The defaults go in first, so a map that is not found below simply keeps its model-wide
    // value.
    SetModelWideMaps(model, mesh, wide);
    NamedTextures& named = model.namedTextures;
    if (auto found = named.find(key); found != named.end()) {
        // A key seen before keeps the model-wide normal and emissive maps.
        mesh.texture = found->second.get();
    } else {
        // The key itself is entered only when its colour image loads. Meshes whose colour image is
        // missing therefore come through here each time and can still pick up normal and emissive
        // maps entered earlier.
        if (Texture* colour = LoadEntry(named, key, files))
            mesh.texture = colour;
        FindNormalMap(named, key, files, mesh);
        FindEmissiveMap(named, key, files, mesh);
    }
    SaveMaps(mesh);
}
