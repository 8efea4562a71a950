// What the kinds read of the definitions: the weapon definition of a slot and the health and
// armour levels, each null when the store has none at that position.
#pragma once

#include <cstdint>

class WeaponInfo;
struct PickupLevelInfo;

WeaponInfo* PickupWeaponDefinition(int32_t slot);
PickupLevelInfo* HealthLevel(int32_t level);
PickupLevelInfo* ArmourLevel(int32_t level);
