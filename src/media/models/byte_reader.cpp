/*
 * Decodes numbers, vectors and names from a block of memory while moving a position forward.
 * Checks compare against the bytes that remain, so the position gets no further than the block's
 * end.
 */
#include "media/models/byte_reader.h"

#include <bit>
#include <cstring>

bool ByteReader::Seek(std::int64_t offset)
{
    // An offset equal to the size is allowed and leaves nothing to read.
    if (offset < 0 || static_cast<std::uint64_t>(offset) > size_)
        return false;
    position_ = static_cast<std::size_t>(offset);
    return true;
}

// With 10 bytes left, 3 records of 4 bytes do not fit, as 10 / 3 gives 3.
bool ByteReader::Holds(std::int64_t count, std::int64_t recordSize) const
{
    if (count < 0 || recordSize < 0)
        return false;
    // Dividing keeps a huge count times a huge record (both from a damaged header) from overflowing.
    return count == 0 || static_cast<std::uint64_t>(recordSize) <= Remaining() / static_cast<std::uint64_t>(count);
}

bool ByteReader::Skip(std::size_t count)
{
    // Compared with what remains, since position_ + count could wrap round.
    if (count > Remaining())
        return false;
    position_ += count;
    return true;
}

bool ByteReader::ReadU8(std::uint8_t& value)
{
    if (Remaining() < 1)
        return false;
    value = data_[position_++];
    return true;
}

bool ByteReader::ReadI16(std::int16_t& value)
{
    return ReadInteger(value);
}

bool ByteReader::ReadI32(std::int32_t& value)
{
    return ReadInteger(value);
}

bool ByteReader::ReadF32(float& value)
{
    std::int32_t bits = 0;
    if (!ReadI32(bits))
        return false;
    // The bits are reinterpreted, not converted as a number.
    value = std::bit_cast<float>(bits);
    return true;
}

bool ByteReader::ReadVector(sf::Vector3f& value)
{
    return ReadF32(value.x) && ReadF32(value.y) && ReadF32(value.z);
}

bool ByteReader::ReadName(std::size_t width, std::string& value)
{
    if (Remaining() < width)
        return false;
    const char* start = reinterpret_cast<const char*>(data_ + position_);
    // A name filling its field has no zero byte, so the scan stops at the width; the position
    // moves past the whole field either way.
    value.assign(start, strnlen(start, width));
    position_ += width;
    return true;
}
