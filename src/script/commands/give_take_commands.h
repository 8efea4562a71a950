#pragma once
// "give" and "take": weapons, ammunition and keys handed to the player or taken away. Weapons count
// from 1 (slot n - 1) and only 1 to 1022 are acted on; keys count from 0.
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

// "give weapon N" owns slot N - 1 and makes it the weapon carried into the next level; "give ammo N
// [COUNT]" adds COUNT (the definition's maximum without it) to an available slot, up to its
// maximum; "give key K" (0 to 2).
int32_t CmdGive(ScriptEngine& engine, std::vector<std::string>& arguments);
// "take weapon N" (an owned slot in hand or pending leaves no weapon in hand), "take ammo N" (the
// reserve and the magazine), "take key K"; other words do nothing.
int32_t CmdTake(ScriptEngine& engine, std::vector<std::string>& arguments);
