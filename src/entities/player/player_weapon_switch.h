// The parts of the weapon slots shared by the player's files.
#pragma once

#include <cstdint>

class Player;

// One step of the switch from the weapon in hand to the pending one: lowering (3000 units a
// second down to -600), holstering, taking, drawing and raising. Run by the view animator.
void StepWeaponSwitch(Player& player, float dt);
// Ends a switch under way at once, the pending weapon in hand in the state it holds (its "DRAW"
// state is not played), and places the weapon in hand raised, as an update would without moving it
// on. For a level that stands still while it shows, as behind a scene: the picture of a weapon not
// yet updated stays out of view.
void RaiseWeaponAtOnce(Player& player);

// The number of weapon definitions, at most the player's slots; 0 without an asset store.
int32_t WeaponDefinitionCount();

// A slot that has a definition and may be used.
bool IsUsableSlot(const Player& player, int32_t index);
