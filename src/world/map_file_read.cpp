/*
 * Loads a map file through the data-file interface and copies its decoded grids into a Map.
 * ReadMapLayers and MapFileBuilds both go through ReadMapContents, so they judge a file by the
 * same steps; one logs the problem, the other returns it. The map is written only after decoding
 * has succeeded, which is what leaves it unchanged on failure.
 */
#include "world/map_file_read.h"

#include <cstdint>
#include <vector>

#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "core/text/log.h"
#include "definitions/records/map_info.h"
#include "definitions/store/game_resources.h"
#include "world/map.h"

namespace {

MapFileTileIndex StoreIndex()
{
    // Without definitions the empty index leaves tile values unmapped and notes no textures or
    // custom tiles, but the file still reads.
    if (gGameResources == nullptr)
        return {};
    return {&gGameResources->tileIndexById, gGameResources->tileTexturePaths.size(),
            gGameResources->customTiles.size()};
}

void Fill(std::vector<MapLayer>& layers, const MapFileContents& contents, MapFileLayer layer)
{
    // Replaces the whole list, so no storey of an earlier level survives when the new one has
    // fewer.
    layers.assign(static_cast<std::size_t>(contents.storeyCount), MapLayer{});
    for (int32_t storey = 0; storey < contents.storeyCount; ++storey)
        for (int32_t x = 0; x < MapLayer::kSize; ++x)
            for (int32_t y = 0; y < MapLayer::kSize; ++y)
                layers[static_cast<std::size_t>(storey)].cells[x][y] = contents.Get(layer, storey, x, y);
}

// A file cut short still builds, but its missing cells are empty: the level may lose its start
// or its objects without the game maker knowing why.
void LogEarlyEnd(const std::string& path, const MapFileContents& contents)
{
    static constexpr const char* kLayerNames[kMapFileLayerCount] = {"tile", "object", "object parameter",
                                                                    "custom-tile flag", "thing"};
    MapFileLayer layer = kTileLayer;
    int32_t storey = 0;
    if (!contents.EndsEarly(layer, storey))
        return;
    LogOnce("Map file \"" + EscapedForLog(path) + "\" ends early, in its " + kLayerNames[layer] + " layer (storey "
            + std::to_string(storey) + "): it holds " + std::to_string(contents.valuesInFile) + " of the "
            + std::to_string(contents.valuesPromised)
            + " cell values its header gives; the cells after that are empty\n");
}

// How the lines of a level that cannot start name its file: with the "Maps.dat" line that gave it.
std::string MapFileNamed(const Map& map, const std::string& path)
{
    std::string text = "Map file \"" + EscapedForLog(path) + "\"";
    if (map.mapInfo != nullptr && map.mapInfo->firstLine > 0)
        text += ", named in \"Maps.dat\" line " + std::to_string(map.mapInfo->firstLine) + ",";
    return text;
}

bool ReadMapContents(const std::string& path, MapFileContents& contents, std::string& problem)
{
    std::vector<uint8_t> bytes;
    if (!ReadDataFile(path, bytes)) {
        problem = "is missing or cannot be opened";
        return false;
    }
    // Caught ahead of the decoder, which would otherwise refuse it as shorter than its header.
    if (bytes.empty()) {
        problem = "is empty";
        return false;
    }
    std::string refusal;
    if (!ReadMapFileBytes(bytes, StoreIndex(), contents, refusal)) {
        problem = "refused: " + refusal;
        return false;
    }
    return true;
}

}  // namespace

std::string LevelMapFilePath(const MapInfo& level)
{
    return DataFolder + "Maps/" + level.mapFile;
}

bool MapFileBuilds(const std::string& path, std::string& problem)
{
    // Decoded in full and then dropped; only the verdict and the problem text reach the caller.
    MapFileContents contents;
    return ReadMapContents(path, contents, problem);
}

bool ReadMapLayers(Map& map, const std::string& path, MapFileContents& contents)
{
    std::string problem;
    if (!ReadMapContents(path, contents, problem)) {
        LogOnce(MapFileNamed(map, path) + " " + problem + "\n");
        return false;
    }
    LogEarlyEnd(path, contents);
    // The first write to the map. The count and the five lists change together, so each list has
    // exactly storeyCount entries.
    map.storeyCount = contents.storeyCount;
    Fill(map.tileLayers, contents, kTileLayer);
    Fill(map.objectLayers, contents, kObjectLayer);
    Fill(map.objectParamLayers, contents, kObjectParamLayer);
    Fill(map.customTileLayers, contents, kCustomTileLayer);
    Fill(map.thingLayers, contents, kThingLayer);
    return true;
}
