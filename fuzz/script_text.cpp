// Fuzzes script files and their lines: the input up to its first zero byte is "A.script", the
// rest "B.script" (which A may include, and which may include A). A is loaded as each kind and
// stepped up to 10,000 times with commands that record, throw, stop the script, clear the keep
// flag and jump to a position taken from their argument; the rest is also stored as a value.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "quiet_log.h"
#include "scratch_folder.h"
#include "script/script_engine.h"

namespace {
constexpr int kMaxSteps = 10000;

void RegisterFuzzCommands(ScriptEngine& engine, std::vector<std::string>& printed)
{
    engine.RegisterCommand("print", [&printed](std::vector<std::string>& arguments) {
        if (printed.size() < 64)
            printed.push_back(arguments.empty() ? std::string() : arguments[0]);
        return 1;
    });
    engine.RegisterCommand("give", [](std::vector<std::string>&) -> int32_t { throw std::runtime_error("give"); });
    engine.RegisterCommand("pause", [&engine](std::vector<std::string>&) {
        engine.continueRunning = false;
        return 1;
    });
    engine.RegisterCommand("stop", [](std::vector<std::string>&) { return 2; });
    engine.RegisterCommand("goto", [&engine](std::vector<std::string>& arguments) {
        Script* script = engine.FindScript(engine.currentScript);
        if (script && !arguments.empty())
            script->nextLine = TextToInt(arguments[0]);
        return 1;
    });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        EnterScratchFolder("script_text");
        SendLogToDevNull();
        std::filesystem::create_directories("Data/Scripts");
        std::filesystem::create_directories("Saves");
        return true;
    }();
    static Settings settings{"Config.ini"};
    static std::vector<std::string> printed;
    static ScriptEngine engine;
    static const bool registered = (RegisterFuzzCommands(engine, printed), true);
    (void)ready;
    (void)registered;
    if (size > 8192)
        return 0;
    gSettings = &settings;
    gScriptEngine = &engine;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view second = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    WriteScratchFile("Data/Scripts/A.script", input.substr(0, split));
    WriteScratchFile("Data/Scripts/B.script", second);

    for (const ScriptKind kind : {ScriptKind::Menu, ScriptKind::Map, ScriptKind::Other, ScriptKind::Loop}) {
        engine.scripts.clear();
        engine.globalVariables.clear();
        settings.database.clear();
        printed.clear();
        Script script;
        script.kind = kind;
        if (!script.Load("Data/Scripts/A.script"))
            continue;
        const std::string name = kind == ScriptKind::Menu ? "__menu" : "A";
        Script& loaded = engine.scripts[name] = std::move(script);
        engine.currentScript = name;
        engine.runningLocals = &loaded.localVariables;
        engine.Evaluate("value", std::string(second));
        for (int step = 0; step < kMaxSteps; ++step) {
            Script* running = engine.FindScript(name);
            if (!running || running->Step() == 2)
                break;
            engine.currentScript = name;
            engine.runningLocals = &running->localVariables;
        }
        engine.currentScript.clear();
        engine.runningLocals = nullptr;
    }
    gScriptEngine = nullptr;
    gSettings = nullptr;
    return 0;
}
