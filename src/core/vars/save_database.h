#pragma once
// Rewrites "Saves/db.txt" from the persistent "db." variables of the settings. A file that cannot
// be opened is left alone silently; the variables stay in memory.
#include <string>

void SaveDatabase();
void SaveDatabase(const std::string& path);
