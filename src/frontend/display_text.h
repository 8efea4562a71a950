#pragma once
// Texts of scripts and data files are UTF-8 bytes; the game's texts use only ASCII and the
// two-byte Russian Cyrillic letters, so those are all the decoder understands.
#include <SFML/System/String.hpp>

#include <string>

// The string drawn on screen: bytes 1 to 127 as they are; any other byte leads a pair whose
// second byte names a Cyrillic letter (0xD1 0x81 and 0xD1 0x91 being the two small letters that
// share a second byte with capitals), and a pair naming none is dropped, as is a lead byte at the
// very end. At most kDisplayTextLimit characters.
sf::String DecodeUtf8Text(const std::string& text);

inline constexpr std::size_t kDisplayTextLimit = 4095;
