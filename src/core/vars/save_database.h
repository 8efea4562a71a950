#pragma once
// Rewrites "Saves/db.txt" from the persistent "db." variables of the settings, through ReplaceFile:
// a full disk or a kill mid-write leaves the old file whole. A failed write keeps the variables in
// memory and logs "Failed to write "<path>"" once; a loop script may write every frame, so further
// failures stay quiet until a write succeeds again.
#include <string>

void SaveDatabase();
void SaveDatabase(const std::string& path);
