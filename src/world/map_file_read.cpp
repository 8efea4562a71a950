#include "world/map_file_read.h"

#include <cstdint>
#include <vector>

#include "core/pack/data_files.h"
#include "core/text/log.h"
#include "definitions/store/game_resources.h"
#include "world/map.h"

namespace {

MapFileTileIndex StoreIndex()
{
    if (gGameResources == nullptr)
        return {};
    return {&gGameResources->tileIndexById, gGameResources->tileTexturePaths.size(),
            gGameResources->customTiles.size()};
}

void Fill(std::vector<MapLayer>& layers, const MapFileContents& contents, MapFileLayer layer)
{
    layers.assign(static_cast<std::size_t>(contents.storeyCount), MapLayer{});
    for (int32_t storey = 0; storey < contents.storeyCount; ++storey)
        for (int32_t x = 0; x < MapLayer::kSize; ++x)
            for (int32_t y = 0; y < MapLayer::kSize; ++y)
                layers[static_cast<std::size_t>(storey)].cells[x][y] = contents.Get(layer, storey, x, y);
}

}  // namespace

bool ReadMapLayers(Map& map, const std::string& path, MapFileContents& contents)
{
    std::vector<uint8_t> bytes;
    if (!ReadDataFile(path, bytes)) {
        Log("Map file \"" + path + "\" is missing or cannot be opened\n");
        return false;
    }
    if (bytes.empty()) {
        Log("Map file \"" + path + "\" is empty\n");
        return false;
    }
    std::string refusal;
    if (!ReadMapFileBytes(bytes, StoreIndex(), contents, refusal)) {
        Log("Map file \"" + path + "\" refused: " + refusal + "\n");
        return false;
    }
    map.storeyCount = contents.storeyCount;
    Fill(map.tileLayers, contents, kTileLayer);
    Fill(map.objectLayers, contents, kObjectLayer);
    Fill(map.objectParamLayers, contents, kObjectParamLayer);
    Fill(map.customTileLayers, contents, kCustomTileLayer);
    Fill(map.thingLayers, contents, kThingLayer);
    return true;
}
