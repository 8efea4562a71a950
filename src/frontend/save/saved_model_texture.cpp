/*
 * Turns a model's full texture name into the one a save holds and back, and puts the texture on
 * the model again. Writing cuts the data folder from names inside it; reading sends names through
 * DataPathFromSave. The restore looks in the model's own table first and loads into it what is not
 * there.
 */
#include "frontend/save/saved_model_texture.h"

#include "core/pack/data_pack.h"
#include "core/pack/relative_name_check.h"
#include "core/settings/settings.h"
#include "entities/enemy/custom_model_texture.h"
#include "frontend/save/saved_data_path.h"
#include "frontend/save/saved_log.h"
#include "media/assets/loaders.h"
#include "media/models/model.h"

namespace {

bool NamedInsideDataFolder(const std::string& name)
{
    // The prefix is compared first: a name shorter than the folder fails there, so substr never
    // starts past its end.
    return name.compare(0, DataFolder.size(), DataFolder) == 0
           && RelativeNameStaysInside(std::string_view(name).substr(DataFolder.size()));
}

Texture* CachedOrLoaded(Model& model, const std::string& name)
{
    // An entry holding null counts as not loaded: the load is tried again and, if it works, fills
    // that slot.
    if (const auto found = model.namedTextures.find(name); found != model.namedTextures.end() && found->second)
        return found->second.get();
    std::unique_ptr<Texture> loaded =
        LoadTexture(name, {.smoothing = gSettings != nullptr && gSettings->textureinterpolation});
    if (!loaded)
        return nullptr;
    return (model.namedTextures[name] = std::move(loaded)).get();
}

bool NamesNothing(const std::string& name)
{
    return name.empty() || name == "NONE";
}

}  // namespace

std::string SavedModelTextureName(const std::string& name)
{
    if (NamesNothing(name) || !NamedInsideDataFolder(name))
        return name;
    return name.substr(DataFolder.size());
}

std::string ModelTextureFromSave(const std::string& saved)
{
    return NamesNothing(saved) ? saved : DataPathFromSave(saved);
}

bool RestoreModelTexture(Model& model, const std::vector<std::string>& candidates)
{
    if (candidates.empty())
        return false;
    if (!NamedInsideDataFolder(candidates.front())) {
        LogSavedGame("model texture \"" + candidates.front()
                     + "\" is not inside the data folder; the model keeps its textures");
        return false;
    }
    for (const std::string& name : candidates) {
        // The maps are applied only once a texture is at hand, so a failed candidate changes no
        // mesh.
        if (Texture* texture = CachedOrLoaded(model, name)) {
            ApplyCustomTextureMaps(model, {.texture = texture});
            return true;
        }
    }
    LogSavedGame("model texture \"" + candidates.front() + "\" does not load; the model keeps its textures");
    return false;
}
