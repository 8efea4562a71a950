/*
 * Defines the one shared recording pointer, null at start.
 */
#include "world/level_draw_record.h"

std::vector<LevelDrawEntry>* LevelDrawRecord = nullptr;
