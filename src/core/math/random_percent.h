#pragma once
// One draw of the seeded standard generator as a whole percent. Every random choice of the game
// goes through rand() (seeded with the time at start-up), so that a run replays with the same seed.
#include <cstdint>
#include <functional>

// 0 to 99: rand() % 100, or the installed source's draw.
int32_t RandomPercent();

// Tests script the draws: every RandomPercent() calls `source` until an empty one is installed,
// which brings back rand() % 100.
void SetRandomPercentSource(std::function<int32_t()> source);
