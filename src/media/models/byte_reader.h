#pragma once
// Bounded little-endian reads from a memory buffer: every read and seek is checked against the
// buffer's end, so a damaged model file can never make a reader step outside it.
#include <SFML/System/Vector3.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/io/little_endian.h"

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Size() const { return size_; }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return size_ - position_; }

    // False (position unchanged) when the offset lies outside the buffer.
    bool Seek(std::int64_t offset);
    // True when count records of recordSize bytes fit between the position and the end.
    bool Holds(std::int64_t count, std::int64_t recordSize) const;

    // Each read returns false (value untouched) when the buffer ends first.
    bool ReadU8(std::uint8_t& value);
    bool ReadI16(std::int16_t& value);
    bool ReadI32(std::int32_t& value);
    bool ReadF32(float& value);
    bool ReadVector(sf::Vector3f& value);
    // A fixed-width name field: the text up to its first zero byte.
    bool ReadName(std::size_t width, std::string& value);
    bool Skip(std::size_t count);

private:
    template <typename T>
    bool ReadInteger(T& value)
    {
        if (Remaining() < sizeof(T))
            return false;
        value = DecodeLittleEndian<T>(data_ + position_);
        position_ += sizeof(T);
        return true;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};
