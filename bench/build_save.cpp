// Build mode's "build save" of 1000 placed objects: the entity script written through a temporary
// file that replaces the old one only once it is on the disk, against a plain stream write of the
// same bytes over the old file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "entities/build/entity_script.h"
#include "support/files.h"

namespace {

constexpr int kObjects = 1000;

std::vector<PlacedObjectRecord> PlacedObjects()
{
    std::vector<PlacedObjectRecord> objects;
    for (int i = 0; i < kObjects; ++i) {
        const auto f = static_cast<float>(i);
        objects.push_back({i % 2 ? "Barrel" : "Urn",
                           {4.0f * f, 0.25f * f, -8.0f * f},
                           {0.0f, 180.0f + f, 0.0f},
                           {1.0f, 1.0f + 0.1f * f, 1.0f}});
    }
    return objects;
}

// A data folder with its "Scripts/" in a fresh temporary working folder.
struct ScriptsFolder {
    ScriptsFolder()
    {
        std::filesystem::create_directories("Data/Scripts");
        DataFolder = "Data/";
    }
    ScopedWorkDir dir;
};

void BM_SaveEntityScriptAtomically(benchmark::State& state)
{
    ScriptsFolder folder;
    const std::vector<PlacedObjectRecord> objects = PlacedObjects();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveEntityScript("Courtyard.map", objects));
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SaveEntityScriptAtomically)->Unit(benchmark::kMillisecond);

void BM_SaveEntityScriptPlainStream(benchmark::State& state)
{
    ScriptsFolder folder;
    const std::vector<PlacedObjectRecord> objects = PlacedObjects();
    for (auto _ : state) {
        std::ofstream file(*EntityScriptPath("Courtyard.map"), std::ios::binary | std::ios::trunc);
        file << EntityScriptText(objects);
        benchmark::DoNotOptimize(file.good());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SaveEntityScriptPlainStream)->Unit(benchmark::kMillisecond);

}  // namespace
