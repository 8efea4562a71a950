// What the player touches and uses in the level: damaging floors, trigger cells and spots, scripted
// objects, doors and exits, and whether something usable is in front of it.
#pragma once

class Map;
class Player;

// Runs once per update of the player's collision, after its body has moved; ends early when the
// player leaves the level through an exit.
void TouchLevel(Player& player, Map& map);
