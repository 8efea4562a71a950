// CompressImageDXT throughput in pixels per second (items/s): one thread, and every hardware thread
// compressing its own image at once (as the weapon reader's parallel loops do).
#include "media/texture/dxt_compress.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {
constexpr int kSide = 512;

std::vector<uint8_t> NoisyImage(uint32_t seed)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < rgba.size(); ++i) {
        // A gradient with noise: blocks with real colour spread, like photographs and sprites.
        state = state * 1664525u + 1013904223u;
        rgba[i] = static_cast<uint8_t>((i / 4 % kSide) / 2 + (state >> 28));
    }
    return rgba;
}

void BM_CompressImageDXT(benchmark::State& state)
{
    const std::vector<uint8_t> rgba = NoisyImage(static_cast<uint32_t>(state.thread_index()));
    std::vector<uint8_t> blocks(static_cast<size_t>(kSide) * kSide);
    for (auto _ : state) {
        CompressImageDXT(blocks.data(), rgba.data(), kSide, kSide);
        benchmark::DoNotOptimize(blocks.data());
    }
    // Items are pixels: items_per_second / 1e6 is megapixels per second, over all threads.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
}  // namespace

BENCHMARK(BM_CompressImageDXT)
    ->Name("CompressImageDXT/512x512/one_thread")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressImageDXT)
    ->Name("CompressImageDXT/512x512/all_threads")
    ->Threads(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
