// Fuzzes frame-action parameters: the input, split at zero bytes, gives up to five parameter
// texts. Each generic action runs with them from a one-frame looping state (so its frame is
// entered on every update), beside a state named by each text for the jumps to find.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings.h"
#include "entities/entity.h"
#include "quiet_log.h"
#include "script/script_engine.h"

namespace {
constexpr ActionOpcode kGeneric[] = {
    ActionOpcode::SETVAR,        ActionOpcode::INCREMENT,     ActionOpcode::DECREMENT,     ActionOpcode::MULTIPLY,
    ActionOpcode::DIVIDE,        ActionOpcode::MODULO,        ActionOpcode::CLAMP,         ActionOpcode::JUMPIFEQUALS,
    ActionOpcode::JUMPIFNEQUALS, ActionOpcode::JUMPIFGEQUALS, ActionOpcode::JUMPIFLEQUALS, ActionOpcode::JUMPIFGREATER,
    ActionOpcode::JUMPIFLESS,    ActionOpcode::JUMPIFHPLESS,  ActionOpcode::SOUND,         ActionOpcode::SOUNDANDATTACK,
    ActionOpcode::STOPSOUND,     ActionOpcode::PLAYERSPEED,   ActionOpcode::CAMSPEED,      ActionOpcode::HUDIMG,
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (SendLogToDevNull(), true);
    static Settings settings{"Config.ini"};
    static ScriptEngine engine;
    (void)ready;
    if (size > 4096)
        return 0;
    gSettings = &settings;
    gScriptEngine = &engine;

    std::vector<std::string> params;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (params.size() < 5) {
        const size_t split = input.find('\0');
        params.emplace_back(input.substr(0, split));
        if (split == std::string_view::npos)
            break;
        input.remove_prefix(split + 1);
    }

    for (ActionOpcode opcode : kGeneric) {
        Entity entity;
        entity.sounds = {nullptr, nullptr};
        entity.variables = {{params[0], params.back()}, {"y", "16"}};
        StateFrame frame;
        frame.opcode = opcode;
        frame.rate = 10.0f;
        frame.params = params;
        entity.AddState("LOOP", {frame}, "", false);
        for (const std::string& name : params)
            entity.AddState(name, {frame}, "", true);
        entity.SetState("LOOP", false, false);
        for (int i = 0; i < 3; ++i)
            entity.Update(0.25f);
    }
    gScriptEngine = nullptr;
    gSettings = nullptr;
    return 0;
}
