#pragma once
// The script command "player": moves, turns, pushes, heals, arms and tunes the running level's
// player, switches the level's player options (retro view, key turning, footsteps, use-to-pick,
// jumping, crouching) and answers "check" queries into script variables.
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

// 0 while no level exists (nothing done, nothing said); the line is kept for the level build while
// the level is not built yet; else 1, error paths and unknown words included.
int32_t CmdPlayer(ScriptEngine& engine, std::vector<std::string>& arguments);
