// Reading level map files into their layers, and the level build's cell pass over them: the
// demo's largest level and dense 64 x 64 maps of 1, 4 and 16 storeys (every cell a tile, an object
// and a thing; the cost per storey should stay flat).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "definitions/store/game_resources.h"
#include "support/demo_data.h"
#include "support/demo_level.h"
#include "support/map_file_writer.h"
#include "world/collision/collision_world.h"
#include "world/level_tile_textures.h"
#include "world/map.h"
#include "world/map_build_cells.h"
#include "world/map_file_bytes.h"
#include "world/map_file_read.h"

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
                // Border cells get tile 2, inner ones cycle through 3, 4 and 5 along the
                // diagonals: cell (1, 1) gets 3 + 2 % 3 = 5, cell (1, 2) gets 3.
                writer.Set(0, s, x, y, wall ? 2 : 3 + (x + y) % 3);
                // Values run from 0 to 70 and differ between neighbours: x = 10, y = 5 gives 75 %
                // 71 = 4.
                writer.Set(1, s, x, y, static_cast<uint16_t>((x * 7 + y) % 71));
                writer.Set(2, s, x, y, static_cast<uint16_t>(x % 3));
                writer.Set(3, s, x, y, (x + y) % 9 == 0);
                writer.Set(4, s, x, y, static_cast<uint16_t>((x + 3 * y) % 67));
            }
        }
    }
    return writer.Bytes();
}

// One contents object takes the result of every pass, so its construction stays outside the
// measured loop. Reading valuesRead through DoNotOptimize keeps the work from being dropped.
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
    // A rate that is then inverted gives time per storey: 100 iterations of 4 storeys in 0.2 s are
    // 2000 storeys per second, shown as 0.0005 s each.
    state.counters["per storey"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadDenseMap)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_ReadDemoCourtyard(benchmark::State& state)
{
    // Called for its effect only, and before the path is built from DataFolder.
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

// The demo's definitions in an asset store that stays for the whole run, with every tile texture
// loaded, so doors find theirs.
GameResources& DemoStore()
{
    // The lambda runs on the first call only, and later calls return the same store, which is
    // never deleted. gGameResources is set before the two loads; LoadLevelTileTextures is handed
    // line numbers but no store.
    static GameResources* store = [] {
        DemoForWholeRun();
        auto* made = new GameResources();
        gGameResources = made;
        LoadDemoDefinitions(*made);
        std::vector<uint32_t> lines;
        for (uint32_t line = 0; line < made->tileTexturePaths.size(); ++line)
            lines.push_back(line);
        LoadLevelTileTextures(lines);
        return made;
    }();
    return *store;
}

using Layers = std::array<std::vector<MapLayer>, 5>;  // tile, object, parameter, custom flag, thing

// Builds the cells of the layers over a fresh level each time; only the pass is timed.
void Build(benchmark::State& state, const Layers& layers, int storeys, MapInfo* info)
{
    // One collision world serves every iteration, while the Map built over it is new each time.
    CollisionWorld world;
    size_t shapes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<Map>(world, 0, Map::VariableTable{});
        // A plain pointer that may be null; the record stays with the caller and must outlive the
        // map.
        map->mapInfo = info;
        map->storeyCount = storeys;
        // The layers are copied, so each pass starts from the same cells whatever the last one did
        // to its map. The copying falls in the paused stretch.
        map->tileLayers = layers[0];
        map->objectLayers = layers[1];
        map->objectParamLayers = layers[2];
        map->customTileLayers = layers[3];
        map->thingLayers = layers[4];
        state.ResumeTiming();
        BuildCells(*map);
        state.PauseTiming();
        // Counted while the map still exists; the counter reports the last iteration's sum.
        shapes = world.circles.size() + world.polygons.size() + world.rectangles.size() + world.slopes.size();
        map.reset();
        state.ResumeTiming();
    }
    state.counters["shapes"] = static_cast<double>(shapes);
    state.counters["per storey"] = benchmark::Counter(static_cast<double>(state.iterations() * storeys),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Walls around rooms of floor; on the floor a cycle of enemies, decorations, pickups, lights and
// triggers, thin walls, low blocks, hurt cells and the demo's two custom tiles; doors in the walls.
Layers DenseLayers(int storeys)
{
    Layers layers;
    for (auto& list : layers)
        list.assign(static_cast<size_t>(storeys), MapLayer{});
    // The lengths of these two lists, 10 and 11, are the divisors of k below; a list that changes
    // length needs its divisor changed too.
    const int32_t objects[] = {7, 18, 10, 17, 19, 20, 56, 25, 67, 0};
    const int32_t things[] = {0, 58, 59, 52, 60, 64, 42, 24, 0, 0, 0};
    for (int s = 0; s < storeys; ++s) {
        const auto i = static_cast<size_t>(s);
        for (int32_t y = 0; y < 64; ++y) {
            for (int32_t x = 0; x < 64; ++x) {
                // Every eighth row and column is wall, which leaves rooms of 7 x 7 cells.
                const bool wall = x % 8 == 0 || y % 8 == 0;
                layers[0][i].Set(x, y, wall ? 1 : 2);
                if (wall) {
                    // The door sits in the middle of each wall stretch: in column 8 at y = 4, 12,
                    // 20 and so on. Where two walls cross, x + y is a multiple of 8, so no door
                    // lands there.
                    layers[4][i].Set(x, y, (x + y) % 8 == 4 ? 13 : 0);
                    continue;
                }
                const int32_t k = x * 7 + y;
                layers[1][i].Set(x, y, objects[k % 10]);
                layers[2][i].Set(x, y, 1);
                // These cells carry a custom flag and thing 1 or 2 instead of one from the list: x
                // = 1, y = 6 gives k = 13 and thing 2, x = 3, y = 5 gives k = 26 and thing 1.
                if (k % 13 == 0) {
                    layers[3][i].Set(x, y, 1);
                    layers[4][i].Set(x, y, 1 + k % 2);
                } else {
                    layers[4][i].Set(x, y, things[k % 11]);
                }
            }
        }
    }
    return layers;
}

void BM_BuildDenseMap(benchmark::State& state)
{
    DemoStore();
    const int storeys = static_cast<int>(state.range(0));
    Build(state, DenseLayers(storeys), storeys, nullptr);
}
BENCHMARK(BM_BuildDenseMap)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_BuildDemoCourtyard(benchmark::State& state)
{
    GameResources& store = DemoStore();
    CollisionWorld world;
    Map read(world, 0, Map::VariableTable{});
    MapFileContents contents;
    if (!ReadMapLayers(read, DataFolder + "Maps/Courtyard.map", contents)) {
        state.SkipWithError("no Courtyard.map");
        return;
    }
    // Stays null if no level names this map file, and the build then runs without a record, as the
    // dense maps do. Otherwise it points into store.levels, so that list must not grow while it is
    // used.
    MapInfo* info = nullptr;
    for (MapInfo& level : store.levels)
        if (level.mapFile == "Courtyard.map")
            info = &level;
    // The order must match the one Build unpacks: tile, object, parameter, custom flag, thing.
    const Layers layers{read.tileLayers, read.objectLayers, read.objectParamLayers, read.customTileLayers,
                        read.thingLayers};
    Build(state, layers, read.storeyCount, info);
}
BENCHMARK(BM_BuildDemoCourtyard)->Unit(benchmark::kMicrosecond);

}  // namespace
