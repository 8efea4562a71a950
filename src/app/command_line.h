// The three command-line options: "-data" and a folder, "-console", "-map" and a level.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    std::optional<std::string> dataFolder;  // the first "-data" folder, with "/" appended
    bool dataWithoutFolder = false;         // "-data" was the last argument
    bool console = false;
    std::vector<std::string> mapTexts;  // every "-map" value, in order
    int mapsWithoutLevel = 0;           // "-map" given as the last argument
};

// The scan starts at the program path, so an option never needs a fixed position.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// A level number read like the standard text-to-integer conversion: leading spaces,
// an optional sign, digits, anything after them ignored. Nothing numeric (or out of the
// 32-bit range) gives no value.
std::optional<int> ParseLevelNumber(const std::string& text);
