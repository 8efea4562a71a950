#include "definitions/common/word_numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

float WordToFloat(std::string_view word)
{
    const std::string text(word);
    return std::strtof(text.c_str(), nullptr);
}

int32_t WordToInt(std::string_view word)
{
    const std::string text(word);
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

uint8_t WordToColourByte(std::string_view word)
{
    const float value = WordToFloat(word);
    // Out-of-range and NaN floats have no integer; such a colour word reads as 0.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18f)
        return 0;
    return static_cast<uint8_t>(static_cast<long long>(value) & 0xFF);
}
