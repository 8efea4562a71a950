// A counting loop of ten million script lines (an increment, and a compare that branches), run
// by our script engine as a loop script and, for scale, by the Tcl 8.6 and Lua 5.4 interpreters
// installed on the machine (run as programs, not linked). Prints each one's lines per second and
// ours against theirs; an interpreter that is not installed is skipped with a message. Ours and
// Lua's are timed in processor time, Tcl's by its own "time" (wall clock).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "script/script_engine.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/script_lines.h"

namespace {

constexpr int64_t kIterations = 5000000;  // two lines each
constexpr double kLines = 2.0 * kIterations;

struct Rates {
    std::optional<double> ours, tcl, lua;
} gRates;

void BM_ScriptCountingLoop(benchmark::State& state)
{
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    Settings settings{"Config.ini"};
    settings.loopScriptRate = 0.0f;  // every run is one pass
    gSettings = &settings;
    for (auto _ : state) {
        ScriptEngine engine;
        gScriptEngine = &engine;
        engine.scripts["Count_loop"] = ScriptOfLines(
            {"__DUMMY__", "i++", "if $i >= " + std::to_string(kIterations) + " {", "done=1", "}"}, ScriptKind::Loop);
        const Script& script = engine.scripts["Count_loop"];
        FrameTime = 1.0f / 60.0f;
        // Processor time, as Lua's own clock gives it: a busy machine does not count against us.
        const std::clock_t start = std::clock();
        while (script.localVariables.count("done") == 0)
            engine.Run("Count_loop");
        const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        state.SetIterationTime(seconds);
        gRates.ours = kLines / seconds;
        state.counters["lines_per_second"] = *gRates.ours;
        gScriptEngine = nullptr;
    }
    gSettings = nullptr;
}
BENCHMARK(BM_ScriptCountingLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs the program on the script (fed on standard input) and reads the seconds it prints.
std::optional<double> TimedByInterpreter(const std::string& program, const std::string& script)
{
    const std::string file = "/tmp/storey_bench_script_" + std::to_string(::getpid());
    WriteFileBytes(file, script);
    const std::string command = program + " " + file + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::optional<double> seconds;
    if (pipe) {
        std::array<char, 128> line{};
        if (fgets(line.data(), line.size(), pipe.get()))
            seconds = std::atof(line.data());
    }
    std::remove(file.c_str());
    if (seconds && *seconds <= 0.0)
        seconds.reset();
    return seconds;
}

void RunInterpreter(benchmark::State& state, const std::string& program, const std::string& script,
                    std::optional<double>& rate)
{
    if (std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) != 0) {
        std::cout << program << " is not installed (scripts/install-deps.sh adds it); skipped\n";
        state.SkipWithError((program + " is not installed").c_str());
        return;
    }
    for (auto _ : state) {
        const std::optional<double> seconds = TimedByInterpreter(program, script);
        if (!seconds) {
            state.SkipWithError((program + " gave no time").c_str());
            return;
        }
        state.SetIterationTime(*seconds);
        rate = kLines / *seconds;
        state.counters["lines_per_second"] = *rate;
    }
}

void BM_TclCountingLoop(benchmark::State& state)
{
    // Inside a procedure, so Tcl compiles the loop to its byte code.
    const std::string script =
        "proc count {n} {\n  set i 0\n  while 1 {\n    incr i\n    if {$i >= $n} break\n"
        "  }\n}\nputs [expr {[lindex [time {count "
        + std::to_string(kIterations) + "}] 0] / 1e6}]\n";
    RunInterpreter(state, "tclsh8.6", script, gRates.tcl);
}
BENCHMARK(BM_TclCountingLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LuaCountingLoop(benchmark::State& state)
{
    const std::string script = "local n = " + std::to_string(kIterations) +
                               "\nlocal start = os.clock()\nlocal i = 0\nwhile true do\n  i = i + 1\n"
                               "  if i >= n then break end\nend\nprint(os.clock() - start)\n";
    RunInterpreter(state, "lua5.4", script, gRates.lua);

    // The last benchmark: the summary of all three.
    std::cout << "\nCounting loop, " << kLines << " lines:\n";
    const auto show = [](const char* name, const std::optional<double>& rate) {
        std::cout << "  " << name << ": " << (rate ? std::to_string(*rate / 1e6) + " million lines/s" : "not run")
                  << "\n";
    };
    show("ours", gRates.ours);
    show("Tcl 8.6", gRates.tcl);
    show("Lua 5.4", gRates.lua);
    if (gRates.ours && gRates.tcl)
        std::cout << "  ours / Tcl: " << *gRates.ours / *gRates.tcl << " (goal: at least 1)\n";
    if (gRates.ours && gRates.lua)
        std::cout << "  ours / Lua: " << *gRates.ours / *gRates.lua << " (goal: at least 0.1)\n";
}
BENCHMARK(BM_LuaCountingLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
