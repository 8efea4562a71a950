// The weapon's own frame actions: ammunition, jumps on ammunition, the player's health, firing,
// readiness, particles, zoom, stats, spawned objects, the view model's surfaces, texture and
// muzzle flash, and pushes of the player.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/math/object_math.h"
#include "core/math/random_percent.h"
#include "core/math/saturating_int.h"
#include "entities/camera_directions.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "entities/weapon/weapon.h"
#include "entities/weapon/weapon_action_values.h"
#include "entities/weapon/weapon_actions.h"
#include "entities/weapon/weapon_frame_effects.h"
#include "media/models/md3.h"
#include "script/script_engine.h"
#include "world/collision/collision_world.h"

namespace {

// How an action ended: run through (an MD3 view model's flash goes out), left early (the flash
// stays) or with a jump, which also ends the update's list.
enum class Outcome { kDone, kLeftEarly, kJumped };

constexpr float kMuzzleSeconds = 0.1f;

// Null for no view model, for another kind, and for a model of kind 1 that is not an MD3.
MD3* MD3ViewModel(Weapon& weapon)
{
    if (!weapon.viewModel || weapon.viewModel->kind != 1)
        return nullptr;
    return dynamic_cast<MD3*>(weapon.viewModel);
}

// Only the exact text "1" picks the ammunition total; anything else means the magazine.
bool AmmunitionMeant(const FrameAction& action)
{
    return action.Param(1) == "1";
}

// Sums in 64 bits before clamping, so two large counts cannot overflow on the way.
int32_t Added(int32_t a, int32_t b)
{
    return ClampedInt32(static_cast<int64_t>(a) + b);
}

// Works on a reference, so the change lands in the weapon's ammo or magazine directly. TAKEAMMO
// and GIVEAMMO move at least 1 even for a parameter of 0 or less, while SETAMMO uses the value as
// it is, up to the limit.
Outcome ChangeAmmunition(Weapon& weapon, const FrameAction& action)
{
    int32_t& count = AmmunitionMeant(action) ? weapon.ammo : weapon.magazine;
    const int32_t limit = AmmunitionMeant(action) ? weapon.maxAmmo : weapon.magazineSize;
    const int32_t n = EvaluatedInt(weapon, action, 0);
    switch (action.opcode) {
        case ActionOpcode::TAKEAMMO: {
            const int32_t taken = std::max(n, 1);
            // Compared before subtracting, so taking 5 from 3 leaves 0 and not -2.
            count = count > taken ? count - taken : 0;
            break;
        }
        case ActionOpcode::GIVEAMMO:
            // A negative (unlimited) maximum is kept as the count, as the game has always done.
            count = std::min(Added(count, std::max(n, 1)), limit);
            break;
        default:
            count = std::min(n, limit);
            break;
    }
    // Whichever count changed, a waiting reload is called off, which lets TryAttack through again.
    weapon.reloadPending = false;
    return Outcome::kDone;
}

// Reporting kJumped makes ExecuteWeaponActions return at once, so the actions after the jump are
// not run.
Outcome Jump(Weapon& weapon, const std::string& state)
{
    weapon.SetState(state, true, false);
    return Outcome::kJumped;
}

Outcome SetPlayerHealth(Player& player, int32_t value)
{
    // Only the upper end is held here; HEAL and HURT go through the player's own methods instead.
    player.health = std::min(value, player.maxHealth);
    return Outcome::kDone;
}

Outcome RunSetStat(Weapon& weapon, const FrameAction& action)
{
    if (!gScriptEngine)
        return Outcome::kDone;
    // Even the largest float fits: a sign, 39 digits, the point, 6 decimals and the terminator
    // take 48 characters.
    char value[64];
    std::snprintf(value, sizeof value, "%f", static_cast<double>(Evaluated(weapon, action, 1)));
    // The script receives the definition index counted from 1, so index 0 goes out as "1".
    // Widening to 64 bits first keeps the addition from overflowing.
    gScriptEngine->Execute("weapon",
                           {action.Param(0), std::to_string(static_cast<int64_t>(weapon.definitionIndex) + 1), value});
    return Outcome::kDone;
}

Outcome SetSurface(Weapon& weapon, const FrameAction& action)
{
    MD3* model = MD3ViewModel(weapon);
    // Parameter 1 shows the surface for any whole number but 0. Text that is no whole number
    // leaves early, with the surface and the muzzle flash untouched.
    const std::optional<int32_t> shown = DecimalInt(action.Param(1));
    if (!model || !shown)
        return Outcome::kLeftEarly;
    model->SetSurfaceVisible(action.Param(0), *shown != 0);
    return Outcome::kDone;
}

// Has to end as kLeftEarly: kDone would make ExecuteWeaponActions clear muzzleOn and muzzleTime
// right after they are set here.
Outcome ShowMuzzleFlash(Weapon& weapon)
{
    if (MD3* model = MD3ViewModel(weapon)) {
        model->muzzleOn = true;
        model->muzzleTime = kMuzzleSeconds;
        // Floored to a whole index, which the weapon's drawing uses to choose among the muzzle
        // flash frames.
        model->muzzleIndex = static_cast<int32_t>(std::floor(RandomRange(0.0f, 3.0f)));
    }
    return Outcome::kLeftEarly;
}

Outcome MovePlayer(Weapon& weapon, Player& player, const FrameAction& action)
{
    // All three parameters must be present, or the player is not moved at all.
    if (!action.frame || action.frame->params.size() < 3)
        return Outcome::kDone;
    const float side = Evaluated(weapon, action, 0);
    const float up = Evaluated(weapon, action, 1);
    const float back = Evaluated(weapon, action, 2);
    // "back" is against the way the camera looks.
    const sf::Vector3f f = ViewDirection();
    // The view direction turned a quarter within the ground plane: f = (0, 0, 1) gives s = (1, 0,
    // 0). Its height is 0, so a sideways step never lifts the player.
    const sf::Vector3f s = Normalize({f.z, 0.0f, -f.x});
    player.position += sf::Vector3f(-back * f.x, 0.0f, -back * f.z) + sf::Vector3f(side * s.x, 0.0f, side * s.z)
                       + sf::Vector3f(0.0f, up, 0.0f);
    // The position was written directly, so the collision shape has to be moved after it or the
    // two would part.
    if (CollisionWorld* world = RunningCollisionWorld(); world && player.shape)
        world->SetShapePosition(player.shape, player.position.x, player.position.y, player.position.z, false, true);
    return Outcome::kDone;
}

Outcome PushPlayer(Weapon& weapon, Player& player, const FrameAction& action)
{
    if (!action.frame || action.frame->params.empty())
        return Outcome::kDone;
    const float k = Evaluated(weapon, action, 0);
    // Along the stored forward vector, which points behind the view: a positive strength pushes back.
    const sf::Vector3f f = CameraForward();
    // Added to the velocity already there, so several pushes build up. The height is turned round
    // and doubled: k = 3 with f.y = 0.5 adds -3.
    player.pushVelocity += sf::Vector3f(f.x * k, -2.0f * f.y * k, f.z * k);
    return Outcome::kDone;
}

// Runs one action and reports how it ended, which tells the caller whether to put out the flash or
// to stop. Actions on the player do nothing without a running player, yet still count as done, as
// does an opcode not listed here.
Outcome Execute(Weapon& weapon, const FrameAction& action)
{
    using Op = ActionOpcode;
    Player* player = RunningPlayer();
    switch (action.opcode) {
        case Op::TAKEAMMO:
        case Op::GIVEAMMO:
        case Op::SETAMMO:
            return ChangeAmmunition(weapon, action);
        case Op::JUMPIFLESSAMMO:
            // Jumps whenever the magazine is not full: 29 of 30 jumps, 30 of 30 carries on.
            return weapon.magazine < weapon.magazineSize ? Jump(weapon, action.Param(0)) : Outcome::kDone;
        case Op::JUMPIFNOAMMO:
            return weapon.magazine <= 0 ? Jump(weapon, action.Param(0)) : Outcome::kDone;
        case Op::SETHP:
            return player ? SetPlayerHealth(*player, EvaluatedInt(weapon, action, 0)) : Outcome::kDone;
        case Op::HEAL:
            if (player)
                player->AddHealth(EvaluatedInt(weapon, action, 0));
            return Outcome::kDone;
        case Op::HURT:
            if (player)
                player->TakeDamage(EvaluatedInt(weapon, action, 0), false);
            return Outcome::kDone;
        case Op::RELOAD:
            // ammo already includes the magazine's shots, so nothing is taken from it: 12 left
            // with a magazine of 30 loads 12. Setting reloadDone makes a later RefillMagazine do
            // nothing until the next reload starts.
            weapon.magazine = std::min(weapon.ammo, weapon.magazineSize);
            weapon.reloadDone = true;
            weapon.reloadPending = false;
            weapon.spreadAccumulator = 0.0f;
            return Outcome::kDone;
        case Op::ATTACK:
        case Op::SOUNDANDATTACK:
            // The shot uses up ready, so a second attack frame does not fire until a READY action
            // has run in between.
            if (weapon.ready) {
                weapon.FireHitscan();
                weapon.ready = false;
            }
            return Outcome::kDone;
        case Op::READY:
            weapon.ready = true;
            return Outcome::kDone;
        case Op::PARTICLES:
            SpawnFrameParticles(weapon, action);
            return Outcome::kLeftEarly;
        case Op::CUSTOMPARTICLE:
            return SpawnCustomParticle(weapon, action) ? Outcome::kDone : Outcome::kLeftEarly;
        case Op::ZOOM:
            if (player)
                player->zoom = Evaluated(weapon, action, 0);
            return Outcome::kDone;
        case Op::SETSTAT:
            return RunSetStat(weapon, action);
        case Op::SPAWN:
            return SpawnFromWeapon(weapon, action) ? Outcome::kDone : Outcome::kLeftEarly;
        case Op::WEAPONMESH:
            return SetSurface(weapon, action);
        case Op::MODELTEXTURE:
            return SetViewModelTexture(weapon, action) ? Outcome::kDone : Outcome::kLeftEarly;
        case Op::MUZZLEFLASH:
            return ShowMuzzleFlash(weapon);
        case Op::MOVE:
            return player ? MovePlayer(weapon, *player, action) : Outcome::kDone;
        case Op::KNOCKBACK:
            return player ? PushPlayer(weapon, *player, action) : Outcome::kDone;
        default:
            return Outcome::kDone;
    }
}

}  // namespace

void ExecuteWeaponActions(Weapon& weapon)
{
    // By position: firing may not add actions, but the list is the weapon's own member.
    for (std::size_t i = 0; i < weapon.actions.size(); ++i) {
        const Outcome outcome = Execute(weapon, weapon.actions[i]);
        if (outcome == Outcome::kJumped)
            return;
        // Any action that ends as kDone puts the flash out, so a MUZZLEFLASH followed by such an
        // action in the same list is dark again by the end of it.
        if (outcome == Outcome::kDone)
            if (MD3* model = MD3ViewModel(weapon)) {
                model->muzzleOn = false;
                model->muzzleTime = 0.0f;
            }
    }
}
