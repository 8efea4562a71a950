#pragma once
// "Config.ini": the player's options as "key=value" lines under "[Video]", "[Audio]", "[Input]"
// and "[Game]". Keys are found by name anywhere in the file (the first matching line wins); the
// headers only serve a human reader. Settings::LoadSettings reads it, SaveSettings rewrites it.
#include "core/config/display_facts.h"

#include <string>
#include <string_view>
#include <vector>

class Settings;

inline constexpr const char* kConfigPath = "Config.ini";

// The lines of one configuration file, read once; lookups scan them from the first.
struct ConfigFile {
    std::string path;
    bool open = false;
    std::vector<std::string> lines;

    explicit ConfigFile(const std::string& path);
};

// The key's value converted as the standard conversion does (leading spaces skipped, trailing
// text ignored; "inf" accepted). A value that holds no number, a number beyond a float or "nan"
// logs one line naming the file, key and text, and gives the default. The section is accepted
// and not consulted.
float ReadConfigFloat(const ConfigFile& file, std::string_view section, std::string_view key, float fallback);

// The key's value text as it stands, or the default.
std::string ReadConfigString(const ConfigFile& file, std::string_view section, std::string_view key,
                             const std::string& fallback);

// Fits the window size to the display: a full-screen mode of exactly that size keeps it; else the
// first mode of nearly the same aspect ratio (within 0.1), else the first mode, else the desktop.
void SnapToDisplayMode(float& width, float& height, const DisplayFacts& display);

// Rewrites path (by default "Config.ini" in the working folder) from the settings, through
// ReplaceFile: a failure keeps the old file byte for byte and logs "Failed to write "<path>"",
// once until a write succeeds again.
void SaveSettings();
void SaveSettings(const Settings& settings, const std::string& path);
