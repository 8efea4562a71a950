/*
 * Keeps all cells in one flat array in file order, so writing the file means a header and then the
 * array as it stands. Set changes single cells, and cells never set are written as 0.
 */
#include "support/map_file_writer.h"

namespace {

// Low byte first: 0x1234 becomes 0x34, 0x12.
void Append(std::vector<std::uint8_t>& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

MapFileWriter::MapFileWriter(int storeys, int width, int height) : MapFileWriter(false, storeys, width, height) {}

MapFileWriter::MapFileWriter(bool oldLayout, int storeys, int width, int height)
    : oldLayout_(oldLayout),
      storeys_(storeys),
      width_(width),
      height_(height),
      values_(static_cast<std::size_t>(5) * storeys * width * height, 0)
{
}

MapFileWriter MapFileWriter::OldLayout(int height)
{
    return MapFileWriter(true, 9, 64, height);
}

MapFileWriter& MapFileWriter::Set(int layer, int storey, int x, int y, std::uint16_t value)
{
    // Without this check an x equal to the width would land in the next row's first cell.
    if (layer < 0 || layer >= 5 || storey < 0 || storey >= storeys_ || x < 0 || x >= width_ || y < 0 || y >= height_)
        return *this;
    // With 2 storeys, width 4 and height 3, layer 1, storey 0, x 2, y 1 gives ((1 * 2 + 0) * 3 +
    // 1) * 4 + 2 = 30.
    values_[((static_cast<std::size_t>(layer) * storeys_ + storey) * height_ + y) * width_ + x] = value;
    return *this;
}

std::vector<std::uint8_t> MapFileWriter::Bytes() const
{
    std::vector<std::uint8_t> bytes;
    // Four 16-bit values is the longer header; the old layout uses only two of them.
    bytes.reserve(8 + 2 * values_.size());
    // The old header has no room for a storey count or width, which is why OldLayout fixes them at
    // 9 and 64.
    if (oldLayout_) {
        Append(bytes, 64);
    } else {
        Append(bytes, 1);
        Append(bytes, static_cast<std::uint16_t>(storeys_));
        Append(bytes, static_cast<std::uint16_t>(width_));
    }
    Append(bytes, static_cast<std::uint16_t>(height_));
    for (std::uint16_t value : values_)
        Append(bytes, value);
    return bytes;
}

std::string MapFileWriter::Text() const
{
    const std::vector<std::uint8_t> bytes = Bytes();
    return std::string(bytes.begin(), bytes.end());
}
