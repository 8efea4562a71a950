#pragma once
// The lines a loaded game logs about what it cannot take as saved.
#include <string>

// "Saved game: <what>". The names and paths that what quotes come from the save, where a text may
// hold any byte but NUL: their control bytes show as \xNN (EscapedForLog), so a line stays one line.
void LogSavedGame(const std::string& what);

// "Saved game: <what>; left out", the one line for an entry the game cannot take.
void LogLeftOut(const std::string& what);
