// Health and armour: a level's amount, taken only while below the player's maximum. One missing
// point uses the whole pickup.
#include "definitions/records/pickup_level_info.h"
#include "entities/pickup/pickup_definitions.h"
#include "entities/pickup/pickup_kinds.h"
#include "entities/player/player.h"

namespace {

Sound* LevelSound(const PickupLevelInfo* level)
{
    return level ? level->sound : nullptr;
}

}  // namespace

void Hp::Apply()
{
    if (!player || player->health >= player->maxHealth)
        return;
    player->AddHealth(value);
    UseUp(LevelSound(HealthLevel(index)));
}

void Armour::Apply()
{
    if (!player || player->armour >= player->maxArmour)
        return;
    player->AddArmour(value);
    UseUp(LevelSound(ArmourLevel(index)));
}
