#pragma once
// What the player carries and how it moves, in a saved game: a line per weapon slot that has a
// weapon definition (with the weapon's variables), the three keys, one line of player, movement
// and camera values, and the cell triggers that have fired.
#include <cstddef>
#include <string>
#include <vector>

#include "frontend/save/save_words.h"
#include "world/map_trigger.h"

class Map;
class SaveLines;

struct SavedPlayer {
    std::vector<SavedLine> weapons;         // one per weapon definition, in slot order
    SaveWords keys{"0", "0", "0"};          // keys 1 to 3
    SaveWords values = SaveWords(33, "0");  // position, health, movement, camera, flashlight
    std::vector<MapTrigger> fired;          // (column, storey, row) of each fired cell trigger
};

// The weapon slots a saved game holds: one per weapon definition.
std::size_t SavedWeaponSlots();

// The player of the running level, its weapon slots below weaponSlots and the level's fired triggers.
SavedPlayer CapturePlayer(const Map& map, std::size_t weaponSlots);
void AppendSavedPlayer(std::string& text, const SavedPlayer& player);
// Reads as many weapon lines as there are slots; false with the refusal set when the lines are
// missing or hold no number where one is read.
bool ParseSavedPlayer(SaveLines& lines, std::size_t weaponSlots, SavedPlayer& player);
// Onto the rebuilt level: the weapons, keys and values, then the fired triggers leave the level's
// triggers so that they do not fire again. sceneRuns: the game comes back in a scene, which the
// last fired trigger may have started.
void RestorePlayer(Map& map, const SavedPlayer& player, bool sceneRuns);
