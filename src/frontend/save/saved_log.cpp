/*
 * Keeps the path of the save being read in a file-wide string while a guard object lives, and puts
 * it into the lines logged meanwhile.
 */
#include "frontend/save/saved_log.h"

#include "core/text/log.h"

namespace {
std::string savedGameFile;
}  // namespace

// The former path is kept aside, so a guard inside another gives it back when it ends.
SavedGameBeingRead::SavedGameBeingRead(const std::string& path) : outer_(savedGameFile)
{
    savedGameFile = path;
}

SavedGameBeingRead::~SavedGameBeingRead()
{
    savedGameFile = outer_;
}

void LogSavedGame(const std::string& what)
{
    const std::string file = savedGameFile.empty() ? std::string() : " \"" + EscapedForLog(savedGameFile) + "\"";
    // Not cut: the line's own words follow the names it quotes.
    LogOnce("Saved game" + file + ": " + EscapedForLog(what, what.size()) + "\n");
}

void LogLeftOut(const std::string& what)
{
    LogSavedGame(what + "; left out");
}
