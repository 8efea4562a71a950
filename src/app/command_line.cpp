/*
 * Turns the program's arguments into option values in three independent scans, and reads level
 * numbers from text without overflowing.
 */
#include "app/command_line.h"

#include <cctype>
#include <cstdint>
#include <limits>

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "-data")
            continue;
        if (i + 1 < args.size())
            line.dataFolder = args[i + 1] + "/";
        else
            line.dataWithoutFolder = true;
        break;
    }
    for (const std::string& arg : args) {
        if (arg == "-console") {
            line.console = true;
            break;
        }
    }
    // The word after "-map" is not skipped, so "-map -map 3" stores "-map" and then "3" as level
    // texts.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "-map")
            continue;
        if (i + 1 < args.size())
            line.mapTexts.push_back(args[i + 1]);
        else
            ++line.mapsWithoutLevel;
    }
    return line;
}

std::optional<int> ParseLevelNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // One past the largest int is let through because the sign is applied later: 2147483648 is
        // valid only as -2147483648. Stopping here also keeps the value far from 64-bit overflow,
        // however many digits follow.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int>(value);
}
