// MD3 frame building on a 10,000-vertex surface of 4 frames: a blended pair (every call a new
// fraction), a whole frame (every call another frame), and the same pair again (the cache).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/pack/data_pack.h"
#include "media/models/md3.h"
#include "support/files.h"
#include "support/game_data.h"
#include "support/model_file_writer.h"

namespace {

constexpr std::int32_t kVertices = 10000;
constexpr std::int32_t kFrames = 4;

// Writes the model to a file and loads it back, so the benchmarks use the ordinary loading path.
// Returns null if the load fails, which each caller checks before its loop.
std::unique_ptr<MD3> TenThousandVertexModel()
{
    MD3SurfaceSpec spec;
    spec.frameCount = kFrames;
    spec.vertexCount = kVertices;
    spec.triangles.clear();
    // Triangles share no vertices. The last starts at 9996, which makes 3333 triangles and leaves
    // vertex 9999 in none.
    for (std::int32_t v = 0; v + 2 < kVertices; v += 3)
        spec.triangles.push_back({v, v + 1, v + 2});
    spec.texCoords.assign(kVertices, {0.5f, 0.5f});
    spec.vertices.clear();
    // Vertices go in frame by frame, and x, z and the last byte change with the frame, so blending
    // has real differences to work on. Vertex 450 of frame 2 is (52, 2, 32) with bytes 194 and 80.
    for (std::int32_t f = 0; f < kFrames; ++f)
        for (std::int32_t v = 0; v < kVertices; ++v)
            spec.vertices.push_back({static_cast<std::int16_t>(v % 200 + f), static_cast<std::int16_t>(v / 200),
                                     static_cast<std::int16_t>(f * 16), static_cast<std::uint8_t>(v),
                                     static_cast<std::uint8_t>(f * 40)});
    const std::vector<std::uint8_t> bytes = WriteMD3({spec}, kFrames).bytes;
    // The directory and the installed data end with this function, while the model is used long
    // after.
    ScopedWorkDir dir;
    GameData data(DataSource::Disk);
    data.Add("Models/Big.md3", std::string(bytes.begin(), bytes.end())).Install();
    auto model = std::make_unique<MD3>();
    if (!model->Load(DataFolder + "Models/Big.md3"))
        return nullptr;
    return model;
}

void Report(benchmark::State& state)
{
    state.counters["vertices"] = kVertices;
    state.SetItemsProcessed(state.iterations() * kVertices);
}

void BM_MD3BuildFrameBlended(benchmark::State& state)
{
    const std::unique_ptr<MD3> model = TenThousandVertexModel();
    if (!model)
        return state.SkipWithError("model did not load");
    float t = 0.25f;
    for (auto _ : state) {
        model->BuildFrame(1, 2, t);
        // Both fractions are exact in binary, so the comparison is reliable and no two calls in a
        // row share a fraction.
        t = t == 0.25f ? 0.75f : 0.25f;
        benchmark::DoNotOptimize(model->meshes[0].positions.data());
    }
    Report(state);
}
BENCHMARK(BM_MD3BuildFrameBlended);

void BM_MD3BuildFrameWhole(benchmark::State& state)
{
    const std::unique_ptr<MD3> model = TenThousandVertexModel();
    if (!model)
        return state.SkipWithError("model did not load");
    std::int32_t frame = 1;
    for (auto _ : state) {
        model->BuildFrame(frame, frame, 0.0f);
        // Frames 1 and 2 alternate, so a call never asks for the frame just built.
        frame = frame == 1 ? 2 : 1;
        benchmark::DoNotOptimize(model->meshes[0].positions.data());
    }
    Report(state);
}
BENCHMARK(BM_MD3BuildFrameWhole);

void BM_MD3BuildFrameUnchanged(benchmark::State& state)
{
    const std::unique_ptr<MD3> model = TenThousandVertexModel();
    if (!model)
        return state.SkipWithError("model did not load");
    // Only the first call brings new arguments; the rest repeat them.
    for (auto _ : state) {
        model->BuildFrame(1, 2, 0.5f);
        benchmark::DoNotOptimize(model->meshes[0].positions.data());
    }
}
BENCHMARK(BM_MD3BuildFrameUnchanged);

}  // namespace
