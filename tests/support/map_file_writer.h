#pragma once
// Builds level map files for tests: a header and five layers of little-endian 16-bit values
// (tile, object, object parameter, custom-tile flag, thing), storey by storey, row by row.
#include <cstdint>
#include <string>
#include <vector>

class MapFileWriter {
public:
    // The layout with its own storey count and width; its first value is 1.
    MapFileWriter(int storeys, int width, int height);
    // The nine-storey layout of width 64, marked by a first value of 64.
    static MapFileWriter OldLayout(int height);

    // layer 0 to 4 in file order; cells outside the file are ignored.
    MapFileWriter& Set(int layer, int storey, int x, int y, std::uint16_t value);

    std::vector<std::uint8_t> Bytes() const;
    std::string Text() const;  // the same bytes, for WriteFileBytes and PackWriter

private:
    MapFileWriter(bool oldLayout, int storeys, int width, int height);

    bool oldLayout_;
    int storeys_;
    int width_;
    int height_;
    std::vector<std::uint16_t> values_;  // the five layers in file order
};
