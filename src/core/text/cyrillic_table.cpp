/*
 * Builds the Cyrillic lookup map once, during static initialisation, from runs of consecutive code
 * points.
 */
#include "core/text/cyrillic_table.h"

namespace {

std::int32_t SignedByte(int byte)
{
    // Keys are negative: 0x90 becomes -112.
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(byte));
}

std::map<std::int32_t, std::uint16_t> BuildTable()
{
    std::map<std::int32_t, std::uint16_t> table;
    // Covers U+0410 to U+043F.
    for (int b = 0x90; b <= 0xBF; ++b)
        table[SignedByte(b)] = static_cast<std::uint16_t>(0x0410 + (b - 0x90));
    table[SignedByte(0x80)] = 0x0440;
    // Covers U+0442 to U+044F; 0x80 and 0x81 are set separately.
    for (int b = 0x82; b <= 0x8F; ++b)
        table[SignedByte(b)] = static_cast<std::uint16_t>(0x0442 + (b - 0x82));
    table[SignedByte(0x81)] = 0x0401;
    return table;
}

}  // namespace

const std::map<std::int32_t, std::uint16_t> Utf8CyrillicTable = BuildTable();
