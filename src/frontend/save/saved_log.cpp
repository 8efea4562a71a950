#include "frontend/save/saved_log.h"

#include "core/text/log.h"

void LogLeftOut(const std::string& what)
{
    Log("Saved game: " + what + "; left out\n");
}
