// Fuzzes the script commands on a built demo level: the first byte chooses the running script's
// kind (or none) and whether the level counts as built; the rest is script lines, each split into a
// command word and its arguments as the loader splits them, stepped as the engine steps a script
// (at most 256 steps: "halt" and a calling procedure repeat for ever). The level, the window and
// the states are made once; each input gets a fresh engine and a reset scene.
// Needs a display: the level's meshes and the window want a GL context (run under Xvfb).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/pack/data_pack.h"
#include "core/text/log.h"
#include "core/vars/numbers.h"
#include "frontend/game_state_vn.h"
#include "quiet_log.h"
#include "scratch_folder.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "support/demo_level.h"
#include "support/script_lines.h"
#include "support/test_renderer.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {
constexpr size_t kMaxLines = 64;
constexpr int kMaxSteps = 256;

struct Stage {
    TestRenderer renderer;
    DemoLevel level;
    GameState3D world{std::make_unique<CollisionWorld>()};
    GameStateVN vn;
};

Stage* stage = nullptr;  // made once and never freed: the level's objects hold the world's shapes
}  // namespace

extern "C" void FuzzTargetSetUp()
{
    EnterScratchFolder("script_commands");
    SendLogToDevNull();
    std::freopen("/dev/null", "w", stdout);  // "print" would flood the fuzzer's output
    DataFolder = std::string(STOREY_DEMO_DATA_DIR) + "/";
    stage = new Stage;
    if (!stage->level.Build("Courtyard.map", stage->world.collisionWorld.get()))
        std::abort();
    stage->world.map = std::move(stage->level.map);
    stage->world.map->loaded = true;
    WorldState = &stage->world;
    VNState = &stage->vn;
}

namespace {
// At most kMaxLines lines after the "__DUMMY__" line, with the procedures the loader would record,
// so that "call" finds some.
Script ScriptOfText(std::string_view text, ScriptKind kind)
{
    std::vector<std::string> lines = {"__DUMMY__"};
    while (!text.empty() && lines.size() <= kMaxLines) {
        const size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    Script script = ScriptOfLines(lines, kind);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("procedure ", 0) == 0)
            script.procedures.emplace(lines[i].substr(10), static_cast<int32_t>(i));
    return script;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (!stage)
        return 0;
    ClearLog();
    const uint8_t mode = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    ScriptEngine engine;
    gScriptEngine = &engine;
    engine.RegisterCommand("quit", [](std::vector<std::string>&) { return 1; });  // would end the fuzzer
    // Post-effect targets near the largest texture size take gigabytes: the render scale stays small here.
    engine.RegisterCommand("settings", [settings = engine.commands.at("settings")](std::vector<std::string>& words) {
        const bool largeScale =
            words.size() > 2 && words[0] == "set" && words[1] == "scale" && !(TextToFloat(words[2]) <= 2.0f);
        return largeScale ? 1 : settings(words);
    });
    CurrentGameState = &stage->vn;
    stage->vn.Reset();
    stage->vn.transitionTarget = 0;
    stage->world.transitionTarget = 0;
    stage->world.map->built = (mode & 0x10) == 0;

    const int kind = mode & 0x07;
    if (kind < 5) {
        engine.scripts["Fuzz"] = ScriptOfText(text, static_cast<ScriptKind>(kind % 4));
        Script& script = engine.scripts["Fuzz"];
        engine.currentScript = "Fuzz";
        engine.runningLocals = &script.localVariables;
        for (int step = 0; step < kMaxSteps; ++step) {
            // A command may end the run or change the current script; the record stays.
            if (engine.currentScript != "Fuzz" || script.Step() == 2)
                break;
        }
    } else {
        // No running script: each line is one command from outside (the console, a click).
        const Script lines = ScriptOfText(text, ScriptKind::Other);
        for (size_t i = 1; i < lines.tokens.size(); ++i) {
            const std::vector<std::string>& words = lines.tokens[i];
            if (!words.empty())
                engine.Execute(words[0], std::vector<std::string>(words.begin() + 1, words.end()));
        }
    }
    CurrentScriptLine = -1;
    gScriptEngine = nullptr;
    return 0;
}
