// The whole level build. The demo's largest level (Courtyard) loaded from a data pack and built:
// its map file, tile textures, custom tiles and sky read from the pack, then Map::Build, with
// "staticshadows" on (the lightmap comes from the "Temp.png" that a bake from loose files left in
// the working folder) and off. And the full build of dense vertex-lit maps of 1, 4 and 16 storeys
// (rooms of 8 x 8 cells, a light in each), whose cost should grow with the cells, with the page
// faults per build.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "core/pack/data_pack.h"
#include "definitions/store/game_resources.h"
#include "media/assets/loaders.h"
#include "support/demo_data.h"
#include "support/demo_level.h"
#include "support/pack_writer.h"
#include "world/collision/collision_world.h"
#include "world/level_custom_tiles.h"
#include "world/level_tile_textures.h"
#include "world/lightmap/lightmap_cache.h"
#include "world/map.h"
#include "world/map_file_read.h"

namespace {

// The demo's definitions, read from its folder on disk, in a store that stays for the whole run.
GameResources& DemoStore()
{
    static GameResources* store = [] {
        DemoForWholeRun();
        auto* made = new GameResources();
        gGameResources = made;
        LoadDemoDefinitions(*made);
        return made;
    }();
    return *store;
}

MapInfo* Level(const std::string& mapFile)
{
    for (MapInfo& level : DemoStore().levels)
        if (level.mapFile == mapFile)
            return &level;
    return nullptr;
}

// What a level change does with a map file: the last level's textures go, the sky and the
// level's tiles are loaded, the layers read, the level built. Null when the file does not read.
std::unique_ptr<Map> LoadAndBuild(CollisionWorld& world, MapInfo& level)
{
    DemoStore().UnloadMapTextures();
    auto map = std::make_unique<Map>(world, 0, Map::VariableTable{});
    map->mapInfo = &level;
    const std::string sky = "Skyboxes/" + level.skybox;
    if (std::unique_ptr<Texture> texture = LoadTexture(DataFolder + sky)) {
        map->skyTexture = texture.get();
        map->levelTextures[sky] = std::move(texture);
    }
    MapFileContents contents;
    if (!ReadMapLayers(*map, DataFolder + "Maps/" + level.mapFile, contents))
        return nullptr;
    LoadLevelTileTextures(contents.textureLinesUsed);
    BuildLevelCustomTileMeshes(contents.customTilesUsed);
    UpdateTileSeeThrough();
    map->Build();
    return map;
}

// Every file of the demo folder packed into "Data.pak" in the working folder, read from it from
// now on. Before that, one build from loose files with "staticshadows" on leaves the bake in
// "Temp.png". Once per run.
bool SwitchToPackWithCachedLightmap()
{
    static const bool ready = [] {
        DemoData& demo = DemoForWholeRun();
        MapInfo* courtyard = Level("Courtyard.map");
        if (courtyard == nullptr)
            return false;
        demo.settings().staticshadows = true;
        CollisionWorld world;
        if (!LoadAndBuild(world, *courtyard) || !std::filesystem::exists(kLightmapCacheFile))
            return false;
        PackWriter pack(0x5A);
        const std::filesystem::path folder = DataFolder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            pack.Add("Data/" + std::filesystem::relative(entry.path(), folder).generic_string(), bytes);
        }
        pack.Write("Data.pak");
        DataFolder = "Data/";
        UsePack = true;
        return gDataPack.LoadIndex("Data.pak");
    }();
    return ready;
}

void BM_LoadAndBuildCourtyardFromPack(benchmark::State& state)
{
    if (!SwitchToPackWithCachedLightmap()) {
        state.SkipWithError("no pack or no cached lightmap");
        return;
    }
    DemoForWholeRun().settings().staticshadows = state.range(0) != 0;
    MapInfo& courtyard = *Level("Courtyard.map");
    CollisionWorld world;
    std::size_t triangles = 0;
    for (auto _ : state) {
        std::unique_ptr<Map> map = LoadAndBuild(world, courtyard);
        state.PauseTiming();
        if (!map) {
            state.SkipWithError("Courtyard.map did not read from the pack");
            break;
        }
        triangles = 0;
        for (const auto& column : map->chunks)
            for (const MapChunk& chunk : column)
                for (const auto& [texture, part] : chunk.parts)
                    triangles += part.parts.size();
        map.reset();
        state.ResumeTiming();
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_LoadAndBuildCourtyardFromPack)->ArgName("staticshadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The first demo tile lines with a picture for a wall (kind 2) and a floor (kind 3).
bool WallAndFloorLines(uint32_t& wall, uint32_t& floor)
{
    const GameResources& store = DemoStore();
    bool haveWall = false, haveFloor = false;
    for (uint32_t line = 0; line < store.tileKinds.size() && line < store.tileTexturePaths.size(); ++line) {
        if (store.tileTexturePaths[line].empty())
            continue;
        if (store.tileKinds[line] == 2 && !haveWall)
            wall = line, haveWall = true;
        if (store.tileKinds[line] == 3 && !haveFloor)
            floor = line, haveFloor = true;
    }
    return haveWall && haveFloor;
}

void BM_BuildDenseMap(benchmark::State& state)
{
    DemoData& demo = DemoForWholeRun();
    demo.settings().staticshadows = false;
    uint32_t wall = 0, floor = 0;
    if (!WallAndFloorLines(wall, floor)) {
        state.SkipWithError("the demo has no wall or no floor line");
        return;
    }
    LoadLevelTileTextures({wall, floor});
    MapInfo level;
    level.vertexLighting = true;
    const auto storeys = static_cast<int32_t>(state.range(0));
    CollisionWorld world;
    std::size_t lights = 0;
    long faults = 0;
    VertexBufferStock spareBuffers;
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<Map>(world, 0, Map::VariableTable{});
        map->mapInfo = &level;
        map->spareChunkBuffers = std::exchange(spareBuffers, {});
        map->storeyCount = storeys;
        for (auto* layers :
             {&map->tileLayers, &map->objectLayers, &map->objectParamLayers, &map->thingLayers, &map->customTileLayers})
            layers->resize(static_cast<std::size_t>(storeys));
        for (int32_t s = 0; s < storeys; ++s)
            for (int32_t y = 0; y < 64; ++y)
                for (int32_t x = 0; x < 64; ++x) {
                    const bool isWall = x % 8 == 0 || y % 8 == 0;
                    map->tileLayers[s].Set(x, y, static_cast<int32_t>(isWall ? wall : floor) + 1);
                    if (x % 8 == 4 && y % 8 == 4)
                        map->objectLayers[s].Set(x, y, 56);  // a grey light of radius 128
                }
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        state.ResumeTiming();
        map->Build();
        state.PauseTiming();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        faults += after.ru_minflt - before.ru_minflt;
        lights = map->lights.size();
        // As a level change does: the next build fills this one's buffers.
        map->HandOverChunkBuffers(spareBuffers);
        map.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(static_cast<int64_t>(storeys) * 64 * 64);
    state.counters["lights"] = static_cast<double>(lights);
    // Pages first touched by the build: memory taken fresh from the system on every build shows here.
    state.counters["page_faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildDenseMap)
    ->ArgName("storeys")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
