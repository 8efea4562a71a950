#pragma once
// A content file's path as a saved game names it: relative to the data folder, so that a game saved
// under one data folder loads under another (a moved or renamed folder). The game knows the file by
// its full path, the data folder and the name inside it.
#include <string>

// The path without the data folder; a path that does not begin with it (an empty one) as it is.
std::string SavedDataPath(const std::string& path);
// The full path of a saved one. Older saves held the data folder in the path: a path that begins
// with the data folder is taken as it stands. An empty path stays empty.
std::string DataPathFromSave(const std::string& saved);
