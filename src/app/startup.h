// Start-up of the executable in its fixed order, and the orderly shutdown.
#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"

// The whole program: start-up, frame loop, shutdown. 0 after an orderly shutdown,
// 1 when the game window could not be opened.
int RunStorey(const std::vector<std::string>& args);

// Settings, the data pack, sound, the asset store, every definition file, "Player.dat"
// and the start weapon. The program path is not used.
void LoadGlobalResources(const std::string& programPath);

// "-data": the first one sets the data folder and turns the pack off.
void ApplyDataOption(const CommandLine& line);

// Every "-map", in order (the last wins): the world becomes current and loads that level
// in its first late update. Needs the three states.
void ApplyMapOptions(const CommandLine& line);

// The cheat keys work only with a "cheatmode" file beside a "-data" game.
bool ProbeCheatMode();

// Makes the three game states; the menu becomes current.
void CreateGameStates();

// Deletes what start-up made, in the reverse order of dependence.
void ShutDown();
