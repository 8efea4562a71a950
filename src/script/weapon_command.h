#pragma once
// The script command "weapon": a number of the player's weapon N (counted from 1) and of weapon
// definition N, e.g. "weapon damage 2 40". The slot's change acts at once, the definition's at
// every later level start.
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

// Arguments: the sub-word, N, the value. 0 only when N is no number (its conversion error is the
// only line); 1 on every other path, an error report included. N outside the definitions is
// refused with a report; without a level only the definition changes.
int32_t RunWeaponCommand(ScriptEngine& engine, std::vector<std::string>& arguments);
