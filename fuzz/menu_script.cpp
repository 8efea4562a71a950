// Fuzzes the menu's build: the input is "Scripts/Menu.script", run to its end as the menu script
// by a menu that was never set up (no window, no font), with the menu's seven commands and the flow
// commands in the table and nothing else, so no line leaves the process or reaches a level. A
// resolution range sees a fixed display of three modes, whatever screen the fuzzer runs on.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "core/config/display_facts.h"
#include "core/runtime/globals.h"
#include "frontend/menu/menu.h"
#include "frontend/menu/menu_commands.h"
#include "quiet_log.h"
#include "scratch_folder.h"
#include "script/script_engine.h"

namespace {
DisplayFacts FixedDisplay()
{
    DisplayFacts facts;
    facts.fullscreenModes = {sf::VideoMode(1920, 1080), sf::VideoMode(1280, 720), sf::VideoMode(1024, 768)};
    facts.desktop = sf::VideoMode(1920, 1080);
    return facts;
}

ScriptEngine& FlowOnlyEngine()
{
    static ScriptEngine engine;
    static bool trimmed = false;
    if (!trimmed) {
        const std::set<std::string> kept = {"call", "end", "if", "}", "pause", "halt"};
        std::erase_if(engine.commands, [&kept](const auto& entry) { return !kept.count(entry.first); });
        trimmed = true;
    }
    return engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterScratchFolder("menu_script");
    std::filesystem::create_directories("Data/Scripts");
    SendLogToDevNull();
    WriteScratchFile("Data/Scripts/Menu.script", std::string_view(reinterpret_cast<const char*>(data), size));

    ScriptEngine& engine = FlowOnlyEngine();
    gScriptEngine = &engine;
    QueryDisplayFacts = &FixedDisplay;
    CheckboxGlyphs = {"[ ]", "[.]", "[*]", "[*]"};
    engine.currentScript.clear();
    engine.runningLocals = nullptr;
    Menu menu;
    RegisterMenuCommands(engine, menu);
    menu.Build();
    gScriptEngine = nullptr;
    return 0;
}
