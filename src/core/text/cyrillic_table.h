#pragma once
// Two-byte UTF-8 Cyrillic letters for the front end's text decoder.
#include <cstdint>
#include <map>

// Second byte of the sequence (read as a signed byte, widened) to the UTF-16 code unit.
// Holds the meaning under first byte 0xD0 where two letters share a second byte: the decoder
// handles 0xD1 0x81 (U+0441) and 0xD1 0x91 (U+0451) itself before looking up.
extern const std::map<std::int32_t, std::uint16_t> Utf8CyrillicTable;
