#pragma once
// The number forms of a saved game, written and read in one place. Every field of the file uses
// one of them; the readers refuse a field that holds no number, so that the load can refuse the
// whole file before it changes anything.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Ten decimals, trailing zeros and a trailing point removed: 2.5, 100, -1.
std::string SaveNumber(float value);
// The stream's default float output: at most six significant digits (0.333333, 2.5e+06, 384).
std::string SaveStreamFloat(float value);
std::string SaveFlag(bool value);
std::string SaveInteger(int64_t value);
std::string SaveUnsigned(uint64_t value);

// Base 10 after leading spaces and a sign, up to the first other character ("12.75" gives 12);
// none without a digit or beyond 64 bits.
std::optional<int64_t> ReadSaveInteger(std::string_view text);
// Automatic base ("0x" hexadecimal, a leading "0" octal) as the object-number line is read;
// none without a digit or beyond 64 bits.
std::optional<uint64_t> ReadSaveUnsigned(std::string_view text);
// Decimal or exponent notation up to the first other character; none without a number, for nan
// and beyond a float's range. A value too small for a float reads as the denormal or 0 it rounds to.
std::optional<float> ReadSaveFloat(std::string_view text);
