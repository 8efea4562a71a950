#include "frontend/vn/label_script_text.h"

#include <string>
#include <vector>

#include "core/text/tokenize.h"
#include "script/script_engine_stub.h"

namespace {
// The script record carries its lines once scripts are loaded from files; until then a label
// finds no line and keeps the text it has.
template <typename LoadedScript>
const std::vector<std::string>* LinesOf(const LoadedScript& script)
{
    if constexpr (requires { script.lines; })
        return &script.lines;
    else
        return nullptr;
}
}  // namespace

std::optional<std::string> LabelTextWord(int32_t index)
{
    if (!gScriptEngine || index < 0)
        return std::nullopt;
    const auto found = gScriptEngine->scripts.find(gScriptEngine->currentScript);
    if (found == gScriptEngine->scripts.end())
        return std::nullopt;
    const std::vector<std::string>* lines = LinesOf(found->second);
    if (!lines || static_cast<std::size_t>(index) >= lines->size())
        return std::nullopt;
    return Tokenize((*lines)[static_cast<std::size_t>(index)], ' ')[4];
}
