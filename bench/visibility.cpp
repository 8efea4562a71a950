// Sight lines through the tile grid of the demo's largest level (the most storeys and cells), read
// the way the level reader reads it: MapRayCast between random points of the level, solid and
// see-through, and to an object 1e9 units away; then the level's visibility pass over 200 sprite
// objects, in a frame whose sight tests are due and in the frames between.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "bench_gl_scene.h"
#include "core/settings/settings.h"
#include "definitions/textures/texture_definition_reader.h"
#include "definitions/tiles/custom_tile_reader.h"
#include "entities/pickup/pickup.h"
#include "support/demo_data.h"
#include "support/files.h"
#include "world/collision/collision_world.h"
#include "world/map.h"
#include "world/map_file_bytes.h"
#include "world/map_ray_cast.h"
#include "world/view_camera.h"

namespace {

// Measures single sight lines and whole visibility passes on the bigger of two demo maps.
// LargestLevel reads both maps once, keeps the winner with its layers and texture lists, and the
// benchmarks share that one copy. Cast feeds it 1024 prepared lines in turn and labels the run
// with the share blocked; FindVisible copies its layers into a Map, scatters 200 objects and
// repeats the pass with the sight timer forced either way. An empty level name means that neither
// map could be read, and both helpers test it before setting anything up.
struct DemoLevel {
    std::string name;
    MapFileContents contents;
    std::vector<MapLayer> tileLayers;
    std::vector<MapLayer> thingLayers;
    TileTextureLists textures;
};

// Copies one kind of layer out of the file contents, over the full 64 x 64 grid of each storey
// whatever the width and height of the level, to give the form that the ray cast and Map take.
std::vector<MapLayer> Layers(const MapFileContents& contents, MapFileLayer layer)
{
    std::vector<MapLayer> layers(contents.storeyCount);
    for (int32_t s = 0; s < contents.storeyCount; ++s)
        for (int32_t x = 0; x < 64; ++x)
            for (int32_t y = 0; y < 64; ++y)
                layers[s].Set(x, y, contents.Get(layer, s, x, y));
    return layers;
}

// The level with the most storey cells of the two demo maps.
const DemoLevel& LargestLevel()
{
    // Built on the first call and never deleted, so the reference stays good for the whole run and
    // the reading is paid for once, before any timing loop.
    static DemoLevel* level = [] {
        DemoData demo;
        auto* largest = new DemoLevel;
        largest->textures = ReadTextureDefinitions([](const std::string&) { return nullptr; });
        std::vector<CustomTile> customTiles;
        LoadCustomTiles(customTiles);
        const MapFileTileIndex index{&largest->textures.indexById, largest->textures.paths.size(), customTiles.size()};
        // Starting below zero lets the first map that reads win whatever its size, and a tie keeps
        // the earlier one. A map that can't be read or is refused is skipped, and the name stays
        // empty if both are.
        int64_t mostCells = -1;
        for (const char* file : {"Courtyard.map", "Cellars.map"}) {
            std::vector<uint8_t> bytes;
            MapFileContents contents;
            std::string refusal;
            if (!ReadDataFile(DataFolder + "Maps/" + file, bytes) || !ReadMapFileBytes(bytes, index, contents, refusal))
                continue;
            // Widened before multiplying; 3 storeys of 64 x 64 cells count as 12288.
            const int64_t cells = int64_t{contents.storeyCount} * contents.width * contents.height;
            if (cells > mostCells) {
                mostCells = cells;
                largest->name = file;
                largest->contents = std::move(contents);
            }
        }
        largest->tileLayers = Layers(largest->contents, kTileLayer);
        largest->thingLayers = Layers(largest->contents, kThingLayer);
        return largest;
    }();
    return *level;
}

struct Line {
    sf::Vector3f from, to;
};

// Random ends inside the level's cells and storeys, from a fixed seed.
std::vector<Line> Lines(const MapFileContents& level, float farX)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0.0f, 64.0f * level.width);
    std::uniform_real_distribution<float> z(0.0f, 64.0f * level.height);
    std::uniform_real_distribution<float> y(8.0f, 64.0f * level.storeyCount - 8.0f);
    std::vector<Line> lines(1024);
    for (Line& line : lines) {
        line.from = {x(random), y(random), z(random)};
        // Both ends share one height, so a line stays within its storey. A positive farX replaces
        // the random x and so skips one draw, which makes the far lines after the first start
        // elsewhere than the near ones from the same seed.
        line.to = {farX > 0.0f ? farX : x(random), line.from.y, z(random)};
    }
    return lines;
}

void Cast(benchmark::State& state, bool seeThroughAlpha, float farX)
{
    const DemoLevel& level = LargestLevel();
    if (level.name.empty()) {
        state.SkipWithError("the demo levels did not read");
        return;
    }
    const SightLevel sight{level.contents.storeyCount, level.tileLayers, level.thingLayers};
    const SightTiles tiles{level.textures.kinds, level.textures.textures.size(), level.textures.seeThrough};
    const std::vector<Line> lines = Lines(level.contents, farX);
    std::size_t next = 0;
    int64_t blocked = 0;
    for (auto _ : state) {
        const Line& line = lines[next];
        next = (next + 1) % lines.size();
        const MapRayHit hit = MapRayCast(sight, tiles, line.from, line.to, seeThroughAlpha);
        blocked += hit.hit;
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    // Whole per cent, rounded down: 700 blocked of 1024 gives 68. The max keeps the division
    // defined with no iterations.
    state.SetLabel(level.name + ", " + std::to_string(100 * blocked / std::max<int64_t>(1, state.iterations()))
                   + "% blocked");
}

void BM_MapRayCast(benchmark::State& state)
{
    Cast(state, false, 0.0f);
}
BENCHMARK(BM_MapRayCast);

void BM_MapRayCastSeeThrough(benchmark::State& state)
{
    Cast(state, true, 0.0f);
}
BENCHMARK(BM_MapRayCastSeeThrough);

void BM_MapRayCastToFarObject(benchmark::State& state)
{
    Cast(state, false, 1e9f);
}
BENCHMARK(BM_MapRayCastToFarObject);

// 200 sprite objects at random places of the level, on its floors, seen from its middle with a
// far plane that takes them all in range: every one gets its sight test when the tests are due.
void FindVisible(benchmark::State& state, bool sightDue)
{
    const DemoLevel& level = LargestLevel();
    if (level.name.empty()) {
        state.SkipWithError("the demo levels did not read");
        return;
    }
    BenchGlScene scene(state);
    if (!scene.Ready())
        return;
    {
        // Declared in this order so that the map goes before the collision world it was built on,
        // and both before the GL scene outside the block.
        CollisionWorld world;
        Map map(world, 0, Map::VariableTable{});
        map.storeyCount = level.contents.storeyCount;
        map.tileLayers = level.tileLayers;
        map.thingLayers = level.thingLayers;
        const float width = 64.0f * static_cast<float>(level.contents.width);
        const float depth = 64.0f * static_cast<float>(level.contents.height);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0.0f, width);
        std::uniform_real_distribution<float> z(0.0f, depth);
        std::uniform_int_distribution<int32_t> storey(0, level.contents.storeyCount - 1);
        for (int i = 0; i < 200; ++i) {
            auto enemy = std::make_unique<Decoration>(nullptr, 1.0f);
            // One unit above the storey's floor, so storey 2 gives 129. Entities hold z negated
            // against the grid, hence the minus.
            enemy->position = {x(random), 64.0f * static_cast<float>(storey(random)) + 1.0f, -z(random)};
            enemy->size = 16.0f;
            map.entities.push_back(std::move(enemy));
        }
        const ViewCamera camera = ViewCameraAt({width / 2.0f, 40.0f, depth / 2.0f}, 0.0f, 180.0f, 10000.0f);
        const SightTiles tiles{level.textures.kinds, level.textures.textures.size(), level.textures.seeThrough};
        int64_t visible = 0;
        for (auto _ : state) {
            // Set again before each pass, so that whatever the pass does to the timer can't send
            // the next iteration down the other path.
            map.visibilityTimer = sightDue ? 0.0f : 0.05f;
            map.FindVisibleObjects(camera, tiles);
            benchmark::DoNotOptimize(map.visibleSprites.data());
        }
        for (const Entity* object : map.visibleSprites)
            visible += object->visible ? 1 : 0;
        state.SetItemsProcessed(state.iterations() * 200);
        state.SetLabel(level.name + ", " + std::to_string(visible) + " of 200 visible");
    }
}

void BM_VisibilityPassSightTestsDue(benchmark::State& state)
{
    FindVisible(state, true);
}
BENCHMARK(BM_VisibilityPassSightTestsDue)->Unit(benchmark::kMicrosecond);

void BM_VisibilityPassSightTestsNotDue(benchmark::State& state)
{
    FindVisible(state, false);
}
BENCHMARK(BM_VisibilityPassSightTestsNotDue)->Unit(benchmark::kMicrosecond);

}  // namespace
