// The weapon frame actions that reach objects: SPAWN throws a new level object from the player,
// MODELTEXTURE dresses the view model in another texture with its companion maps.
#include <cmath>
#include <string>

#include "core/math/degrees.h"
#include "core/math/object_math.h"
#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "entities/enemy/custom_model_texture.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/factory/map_object_factory.h"
#include "entities/factory/resolve_object_name.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "entities/weapon/weapon.h"
#include "entities/weapon/weapon_action_values.h"
#include "entities/weapon/weapon_frame_effects.h"
#include "media/assets/loaders.h"
#include "media/models/md3.h"
#include "media/texture/texture.h"
#include "script/evaluate_number.h"
#include "script/variables.h"
#include "world/collision/collision_shape.h"

namespace {

// A dot and three letters, as in ".png".
constexpr std::size_t kExtensionLength = 4;

// Every "$" replaced by the value, the search going on after the inserted text.
std::string Substituted(std::string path, const std::string& value)
{
    // Stepping past the inserted text also ends the loop when the value itself holds a "$". With
    // the value "2", "a$b$" becomes "a2b2".
    for (std::size_t at = path.find('$'); at != std::string::npos; at = path.find('$', at + value.size()))
        path.replace(at, 1, value);
    return path;
}

// A colour texture the model's cache has under that path, or loads now and keeps; a failed load is
// not kept, a kept empty entry counts as failed.
Texture* ColourTexture(Model& model, const std::string& path)
{
    if (auto found = model.namedTextures.find(path); found != model.namedTextures.end())
        return found->second.get();
    std::unique_ptr<Texture> loaded =
        LoadTexture(path, {.smoothing = gSettings != nullptr && gSettings->textureinterpolation});
    if (!loaded)
        return nullptr;
    // The model's cache owns the texture and callers get a bare pointer, so the entry must outlive
    // every mesh that uses it.
    return (model.namedTextures[path] = std::move(loaded)).get();
}

}  // namespace

// Checks the level, the player and both value lists before anything is made, so a false return
// leaves the level untouched. The numbers are evaluated with the weapon's variables, and the place
// is worked out with z negated, then turned back for the factory.
bool SpawnFromWeapon(Weapon& weapon, const FrameAction& action)
{
    Map* level = RunningLevel();
    const Player* player = RunningPlayer();
    const auto placing = CommaValues(action, 1, 3);
    const auto moving = CommaValues(action, 2, 2);
    if (!level || !player || !placing || !moving)
        return false;
    const sf::Vector3f place = EvaluatedVector(weapon, *placing);  // ahead, up, side
    const float ahead = place.x, up = place.y, side = place.z;
    const float speed = EvaluateNumber(&weapon.variables, (*moving)[0]);
    const float fall = EvaluateNumber(&weapon.variables, (*moving)[1]);

    const float a = player->rotation.y * kDegreesToRadians + kQuarterTurnRadians;
    const float c = std::cos(a), s = std::sin(a);
    const sf::Vector3f& p = player->position;
    // With c = 0 and s = 1, an ahead of 2 moves x by -2 and a side of 1 moves the negated z by -1.
    sf::Vector3f q = sf::Vector3f(p.x, p.y, -p.z) + sf::Vector3f(c * side, 0.0f, -s * side)
                     + sf::Vector3f(-s * ahead, 0.0f, -c * ahead);
    q += Normalize(p - q);

    const MapObjectRef made = ResolveObjectName(action.Param(0));
    // A name that resolves to nothing is not a failure: the action ends with true and makes no
    // object.
    if (made.type < 0 || made.type == MapObjectType::kNone)
        return true;
    Entity* object = CreateMapObject(*level, made.type, made.index, q.x, -q.z);
    if (!object)
        return true;
    // The factory is given only x and z, so the height is set afterwards.
    object->position.y = q.y + up;
    // A fall of 0 keeps whatever vertical speed the object was created with.
    if (fall != 0.0f)
        object->verticalSpeed = fall;
    // The throw is carried by the knockback fields; c and s come from one angle, so the direction
    // has length 1 and speed alone sets the pace.
    object->knockbackDirection = {c, 0.0f, s};
    object->knockbackSpeed = speed;
    if (object->shape)
        object->shape->enabled = false;
    // The third value is optional and matters only to an enemy with an AI; a written 0 clears the
    // alert, while leaving it out changes nothing.
    if (moving->size() > 2)
        if (auto* enemy = dynamic_cast<Enemy*>(object); enemy && enemy->ai)
            enemy->ai->alerted = EvaluateNumber(&weapon.variables, (*moving)[2]) != 0.0f;
    return true;
}

bool SetViewModelTexture(Weapon& weapon, const FrameAction& action)
{
    // A view model of another kind has no meshes to dress here, which counts as done.
    if (!weapon.viewModel || weapon.viewModel->kind != 1)
        return true;
    auto* model = dynamic_cast<MD3*>(weapon.viewModel);
    if (!model)
        return true;
    std::string path = DataFolder + action.Param(0);
    const std::string& variable = action.Param(1);
    // "0" and "__DEFAULT__" mean no variable, and any "$" then stays in the path.
    if (variable != "0" && variable != "__DEFAULT__")
        path = Substituted(path, GetVariable(&weapon.variables, variable));
    Texture* colour = ColourTexture(*model, path);
    // Leaves before any mesh is touched, so a failed load keeps the old look whole.
    if (!colour)
        return false;
    // The path without its extension, "gun.png" giving "gun"; a path under four characters is kept
    // as it is.
    const std::string base = path.size() >= kExtensionLength ? path.substr(0, path.size() - kExtensionLength) : path;
    // The companions: "_normal" (else "_dxnormal") and "_emissive" beside the texture.
    const CustomTextureMaps maps = FindCustomTextureMaps(*model, path);
    // The flags are evaluated only when the frame really has them; an absent p2 or p3 counts as
    // not set.
    const std::size_t count = action.frame ? action.frame->params.size() : 0;
    const bool setNormal = count > 2 && EvaluatedInt(weapon, action, 2) == 1;
    const bool setEmissive = count > 3 && EvaluatedInt(weapon, action, 3) == 1;
    for (ModelMesh& mesh : model->meshes) {
        mesh.texture = colour;
        // Without the flag a mesh keeps its present normal map; with it, the search result
        // replaces both the map and its flip.
        if (setNormal) {
            mesh.normalMap = maps.normalMap;
            mesh.normalFlip = maps.normalFlip;
        }
        if (setEmissive)
            mesh.emissiveMap = maps.emissiveMap;
    }
    weapon.modelTexture = base;
    return true;
}
