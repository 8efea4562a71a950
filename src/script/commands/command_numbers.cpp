/*
 * Turns floats into colour bytes and refuses numbers that are not finite. The byte helpers first
 * hold the value within 32 bits and then keep its low byte; the finite checks report through
 * RefuseNumber and stop at the first bad value, so one command gives one error.
 */
#include "script/commands/command_numbers.h"

#include <cmath>
#include <cstdlib>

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
    // Differs from the truncating form below zero: -0.5 floors to -1 and gives 255, not 0.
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

bool AllFiniteWords(std::initializer_list<std::string> words, const std::string& command)
{
    for (const std::string& word : words) {
        char* end = nullptr;
        // Quietly: TextToFloat would log a word that is a place ("left") as no number.
        const float number = std::strtof(word.c_str(), &end);
        // An unmoved end pointer means the word holds no number and passes; "nan" or "1e99" reads
        // as a number that is not finite and is refused.
        if (end != word.c_str() && !std::isfinite(number)) {
            RefuseNumber(command);
            return false;
        }
    }
    return true;
}

int32_t RefuseNumber(const std::string& words)
{
    ReportScriptError("Invalid number specified with '" + words + "' command");
    return 0;
}
