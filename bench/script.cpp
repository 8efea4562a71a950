// Two loops of script lines run by our script engine as a loop script and, for scale, by the Tcl
// 8.6 and Lua 5.4 interpreters installed on the machine (run as programs, not linked):
// - counting: an increment and a compare that branches, 5,000,000 passes;
// - calling: the same, comparing with a "global." variable, and a procedure that counts too,
//   called on every pass, 2,000,000 passes.
// Every side is timed in processor time, so a busy machine does not count against any of them:
// ours with the process clock around the loop alone; Tcl and Lua as the interpreter's own processor
// time (user and system, from the operating system), less that of the same program making one pass,
// which is its start-up. Each runs three times; the medians and ours against theirs are printed. A
// side's rate is in our lines per second (the lines our loop runs per pass), so the ratios compare
// passes. An interpreter that is not installed is skipped with a message.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "script/script_engine.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/script_lines.h"

extern char** environ;

namespace {

constexpr int kRepetitions = 3;

struct Loop {
    const char* title;
    int64_t passes;
    int linesPerPass;  // our lines
    std::vector<std::string> ours;
    int32_t entryLine;  // after the procedure "tick", when the loop has it
    const char* tcl;    // reads the pass count from its first argument
    const char* lua;
};

// Our lines: entries by a "__DUMMY__" line first, as a loaded script has.
const Loop kCounting{
    "Counting loop (i++, if $i >= N)",
    5000000,
    2,
    {"__DUMMY__", "i++", "if $i >= 5000000 {", "done=1", "}"},
    0,
    "proc count {n} {\n  set i 0\n  while 1 {\n    incr i\n    if {$i >= $n} break\n  }\n}\n"
    "count [lindex $argv 0]\n",
    "local n = tonumber(arg[1])\nlocal i = 0\nwhile true do\n  i = i + 1\n  if i >= n then break end\nend\n",
};

const Loop kCalling{
    "Calling loop (i++, call tick, t++ in tick, if $i >= $global.limit)",
    2000000,
    6,  // i++, call, procedure, t++, end, if
    {"__DUMMY__", "procedure tick", "t++", "end", "i++", "call tick", "if $i >= $global.limit {", "done=1", "}"},
    4,
    "proc tick {} {\n  incr ::t\n}\nproc count {} {\n  set i 0\n  while 1 {\n    incr i\n    tick\n"
    "    if {$i >= $::limit} break\n  }\n}\nset t 0\nset limit [lindex $argv 0]\ncount\n",
    "limit = tonumber(arg[1])\nt = 0\nlocal function tick()\n  t = t + 1\nend\nlocal i = 0\n"
    "while true do\n  i = i + 1\n  tick()\n  if i >= limit then break end\nend\n",
};

struct Rates {
    std::optional<double> ours, tcl, lua;
};
Rates gCounting, gCalling;

std::optional<double> Median(std::vector<double> seconds)
{
    if (seconds.empty())
        return std::nullopt;
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// Our loop's processor seconds: the engine and script are made before the clock starts.
double OursOnce(const Loop& loop)
{
    ScriptEngine engine;
    gScriptEngine = &engine;
    engine.globalVariables["global.limit"] = std::to_string(loop.passes);
    engine.scripts["Bench_loop"] = ScriptOfLines(loop.ours, ScriptKind::Loop);
    Script& script = engine.scripts["Bench_loop"];
    if (loop.entryLine > 0) {
        script.procedures["tick"] = 1;
        script.entryLine = loop.entryLine;
    }
    FrameTime = 1.0f / 60.0f;
    // One run is one pass: the loop's last pass sets "done", looked for after the clock stops so the
    // lookup is not timed with the engine.
    const std::string name = "Bench_loop";  // made once, as a caller keeps its script's name
    const std::clock_t start = std::clock();
    for (int64_t pass = 0; pass < loop.passes; ++pass)
        engine.Run(name);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    gScriptEngine = nullptr;
    if (script.localVariables.count("done") == 0) {
        std::cerr << loop.title << ": the loop did not end on its last pass\n";
        std::exit(1);
    }
    return seconds;
}

void BenchOurs(benchmark::State& state, const Loop& loop, Rates& rates)
{
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    Settings settings{"Config.ini"};
    settings.loopScriptRate = 0.0f;  // every run is one pass
    gSettings = &settings;
    for (auto _ : state) {
        std::vector<double> runs;
        for (int i = 0; i < kRepetitions; ++i)
            runs.push_back(OursOnce(loop));
        const double seconds = *Median(runs);
        state.SetIterationTime(seconds);
        rates.ours = static_cast<double>(loop.passes * loop.linesPerPass) / seconds;
        state.counters["lines_per_second"] = *rates.ours;
    }
    gSettings = nullptr;
}

// The interpreter's processor seconds (user and system) on the file with that argument; none when
// it could not be started or failed.
std::optional<double> ProcessorSeconds(const std::string& program, const std::string& file, int64_t argument)
{
    const std::string count = std::to_string(argument);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()),
                               const_cast<char*>(count.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BenchInterpreter(benchmark::State& state, const std::string& program, const std::string& source, const Loop& loop,
                      std::optional<double>& rate)
{
    if (std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) != 0) {
        std::cout << program << " is not installed (scripts/install-deps.sh adds it); skipped\n";
        state.SkipWithError((program + " is not installed").c_str());
        return;
    }
    const std::string file = "/tmp/storey_bench_script_" + std::to_string(::getpid());
    WriteFileBytes(file, source);
    for (auto _ : state) {
        std::vector<double> runs;
        for (int i = 0; i < kRepetitions; ++i) {
            const std::optional<double> full = ProcessorSeconds(program, file, loop.passes);
            const std::optional<double> startup = ProcessorSeconds(program, file, 0);
            if (full && startup && *full > *startup)
                runs.push_back(*full - *startup);
        }
        const std::optional<double> seconds = Median(runs);
        if (!seconds) {
            state.SkipWithError((program + " gave no time").c_str());
            break;
        }
        state.SetIterationTime(*seconds);
        rate = static_cast<double>(loop.passes * loop.linesPerPass) / *seconds;
        state.counters["lines_per_second"] = *rate;
    }
    std::remove(file.c_str());
}

void PrintSummary(const Loop& loop, const Rates& rates)
{
    std::cout << "\n"
              << loop.title << ", " << loop.passes << " passes of " << loop.linesPerPass << " lines, medians of "
              << kRepetitions << " runs in processor time:\n";
    const auto show = [](const char* name, const std::optional<double>& rate) {
        std::cout << "  " << name << ": " << (rate ? std::to_string(*rate / 1e6) + " million lines/s" : "not run")
                  << "\n";
    };
    show("ours", rates.ours);
    show("Tcl 8.6", rates.tcl);
    show("Lua 5.4", rates.lua);
    if (rates.ours && rates.tcl)
        std::cout << "  ours / Tcl: " << *rates.ours / *rates.tcl << " (goal: at least 1)\n";
    if (rates.ours && rates.lua)
        std::cout << "  ours / Lua: " << *rates.ours / *rates.lua << " (goal: at least 0.1)\n";
}

void BM_ScriptCountingLoop(benchmark::State& state)
{
    BenchOurs(state, kCounting, gCounting);
}
void BM_TclCountingLoop(benchmark::State& state)
{
    // Inside a procedure, so Tcl compiles the loop to its byte code.
    BenchInterpreter(state, "tclsh8.6", kCounting.tcl, kCounting, gCounting.tcl);
}
void BM_LuaCountingLoop(benchmark::State& state)
{
    BenchInterpreter(state, "lua5.4", kCounting.lua, kCounting, gCounting.lua);
    PrintSummary(kCounting, gCounting);
}
void BM_ScriptCallingLoop(benchmark::State& state)
{
    BenchOurs(state, kCalling, gCalling);
}
void BM_TclCallingLoop(benchmark::State& state)
{
    BenchInterpreter(state, "tclsh8.6", kCalling.tcl, kCalling, gCalling.tcl);
}
void BM_LuaCallingLoop(benchmark::State& state)
{
    BenchInterpreter(state, "lua5.4", kCalling.lua, kCalling, gCalling.lua);
    PrintSummary(kCalling, gCalling);
}

#define SCRIPT_LOOP_BENCHMARK(name) BENCHMARK(name)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond)
SCRIPT_LOOP_BENCHMARK(BM_ScriptCountingLoop);
SCRIPT_LOOP_BENCHMARK(BM_TclCountingLoop);
SCRIPT_LOOP_BENCHMARK(BM_LuaCountingLoop);
SCRIPT_LOOP_BENCHMARK(BM_ScriptCallingLoop);
SCRIPT_LOOP_BENCHMARK(BM_TclCallingLoop);
SCRIPT_LOOP_BENCHMARK(BM_LuaCallingLoop);

}  // namespace
