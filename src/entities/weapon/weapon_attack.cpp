// Asking for an attack and refilling the magazine.
#include <algorithm>
#include <string>

#include "entities/running_level.h"
#include "entities/weapon/weapon.h"
#include "world/map.h"

namespace {

// False without a current state, so TryAttack then does nothing.
bool InState(const Weapon& weapon, const char* a, const char* b)
{
    return weapon.currentState && (weapon.currentState->name == a || weapon.currentState->name == b);
}

bool AttacksBlocked()
{
    const Map* level = RunningLevel();
    return level && level->inputBlockTimer > 0.0f;
}

}  // namespace

void Weapon::TryAttack(bool alt)
{
    if (!ready || !InState(*this, "IDLE", "AIM") || reloadPending || AttacksBlocked())
        return;
    // An alternative attack passes even without ammunition; FireHitscan makes its own check before
    // a shot.
    if (!(ammo > 0 || melee || alt || maxAmmo < 0))
        return;
    // An empty magazine turns the attack into a reload. reloadPending then refuses further attacks
    // until RefillMagazine or an ammunition action clears it.
    if (magazine <= 0 && magazineSize > 0 && ammo > 0 && maxAmmo >= 0) {
        SetState("RELOAD", false, false);
        reloadDone = false;
        reloadPending = true;
        return;
    }
    SetState(alt ? "ALTATTACK" : "ATTACK", false, false);
}

void Weapon::RefillMagazine()
{
    if (reloadDone)
        return;
    magazine = std::min(ammo, magazineSize);
    reloadDone = true;
    // Cleared together with the refill, so TryAttack accepts attacks again.
    reloadPending = false;
    spreadAccumulator = 0.0f;
}
