/*
 * Turns the bytes of a map file into 64 x 64 grids, one per layer and storey. ReadMapFileBytes
 * decodes the header, refuses storey counts it cannot hold, zeroes the grids and hands over to
 * LayerReader, which takes its values from a ValueStream. The custom-tile flags must be in their
 * grid before the thing layer is read, because they decide which thing values name custom tiles.
 * EndsEarly works afterwards from the counts left in the contents.
 */
#include "world/map_file_bytes.h"

#include <algorithm>

#include "core/io/little_endian.h"

namespace {

constexpr int32_t kGrid = MapFileContents::kGridSize;
constexpr std::size_t kCellsPerStorey = static_cast<std::size_t>(kGrid) * kGrid;

std::size_t CellIndex(int32_t storey, int32_t x, int32_t y)
{
    // Within a storey x picks the run of 64 and y the cell in it: storey 1, x 2, y 3 gives 4096 +
    // 128 + 3 = 4227. The file runs the other way, row by row, so a file position cannot serve as
    // an index here.
    return static_cast<std::size_t>(storey) * kCellsPerStorey + static_cast<std::size_t>(x) * kGrid + y;
}

// The values after the header; positions past the end are never asked for.
class ValueStream {
public:
    // The header must fit in the bytes, or the subtraction wraps; ReadMapFileBytes checks that
    // first. Halving drops an odd last byte: 13 bytes after an 8-byte header leave 2 values.
    ValueStream(std::span<const uint8_t> bytes, std::size_t headerBytes)
        : data_(bytes.data() + headerBytes), count_((bytes.size() - headerBytes) / 2)
    {
    }

    std::size_t Count() const { return count_; }
    int32_t At(std::size_t position) const { return DecodeLittleEndian<uint16_t>(data_ + 2 * position); }

private:
    const uint8_t* data_;
    std::size_t count_;
};

// The flags spare a search of the list for duplicates. The position must be below the size of
// seen, which both callers check beforehand.
void NoteOnce(std::vector<uint32_t>& order, std::vector<bool>& seen, uint32_t position)
{
    if (seen[position])
        return;
    seen[position] = true;
    order.push_back(position);
}

class LayerReader {
public:
    LayerReader(const ValueStream& values, const MapFileTileIndex& index, MapFileContents& contents)
        : values_(values),
          index_(index),
          contents_(contents),
          textureSeen_(index.textureLineCount),
          customSeen_(index.customTileCount)
    {
        // Widened before multiplying, since a width and height of up to 65535 each would overflow
        // 32 bits.
        storeyValues_ = static_cast<std::size_t>(contents.width) * static_cast<std::size_t>(contents.height);
        layerValues_ = storeyValues_ * static_cast<std::size_t>(contents.storeyCount);
    }

    void ReadAll()
    {
        // A width or height of 0 would make ReadTileLayer divide by zero. The grids then stay all
        // zero and the file still counts as read.
        if (storeyValues_ == 0)
            return;
        ReadTileLayer();
        for (int32_t layer = kObjectLayer; layer < kMapFileLayerCount; ++layer)
            ReadKeptCells(static_cast<MapFileLayer>(layer));
    }

private:
    std::size_t Position(int32_t layer, int32_t storey, int32_t x, int32_t y) const
    {
        // With 100 columns, 50 rows and 2 storeys, layer 1, storey 1, x 3, y 2 lies at 10000 +
        // 5000 + 200 + 3 = 15203.
        return static_cast<std::size_t>(layer) * layerValues_ + static_cast<std::size_t>(storey) * storeyValues_
               + static_cast<std::size_t>(y) * static_cast<std::size_t>(contents_.width) + static_cast<std::size_t>(x);
    }

    int32_t Remap(int32_t value) const
    {
        // 0 is no tile; its key -1 also names the placeholder lines.
        if (value <= 0 || index_.lineById == nullptr)
            return value;
        const auto found = index_.lineById->find(value - 1);
        return found == index_.lineById->end() ? value : static_cast<int32_t>(found->second) + 1;
    }

    // Every cell, since tiles past the kept grid still have their textures loaded.
    void ReadTileLayer()
    {
        // Stops at the end of the layer or of a short file, whichever comes first; cells not
        // reached keep their 0.
        const std::size_t end = std::min(values_.Count(), layerValues_);
        std::vector<int32_t>& cells = contents_.cells[kTileLayer];
        for (std::size_t position = 0; position < end; ++position) {
            const int32_t value = Remap(values_.At(position));
            ++contents_.valuesRead;
            // Undoes the file order: with 100 columns and 50 rows, position 5203 is storey 1,
            // remainder 203, so x 3 and y 2.
            const std::size_t inStorey = position % storeyValues_;
            const auto storey = static_cast<int32_t>(position / storeyValues_);
            const auto x = static_cast<int32_t>(inStorey % static_cast<std::size_t>(contents_.width));
            const auto y = static_cast<int32_t>(inStorey / static_cast<std::size_t>(contents_.width));
            if (x < kGrid && y < kGrid)
                cells[CellIndex(storey, x, y)] = value;
            if (value > 0 && static_cast<std::size_t>(value - 1) < index_.textureLineCount)
                NoteOnce(contents_.textureLinesUsed, textureSeen_, static_cast<uint32_t>(value - 1));
        }
    }

    // Only the kept cells: the others are dropped unread. Stops at the end of the bytes.
    void ReadKeptCells(MapFileLayer layer)
    {
        const int32_t keptWidth = std::min(contents_.width, kGrid);
        const int32_t keptHeight = std::min(contents_.height, kGrid);
        for (int32_t storey = 0; storey < contents_.storeyCount; ++storey) {
            for (int32_t y = 0; y < keptHeight; ++y) {
                for (int32_t x = 0; x < keptWidth; ++x) {
                    const std::size_t position = Position(layer, storey, x, y);
                    // Positions only grow in this loop order, so once one is past the end all
                    // later ones are too.
                    if (position >= values_.Count())
                        return;
                    const int32_t value = values_.At(position);
                    ++contents_.valuesRead;
                    contents_.cells[layer][CellIndex(storey, x, y)] = value;
                    if (layer == kThingLayer)
                        NoteCustomTile(storey, x, y, value);
                }
            }
        }
    }

    // Any non-zero flag marks a custom-tile cell, as the level build and the storey meshes take it.
    void NoteCustomTile(int32_t storey, int32_t x, int32_t y, int32_t value)
    {
        if (contents_.cells[kCustomTileLayer][CellIndex(storey, x, y)] == 0)
            return;
        // Thing values count from 1, so one equal to the tile count is still valid and names the
        // last tile.
        if (value > 0 && static_cast<std::size_t>(value) <= index_.customTileCount)
            NoteOnce(contents_.customTilesUsed, customSeen_, static_cast<uint32_t>(value - 1));
    }

    const ValueStream& values_;
    const MapFileTileIndex& index_;
    MapFileContents& contents_;
    std::vector<bool> textureSeen_;
    std::vector<bool> customSeen_;
    std::size_t storeyValues_ = 0;
    std::size_t layerValues_ = 0;
};

}  // namespace

int32_t MapFileContents::Get(MapFileLayer layer, int32_t storey, int32_t x, int32_t y) const
{
    // Outside the storeys or the kept grid the answer is 0, the same as an empty cell.
    if (storey < 0 || storey >= storeyCount || x < 0 || x >= kGrid || y < 0 || y >= kGrid)
        return 0;
    return cells[layer][CellIndex(storey, x, y)];
}

bool ReadMapFileBytes(std::span<const uint8_t> bytes, const MapFileTileIndex& index, MapFileContents& contents,
                      std::string& refusal)
{
    contents = MapFileContents{};
    auto value = [&](std::size_t position) { return DecodeLittleEndian<uint16_t>(bytes.data() + 2 * position); };
    // A first value of 64 selects the 4-byte header, which gives only the height; any other first
    // value is skipped and the next three are storeys, width and height. The size test comes first
    // so that value(0) has two bytes to read.
    const bool oldLayout = bytes.size() >= 2 && value(0) == MapFileContents::kOldLayoutMarker;
    const std::size_t headerBytes = oldLayout ? 4 : 8;
    if (bytes.size() < headerBytes) {
        refusal = "it is shorter than its header (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    if (oldLayout) {
        contents.storeyCount = MapFileContents::kOldLayoutStoreys;
        contents.width = kGrid;
        contents.height = value(1);
    } else {
        contents.storeyCount = value(1);
        contents.width = value(2);
        contents.height = value(3);
    }
    if (contents.storeyCount == 0) {
        refusal = "it has no storeys";
        return false;
    }
    // Must stay ahead of the allocation below, whose size depends on the storey count alone. Width
    // and height need no limit, as the grids are fixed and reading stops with the bytes.
    if (contents.storeyCount > MapFileContents::kMostStoreys) {
        refusal = "it has " + std::to_string(contents.storeyCount) + " storeys, more than "
                  + std::to_string(MapFileContents::kMostStoreys);
        return false;
    }
    for (std::vector<int32_t>& layer : contents.cells)
        layer.assign(static_cast<std::size_t>(contents.storeyCount) * kCellsPerStorey, 0);

    const ValueStream values(bytes, headerBytes);
    contents.valuesInFile = values.Count();
    contents.valuesPromised = static_cast<std::size_t>(kMapFileLayerCount) * static_cast<std::size_t>(contents.width)
                              * static_cast<std::size_t>(contents.height)
                              * static_cast<std::size_t>(contents.storeyCount);
    LayerReader(values, index, contents).ReadAll();
    return true;
}

bool MapFileContents::EndsEarly(MapFileLayer& layer, int32_t& storey) const
{
    // Also guards the divisions below: fewer values than promised means the promise is not 0, so
    // no factor of it is. The two outputs stay untouched on false.
    if (valuesInFile >= valuesPromised)
        return false;
    const std::size_t storeyValues = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t layerValues = storeyValues * static_cast<std::size_t>(storeyCount);
    // With 5000 values a storey and 2 storeys, a file of 27000 values ends in layer 27000 / 10000
    // = 2, and the remaining 7000 / 5000 gives storey 1.
    layer = static_cast<MapFileLayer>(valuesInFile / layerValues);
    storey = static_cast<int32_t>(valuesInFile % layerValues / storeyValues);
    return true;
}
