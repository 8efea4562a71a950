// The flow commands' costs that grow with the script: a false "if" skipping a block of 10, 100 and
// 1000 lines (the skip scans every line of the block), and "db.x++" with 10, 100 and 1000 "db."
// variables (every persistent write rewrites "Saves/db.txt" whole, through a temporary file that
// reaches the disk before it takes the file's name).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "script/script_engine.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/script_lines.h"

namespace {

void BM_IfSkipsBlock(benchmark::State& state)
{
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    Settings settings{"Config.ini"};
    gSettings = &settings;
    ScriptEngine engine;
    gScriptEngine = &engine;
    std::vector<std::string> lines = {"__DUMMY__", "if 1 == 2 {"};
    for (int64_t i = 0; i < state.range(0); ++i)
        lines.push_back(i % 10 == 0 ? "if $x == 1 {" : i % 10 == 9 ? "}" : "x=" + std::to_string(i));
    lines.push_back("}");
    lines.push_back("done=1");
    engine.scripts["Skip"] = ScriptOfLines(lines, ScriptKind::Menu);
    Script& script = engine.scripts["Skip"];
    engine.currentScript = "Skip";
    engine.runningLocals = &script.localVariables;
    for (auto _ : state) {
        script.nextLine = 1;
        script.Step();
        benchmark::DoNotOptimize(script.nextLine);
    }
    if (script.nextLine != static_cast<int32_t>(lines.size()) - 1)
        state.SkipWithError("the block was not skipped");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    gScriptEngine = nullptr;
    gSettings = nullptr;
}
BENCHMARK(BM_IfSkipsBlock)->Arg(10)->Arg(100)->Arg(1000);

void BM_DatabaseIncrement(benchmark::State& state)
{
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    std::filesystem::create_directory("Saves");
    Settings settings{"Config.ini"};
    gSettings = &settings;
    for (int64_t i = 1; i < state.range(0); ++i)
        settings.database["db.v" + std::to_string(i)] = std::to_string(i * 7);
    ScriptEngine engine;
    gScriptEngine = &engine;
    for (auto _ : state)
        engine.Execute("db.x++", {});
    if (settings.database["db.x"] != std::to_string(state.iterations()))
        state.SkipWithError("db.x did not count the writes");
    gScriptEngine = nullptr;
    gSettings = nullptr;
}
BENCHMARK(BM_DatabaseIncrement)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
