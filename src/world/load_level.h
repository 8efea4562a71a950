// Replacing the running level: what the world state's late update, a new game and the save
// reader ask for by level number.
#pragma once

#include <cstdint>

// A level number outside "Maps.dat" ends the game for the menu; any other replaces the running
// level by a new one and loads it. startScripts false (a saved game) reads the map file at once,
// without the level's scene script or title picture.
void LoadLevel(int32_t level, bool startScripts);
