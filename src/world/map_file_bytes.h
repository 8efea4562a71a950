// A level's map file as bytes: little-endian 16-bit values, a header, then five layers (tile,
// object, object parameter, custom-tile flag, thing), each storey by storey, row by row, cell by
// cell. Turning the bytes into grids touches nothing else, so it can be tested and fuzzed alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

enum MapFileLayer : int32_t {
    kTileLayer,
    kObjectLayer,
    kObjectParamLayer,
    kCustomTileLayer,
    kThingLayer,
    kMapFileLayerCount,
};

// What the reader needs to know of the definitions.
struct MapFileTileIndex {
    const std::map<int32_t, uint32_t>* lineById = nullptr;  // first texture line of each tile ID
    std::size_t textureLineCount = 0;
    std::size_t customTileCount = 0;
};

struct MapFileContents {
    static constexpr int32_t kGridSize = 64;         // cells kept per row and per column
    static constexpr int32_t kOldLayoutMarker = 64;  // first value of the nine-storey layout
    static constexpr int32_t kOldLayoutStoreys = 9;
    static constexpr int32_t kMostStoreys = 256;  // five 16 KB grids each: 20 MB at most

    int32_t storeyCount = 0;
    int32_t width = 0;  // as the header says; only the first 64 columns and rows are kept
    int32_t height = 0;
    // Per layer, storeyCount grids of 64 x 64 values indexed [x][y]; tile values remapped.
    std::vector<int32_t> cells[kMapFileLayerCount];
    // Texture lines that tile values name (a value t names line t - 1), each once, in first-use order,
    // columns and rows past 64 included.
    std::vector<uint32_t> textureLinesUsed;
    // Positions in the custom tile list that custom-tile cells name, each once, in first-use order.
    std::vector<uint32_t> customTilesUsed;
    std::size_t valuesRead = 0;  // values taken from the bytes, never more than the file holds
    std::size_t valuesInFile = 0;    // the whole values after the header
    std::size_t valuesPromised = 0;  // what the header's five layers take

    // For a file that ends before its header's layers do: the layer and storey (from 0) where it
    // ends. False for a whole file.
    bool EndsEarly(MapFileLayer& layer, int32_t& storey) const;

    int32_t Get(MapFileLayer layer, int32_t storey, int32_t x, int32_t y) const;
};

// Fills contents from the bytes. Values past the end of a short file count as 0 and are not read.
// False, with the reason in refusal, for what cannot be built or held: a file shorter than its
// header, or a storey count of 0 or above kMostStoreys.
bool ReadMapFileBytes(std::span<const uint8_t> bytes, const MapFileTileIndex& index, MapFileContents& contents,
                      std::string& refusal);
