#pragma once
// "Game.dat": the window title, the game-wide switches and the start weapon.
#include "definitions/records/game_info.h"

class Settings;

void LoadGameInfo(GameInfo& info, Settings& settings);
// The same on the asset store's GameInfo and the global settings.
void LoadGameInfo();
