// MODELTEXTURE: a texture of the designer's choice on every mesh of the enemy's model, kept in the
// model's own cache with its normal and emissive companions.
#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "entities/enemy/custom_model_texture.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_frame_actions.h"
#include "media/assets/loaders.h"
#include "media/models/model.h"
#include "script/evaluate_number.h"
#include "script/variables.h"

namespace {

// Every "$" becomes the variable's text; the search goes on after what was put in, so a value
// holding "$" is kept as it is.
std::string WithVariable(std::string path, Enemy& enemy, const std::string& variable)
{
    const std::string value = GetVariable(&enemy.variables, variable);
    for (std::size_t at = path.find('$'); at != std::string::npos; at = path.find('$', at + value.size()))
        path.replace(at, 1, value);
    return path;
}

// From the model's cache, or loaded once into it, also when the load fails.
Texture* CachedTexture(Model& model, const std::string& path)
{
    if (const auto found = model.namedTextures.find(path); found != model.namedTextures.end())
        return found->second.get();
    std::unique_ptr<Texture>& entry = model.namedTextures[path];
    entry = LoadTexture(path, {.smoothing = gSettings && gSettings->textureinterpolation});
    return entry.get();
}

bool FlagSet(Enemy& enemy, const FrameAction& action, std::size_t index)
{
    return action.HasParam(index) && EvaluateNumber(&enemy.variables, action.Param(index)) == 1.0f;
}

}  // namespace

void ModelTextureAction(Enemy& enemy, const FrameAction& action)
{
    Model& model = *enemy.model;
    std::string path = DataFolder + action.Param(0);
    const std::string& variable = action.Param(1);
    if (variable != "0" && variable != "__DEFAULT__")
        path = WithVariable(std::move(path), enemy, variable);
    if (!CachedTexture(model, path))
        return;
    enemy.customTexture = true;
    enemy.customTextureName = path;
    CustomTextureMaps maps = FindCustomTextureMaps(model, path);
    if (!FlagSet(enemy, action, 2))
        maps.normalMap = nullptr;
    if (!FlagSet(enemy, action, 3))
        maps.emissiveMap = nullptr;
    ApplyCustomTextureMaps(model, maps);
}
