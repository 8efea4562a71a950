#pragma once
// The one line a loaded game logs for an entry it cannot take.
#include <string>

// "Saved game: <what>; left out".
void LogLeftOut(const std::string& what);
