#pragma once
// The lines a loaded game logs about what it cannot take as saved.
#include <string>

// While it lives, the lines below name the saved game being read: a game loaded again (a second
// quick load) meets the same entries, and each is named once in a run for each file.
class SavedGameBeingRead {
public:
    explicit SavedGameBeingRead(const std::string& path);
    ~SavedGameBeingRead();
    SavedGameBeingRead(const SavedGameBeingRead&) = delete;
    SavedGameBeingRead& operator=(const SavedGameBeingRead&) = delete;

private:
    std::string outer_;
};

// "Saved game \"<file>\": <what>" (without a file being read: "Saved game: <what>"), once in a
// run. The names and paths that what quotes come from the save, where a text may hold any byte but
// NUL: their control bytes show as \xNN (EscapedForLog), so a line stays one line.
void LogSavedGame(const std::string& what);

// "Saved game ...: <what>; left out", the one line for an entry the game cannot take.
void LogLeftOut(const std::string& what);
