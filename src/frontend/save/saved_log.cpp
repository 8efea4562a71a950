#include "frontend/save/saved_log.h"

#include "core/text/log.h"

void LogSavedGame(const std::string& what)
{
    // Not cut: the line's own words follow the names it quotes.
    Log("Saved game: " + EscapedForLog(what, what.size()) + "\n");
}

void LogLeftOut(const std::string& what)
{
    LogSavedGame(what + "; left out");
}
