#include "core/vars/numbers.h"

#include "core/math/saturating_int.h"
#include "core/text/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

namespace {
// Script counters and most stored numbers are whole: their text is the integer's, which the
// fixed-point printing below would give too, far more slowly.
bool IsSmallWhole(float value)
{
    return std::fabs(value) < 1e15f && value == std::trunc(value);
}

NumberErrorFollower numberErrorFollower = nullptr;
}  // namespace

bool ReadPlainWhole(std::string_view text, float& value)
{
    const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == first || text.size() - first > 9)
        return false;
    int64_t whole = 0;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        whole = whole * 10 + (text[i] - '0');
    }
    value = first ? -static_cast<float>(whole) : static_cast<float>(whole);
    return true;
}

void SetNumberErrorFollower(NumberErrorFollower follower)
{
    numberErrorFollower = follower;
}

std::string FloatToText(float value, int precision)
{
    if (IsSmallWhole(value)) {
        const int64_t whole = static_cast<int64_t>(value);
        return whole == 0 && std::signbit(value) ? "-0" : std::to_string(whole);
    }
    // 64 bytes hold every float with up to twenty decimals.
    char buffer[64];
    const int decimals = std::clamp(precision, 0, 20);
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    std::string text(buffer, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
    // Only a fraction loses its zeros: a whole number written without decimals keeps them.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

bool ReadNumberText(std::string_view text, float& value)
{
    if (ReadPlainWhole(text, value))
        return true;
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    value = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str() || errno == ERANGE) {
        value = 0.0f;
        return false;
    }
    return true;
}

float TextToFloat(std::string_view text, bool* ok)
{
    float value = 0.0f;
    const bool read = ReadNumberText(text, value);
    if (ok)
        *ok = read;
    if (!read) {
        Log("[Script/FSM Error] Failed to convert '" + EscapedForLog(text) + "' to a number\n");
        if (numberErrorFollower)
            numberErrorFollower(text);
    }
    return value;
}

int TextToInt(std::string_view text, bool* ok)
{
    // Rounded down first, so the truncation that follows keeps the whole number as it is.
    return SaturatingInt32(std::floor(TextToFloat(text, ok)));
}
