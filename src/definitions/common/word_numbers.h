#pragma once
// Numbers of the definition files, read from the leading text of a word the way the C
// conversions do (leading spaces, sign, digits, for floats also a point and an exponent).
// A word that holds no number gives 0 and a whole number beyond 32 bits is clamped, so a
// damaged file never stops start-up.
#include <cstdint>
#include <string_view>

float WordToFloat(std::string_view word);
int32_t WordToInt(std::string_view word);
// The low eight bits of a float truncated to an integer, as the colour lines take them.
uint8_t WordToColourByte(std::string_view word);
