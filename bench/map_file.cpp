// Reading level map files into their layers: the demo's largest level and dense 64 x 64 maps of
// 1, 4 and 16 storeys (every cell a tile, an object and a thing; the cost per storey should stay flat).
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "support/demo_data.h"
#include "support/map_file_writer.h"
#include "world/map_file_bytes.h"

namespace {

const std::map<int32_t, uint32_t> kLineById{{1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 5}, {-1, 2}};
const MapFileTileIndex kIndex{&kLineById, 6, 2};

std::vector<uint8_t> DenseMap(int storeys)
{
    MapFileWriter writer(storeys, 64, 64);
    for (int s = 0; s < storeys; ++s) {
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool wall = x == 0 || y == 0 || x == 63 || y == 63;
                writer.Set(0, s, x, y, wall ? 2 : 3 + (x + y) % 3);
                writer.Set(1, s, x, y, static_cast<uint16_t>((x * 7 + y) % 71));
                writer.Set(2, s, x, y, static_cast<uint16_t>(x % 3));
                writer.Set(3, s, x, y, (x + y) % 9 == 0);
                writer.Set(4, s, x, y, static_cast<uint16_t>((x + 3 * y) % 67));
            }
        }
    }
    return writer.Bytes();
}

void Read(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    MapFileContents contents;
    std::string refusal;
    for (auto _ : state) {
        if (!ReadMapFileBytes(bytes, kIndex, contents, refusal))
            state.SkipWithError(refusal.c_str());
        benchmark::DoNotOptimize(contents.valuesRead);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_ReadDenseMap(benchmark::State& state)
{
    Read(state, DenseMap(static_cast<int>(state.range(0))));
    state.counters["per storey"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadDenseMap)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_ReadDemoCourtyard(benchmark::State& state)
{
    DemoData& demo = DemoForWholeRun();
    (void)demo;
    std::vector<uint8_t> bytes;
    if (!ReadDataFile(DataFolder + "Maps/Courtyard.map", bytes)) {
        state.SkipWithError("no Courtyard.map");
        return;
    }
    Read(state, bytes);
}
BENCHMARK(BM_ReadDemoCourtyard)->Unit(benchmark::kMicrosecond);

}  // namespace
