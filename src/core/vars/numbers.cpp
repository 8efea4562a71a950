#include "core/vars/numbers.h"

#include "core/math/saturating_int.h"
#include "core/text/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string FloatToText(float value, int precision)
{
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

float TextToFloat(std::string_view text, bool* ok)
{
    const std::string copy(text);
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str() || errno == ERANGE) {
        if (ok)
            *ok = false;
        Log("[Script/FSM Error] Failed to convert '" + EscapedForLog(copy) + "' to a number\n");
        return 0.0f;
    }
    if (ok)
        *ok = true;
    return value;
}

int TextToInt(std::string_view text, bool* ok)
{
    // Rounded down first, so the truncation that follows keeps the whole number as it is.
    return SaturatingInt32(std::floor(TextToFloat(text, ok)));
}
