#pragma once
// One draw of the seeded standard generator as a whole percent. Every random choice of the game
// goes through rand() (seeded with the time at start-up), so that a run replays with the same seed.
#include <cstdint>

// 0 to 99: rand() % 100.
int32_t RandomPercent();
