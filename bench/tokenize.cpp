// Splitting a large definition file line by line, as the readers do (CleanLine, then Tokenize).
#include <benchmark/benchmark.h>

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
        lines.push_back("enemy" + n + " \"Big Imp " + n + "\" Sprites/Enemies/imp" + n
                        + ".png 120 0.75 1 0 // comment");
        lines.push_back("\tStates/imp" + n + ".states Sounds/imp_sight.wav Sounds/imp_pain.wav 64 32\r");
    }
    return lines;
}

// Runs splitLine over every line per iteration and reports bytes per second.
template <typename SplitLine>
void SplitDefinitionFile(benchmark::State& state, SplitLine splitLine)
{
    const std::vector<std::string> lines = DefinitionLines();
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    for (auto _ : state) {
        int words = 0;
        for (const std::string& line : lines)
            words += splitLine(line);
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["lines"] = static_cast<double>(lines.size());
}

void BM_TokenizeDefinitionFile(benchmark::State& state)
{
    SplitDefinitionFile(state, [](const std::string& line) { return Tokenize(line, ' ').Count(); });
}
BENCHMARK(BM_TokenizeDefinitionFile)->Unit(benchmark::kMillisecond);

void BM_CleanAndTokenizeDefinitionFile(benchmark::State& state)
{
    SplitDefinitionFile(state, [](const std::string& line) { return Tokenize(CleanLine(line), ' ').Count(); });
}
BENCHMARK(BM_CleanAndTokenizeDefinitionFile)->Unit(benchmark::kMillisecond);

}  // namespace
