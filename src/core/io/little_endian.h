#pragma once
// Fixed-width little-endian reads from binary streams, independent of the host's byte order.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <type_traits>

// The little-endian integer in the sizeof(T) bytes at bytes.
template <typename T>
T DecodeLittleEndian(const unsigned char* bytes)
{
    static_assert(std::is_integral_v<T>);
    std::make_unsigned_t<T> result = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        result |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(bytes[i]) << (8 * i));
    return static_cast<T>(result);
}

// Reads sizeof(T) bytes as a little-endian integer into value; false (value untouched) when
// the stream ends first.
template <typename T>
bool ReadLittleEndian(std::istream& in, T& value)
{
    unsigned char bytes[sizeof(T)];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof(T)))
        return false;
    value = DecodeLittleEndian<T>(bytes);
    return true;
}
