#include "script/commands/command_numbers.h"

#include <cmath>

#include "core/math/saturating_int.h"
#include "script/script_engine.h"

namespace {
std::uint8_t LowByte(int32_t value)
{
    return static_cast<std::uint8_t>(static_cast<uint32_t>(value) & 0xFFu);
}
}  // namespace

std::uint8_t TruncatedByte(float value)
{
    return LowByte(SaturatingInt32(value));
}

std::uint8_t FlooredByte(float value)
{
    return LowByte(SaturatingInt32(std::floor(value)));
}

bool AllFinite(std::span<const float> values, const std::string& words)
{
    for (const float value : values)
        if (!std::isfinite(value)) {
            RefuseNumber(words);
            return false;
        }
    return true;
}

bool AllFinite(std::initializer_list<float> values, const std::string& words)
{
    return AllFinite(std::span<const float>(values.begin(), values.size()), words);
}

int32_t RefuseNumber(const std::string& words)
{
    ReportScriptError("Invalid number specified with '" + words + "' command");
    return 0;
}
