/*
 * Reads the file line by line into values that already hold their defaults, so a bad or absent
 * number simply leaves its target alone. LoadPlayerFile picks the source and targets,
 * ReadPlayerValues assigns lines to fields, and the helpers convert and log.
 */
#include "core/settings/player_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "core/text/text_lines.h"
#include "core/text/tokenize.h"

namespace {
void LogNotANumber(int line, const std::string& text)
{
    Log("Player.dat line " + std::to_string(line) + ": '" + EscapedForLog(text)
        + "' is not a number; the default is kept\n");
}

// Leading spaces are skipped and reading stops at the first character that is not part of
// the number, so a carriage return left at the line's end does no harm.
template <typename Convert>
auto ReadNumber(const std::string& text, int line, Convert convert) -> std::optional<decltype(convert("", nullptr))>
{
    const char* start = text.c_str();
    char* end = nullptr;
    // The conversion sets errno on a range error but does not reset it, so an old ERANGE would
    // reject a good number.
    errno = 0;
    auto value = convert(start, &end);
    if (end == start || errno == ERANGE) {
        LogNotANumber(line, text);
        return std::nullopt;
    }
    return value;
}

void ReadInteger(const std::string& text, int line, int32_t& target)
{
    auto value = ReadNumber(text, line, [](const char* s, char** e) { return std::strtoll(s, e, 10); });
    if (!value)
        return;
    // Converted in 64 bits first, so 3000000000 is caught here instead of wrapping in the cast.
    if (*value < INT32_MIN || *value > INT32_MAX) {
        LogNotANumber(line, text);
        return;
    }
    target = static_cast<int32_t>(*value);
}

void ReadFloat(const std::string& text, int line, float& target)
{
    if (auto value = ReadNumber(text, line, [](const char* s, char** e) { return std::strtof(s, e); }))
        target = *value;
}

}  // namespace

PlayerStartValuesRecord PlayerStartValues;

void ReadPlayerValues(std::istream& in, LineSource source, PlayerStartValuesRecord& values, PlayerHeights heights)
{
    std::string line;
    if (ReadLine(in, line, source))
        ReadInteger(line, 1, values.collisionRadius);
    if (ReadLine(in, line, source)) {
        ReadInteger(line, 2, values.movementSpeed);
        values.speedFactor = static_cast<float>(values.movementSpeed) * 0.0078125f;
    }
    if (!ReadLine(in, line, source))
        return;
    std::vector<std::string> words = Split(line);
    // The order here is the order of the words on the line; two words set only the speed
    // multiplier and the eye height.
    float* targets[] = {&values.speedMultiplier, &heights.eyeHeight, &heights.bobAmount, &heights.duckEyeHeight};
    for (size_t i = 0; i < words.size() && i < 4; ++i)
        ReadFloat(words[i], 3, *targets[i]);
}

void LoadPlayerFile()
{
    DataText file;
    if (!file.Open(DataFolder + "Player.dat")) {
        Log("Player.dat was not found; the player keeps the default values\n");
        return;
    }
    // PlayerHeights holds references, so the numbers land directly in the settings; gSettings has
    // to be set before this call.
    ReadPlayerValues(file.Stream(), file.Source(), PlayerStartValues,
                     PlayerHeights{gSettings->eyeHeight, gSettings->bobAmount, gSettings->duckEyeHeight});
}
