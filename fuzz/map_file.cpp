// Damaged level map files: the byte reader must refuse or read them within their length, and
// never name a texture line or a custom tile that does not exist.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <string>

#include "world/map_file_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::map<std::int32_t, std::uint32_t> lineById{{1, 0}, {2, 1}, {-1, 2}, {7, 3}};
    const MapFileTileIndex index{&lineById, 4, 3};
    MapFileContents contents;
    std::string refusal;
    if (!ReadMapFileBytes(std::span<const std::uint8_t>(data, size), index, contents, refusal)) {
        if (refusal.empty())
            std::abort();
        return 0;
    }
    if (contents.storeyCount < 1 || contents.storeyCount > MapFileContents::kMostStoreys)
        std::abort();
    if (contents.valuesRead > size / 2)
        std::abort();
    for (std::uint32_t line : contents.textureLinesUsed)
        if (line >= index.textureLineCount)
            std::abort();
    for (std::uint32_t tile : contents.customTilesUsed)
        if (tile >= index.customTileCount)
            std::abort();
    for (const auto& layer : contents.cells)
        if (layer.size() != static_cast<std::size_t>(contents.storeyCount) * 64 * 64)
            std::abort();
    return 0;
}
