// Start-up of the executable in its fixed order, and the orderly shutdown.
#pragma once

#include <string>
#include <vector>

#include "app/command_line.h"

struct Application;

// The whole program: start-up, frame loop, shutdown. 0 after an orderly shutdown,
// 1 when the game window could not be opened.
int RunStorey(const std::vector<std::string>& args);

// Settings, the data pack, sound, the asset store (settings and store kept by `app`), every
// definition file, "Player.dat" and the start weapon. The program path is not used. False when
// a stop signal came between two steps: the rest is left undone, what was made stays in `app`.
bool LoadGlobalResources(Application& app, const std::string& programPath);

// "-data": the first one sets the data folder and turns the pack off.
void ApplyDataOption(const CommandLine& line);

// Every "-map", in order (the last wins): the world becomes current and loads that level
// in its first late update. Needs the three states.
void ApplyMapOptions(const CommandLine& line);

// The cheat keys work only with a "cheatmode" file beside a "-data" game.
bool ProbeCheatMode();

// Makes the script engine and the three game states, kept by `app`; the menu becomes current.
void CreateGameStates(Application& app);

// Ends Steam and the sounds, then deletes what start-up made in the shutdown order.
void ShutDown(Application& app);
