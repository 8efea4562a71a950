/*
 * Finds a replacement texture with its companion maps by name and puts them on a model's meshes,
 * or puts the loaded ones back. FindCustomTextureMaps gathers the maps from the model's cache or
 * from disk, and ApplyCustomTextureMaps writes them to the meshes, with the saved maps as
 * fallback. The gathered maps are plain pointers to textures the cache owns, so they must not be
 * used after the model drops those entries.
 */
#include "entities/enemy/custom_model_texture.h"

#include "core/settings/settings.h"
#include "media/assets/loaders.h"
#include "media/models/assimp_model.h"
#include "media/models/md3.h"
#include "media/models/model.h"

namespace {

constexpr int32_t kMD3Kind = 1;
constexpr int32_t kImportedKind = 2;
constexpr std::size_t kExtensionLength = 4;  // ".png"

using NamedTextures = decltype(Model::namedTextures);

// The entry of that name, or a fresh load of the file name + ".png" kept under it, also when it fails.
Texture* CachedOrLoaded(NamedTextures& cache, const std::string& name)
{
    if (auto found = cache.find(name); found != cache.end())
        return found->second.get();
    std::unique_ptr<Texture>& entry = cache[name];
    entry = LoadTexture(name + ".png", {.smoothing = gSettings != nullptr && gSettings->textureinterpolation});
    return entry.get();
}

void FindNormalMap(NamedTextures& cache, const std::string& base, CustomTextureMaps& maps)
{
    const std::string plain = base + "_normal";
    const std::string directX = base + "_dxnormal";
    // A "_normal" entry in the cache wins over a "_dxnormal" one, and it ends the search even if
    // it holds null.
    if (auto found = cache.find(plain); found != cache.end()) {
        maps.normalMap = found->second.get();
        return;
    }
    if (auto found = cache.find(directX); found != cache.end()) {
        maps.normalMap = found->second.get();
        maps.normalFlip = true;
        return;
    }
    // A missing "_normal" file is not entered: the "_dxnormal" entry, found or empty, then
    // answers every later draw without either file being looked for again.
    std::unique_ptr<Texture> loaded =
        LoadTexture(plain + ".png", {.smoothing = gSettings != nullptr && gSettings->textureinterpolation});
    if (loaded) {
        // The pointer is taken before the move empties `loaded`; the texture itself stays at the
        // same address.
        maps.normalMap = loaded.get();
        cache[plain] = std::move(loaded);
        return;
    }
    maps.normalMap = CachedOrLoaded(cache, directX);
    // This is set even if the load gave null. That does no harm, since ApplyCustomTextureMaps
    // reads the flip only along with a normal map.
    maps.normalFlip = true;
}

}  // namespace

std::vector<ModelMesh>* ModelMeshes(Model& model)
{
    // The kind picks the cast and the cast confirms it, so a model whose kind and class disagree
    // gives null.
    if (model.kind == kMD3Kind)
        if (auto* md3 = dynamic_cast<MD3*>(&model))
            return &md3->meshes;
    if (model.kind == kImportedKind)
        if (auto* imported = dynamic_cast<AssimpModel*>(&model))
            return &imported->meshes;
    return nullptr;
}

CustomTextureMaps FindCustomTextureMaps(Model& model, const std::string& textureName)
{
    CustomTextureMaps maps;
    NamedTextures& cache = model.namedTextures;
    // A name that is not cached leaves the texture null, but its companion maps are still looked
    // for.
    if (auto found = cache.find(textureName); found != cache.end())
        maps.texture = found->second.get();
    // "a/skin.png" becomes "a/skin", which leads to "a/skin_normal.png" and "a/skin_emissive.png".
    // The last four characters are cut whatever they are. A shorter name is used whole, because
    // the unsigned subtraction would wrap around.
    const std::string base = textureName.size() >= kExtensionLength
                                 ? textureName.substr(0, textureName.size() - kExtensionLength)
                                 : textureName;
    FindNormalMap(cache, base, maps);
    maps.emissiveMap = CachedOrLoaded(cache, base + "_emissive");
    return maps;
}

void ApplyCustomTextureMaps(Model& model, const CustomTextureMaps& maps)
{
    std::vector<ModelMesh>* meshes = ModelMeshes(model);
    if (!meshes)
        return;
    for (ModelMesh& mesh : *meshes) {
        mesh.texture = maps.texture ? maps.texture : mesh.savedTexture;
        mesh.normalMap = maps.normalMap ? maps.normalMap : mesh.savedNormalMap;
        // The flip must come from the same source as the normal map, or a loaded map would be read
        // with the custom map's orientation.
        mesh.normalFlip = maps.normalMap ? maps.normalFlip : mesh.savedNormalFlip;
        mesh.emissiveMap = maps.emissiveMap ? maps.emissiveMap : mesh.savedEmissiveMap;
    }
}

void RestoreLoadedMaps(Model& model)
{
    // An empty set has every map null, so each mesh falls back to its saved ones.
    ApplyCustomTextureMaps(model, {});
}
