// Splitting a large definition file line by line, as the readers do (CleanLine, then Tokenize).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/text/clean_line.h"
#include "core/text/tokenize.h"

namespace {

// About 2 MB of definition-style lines: ids, quoted names, paths, numbers, comments.
std::vector<std::string> DefinitionLines()
{
    std::vector<std::string> lines;
    for (int i = 0; i < 40000; ++i) {
        const std::string n = std::to_string(i);
        lines.push_back("enemy" + n + " \"Big Imp " + n + "\" Sprites/Enemies/imp" + n + ".png 120 0.75 1 0 // comment");
        lines.push_back("\tStates/imp" + n + ".states Sounds/imp_sight.wav Sounds/imp_pain.wav 64 32\r");
    }
    return lines;
}

void BM_TokenizeDefinitionFile(benchmark::State& state)
{
    const std::vector<std::string> lines = DefinitionLines();
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    for (auto _ : state) {
        int words = 0;
        for (const std::string& line : lines)
            words += Tokenize(line, ' ').Count();
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_TokenizeDefinitionFile)->Unit(benchmark::kMillisecond);

void BM_CleanAndTokenizeDefinitionFile(benchmark::State& state)
{
    const std::vector<std::string> lines = DefinitionLines();
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    for (auto _ : state) {
        int words = 0;
        for (const std::string& line : lines)
            words += Tokenize(CleanLine(line), ' ').Count();
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_CleanAndTokenizeDefinitionFile)->Unit(benchmark::kMillisecond);

} // namespace
