/*
 * Reads a configuration file into memory once, answers lookups by key from those lines, and fits a
 * window size to the display's modes. Both value readers go through FindValue, which splits the
 * lines afresh on each call and stops at the first match. A file that cannot be opened leaves no
 * lines, so every lookup then gives the caller's default.
 */
#include "core/config/config_file.h"

#include "core/text/log.h"
#include "core/text/text_lines.h"
#include "core/vars/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace {
// Both views point into the split line and are valid only while that line is kept unchanged.
struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// Key before the first "=" (cut at its first space), value after it; a line without "=" is both.
KeyValue SplitLine(std::string_view line)
{
    const size_t equals = line.find('=');
    std::string_view key = line.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? line : line.substr(equals + 1);
    // Only the key is trimmed: "width = 800" gives "width" and " 800". The number conversion skips
    // that leading space, but ReadConfigString hands it on.
    key = key.substr(0, key.find(' '));
    return {key, value};
}

std::optional<std::string_view> FindValue(const ConfigFile& file, std::string_view key)
{
    for (const std::string& line : file.lines) {
        const KeyValue pair = SplitLine(line);
        if (pair.key == key)
            return pair.value;
    }
    return std::nullopt;
}
}  // namespace

ConfigFile::ConfigFile(const std::string& filePath) : path(filePath)
{
    std::ifstream in(path, std::ios::binary);
    open = in.is_open();
    std::string line;
    while (open && ReadLine(in, line, LineSource::Disk))
        lines.push_back(line);
}

float ReadConfigFloat(const ConfigFile& file, std::string_view, std::string_view key, float fallback)
{
    const std::optional<std::string_view> value = FindValue(file, key);
    if (!value)
        return fallback;
    const std::string text(*value);
    // A successful strtof does not clear errno, so an old ERANGE would reject a good number.
    errno = 0;
    char* end = nullptr;
    const float number = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || errno == ERANGE || std::isnan(number)) {
        Log("[Config] " + EscapedForLog(file.path) + ": \"" + std::string(key) + "\" is \"" + EscapedForLog(text)
            + "\", not a number; keeping " + FloatToText(fallback, 6) + "\n");
        return fallback;
    }
    return number;
}

std::string ReadConfigString(const ConfigFile& file, std::string_view, std::string_view key,
                             const std::string& fallback)
{
    const std::optional<std::string_view> value = FindValue(file, key);
    return value ? std::string(*value) : fallback;
}

void SnapToDisplayMode(float& width, float& height, const DisplayFacts& display)
{
    const auto& modes = display.fullscreenModes;
    for (const sf::VideoMode& mode : modes)
        if (static_cast<float>(mode.width) == width && static_cast<float>(mode.height) == height)
            return;

    const sf::VideoMode* chosen = nullptr;
    const float aspect = width / height;
    for (const sf::VideoMode& mode : modes) {
        const float modeAspect = static_cast<float>(mode.width) / static_cast<float>(mode.height);
        // First match wins, not the nearest: for 1280x720 (1.778) a 1366x768 mode (1.779) fits,
        // while 1280x800 (1.6) is passed over.
        if (std::fabs(modeAspect - aspect) < 0.1f) {
            chosen = &mode;
            break;
        }
    }
    if (!chosen)
        chosen = modes.empty() ? &display.desktop : &modes.front();
    width = static_cast<float>(chosen->width);
    height = static_cast<float>(chosen->height);
}
