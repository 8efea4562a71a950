/*
 * Fetches one word from a line of the script engine's current script, checking the engine, the
 * script and the line index on the way.
 */
#include "frontend/vn/label_script_text.h"

#include <string>
#include <vector>

#include "core/text/tokenize.h"
#include "script/script_engine.h"

std::optional<std::string> LabelTextWord(int32_t index)
{
    if (!gScriptEngine || index < 0)
        return std::nullopt;
    const auto found = gScriptEngine->scripts.find(gScriptEngine->currentScript);
    if (found == gScriptEngine->scripts.end())
        return std::nullopt;
    const std::vector<std::string>& lines = found->second.lines;
    if (static_cast<std::size_t>(index) >= lines.size())
        return std::nullopt;
    // Words count from 0: "label title 10 20 Hello" gives "Hello".
    return Tokenize(lines[static_cast<std::size_t>(index)], ' ')[4];
}
