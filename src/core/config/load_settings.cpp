// Settings::LoadSettings: "Config.ini" into the settings record.
#include "core/config/config_file.h"
#include "core/config/config_keys.h"
#include "core/input/input_state.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "core/vars/numbers.h"

#include <algorithm>
#include <cmath>

namespace {
// Truncated toward zero; a value no 32-bit integer holds keeps the default.
int WholeValue(const ConfigFile& file, const ConfigEntry& entry, float value)
{
    const float truncated = std::trunc(value);
    // Casting a float outside the int range is undefined, hence the test first. The upper bound
    // uses >= because 2147483647 has no exact float and rounds up to 2147483648. An accepted "inf"
    // is caught here too.
    if (!std::isfinite(truncated) || truncated < -2147483648.0f || truncated >= 2147483648.0f) {
        Log("[Config] " + EscapedForLog(file.path) + ": \"" + entry.key + "\" is " + FloatToText(value, 6)
            + ", not a whole number; keeping " + FloatToText(entry.fallback, 6) + "\n");
        return static_cast<int>(entry.fallback);
    }
    return static_cast<int>(truncated);
}

float Reciprocal(float value)
{
    // The floor of 0.1 keeps zero and negative values from dividing by zero or flipping the sign:
    // 6 gives about 0.167, while 0 and -5 both give 10, the largest result.
    return 1.0f / std::max(value, 0.1f);
}

// Key rows leave before any number is parsed. For the rest, a special rule decides alone and
// returns; only the remaining rows reach the choice by kind, which relies on the matching field
// pointer being set.
void ReadEntry(Settings& settings, const ConfigFile& file, const ConfigEntry& entry, const InputState& keys)
{
    if (entry.kind == ConfigKind::Key) {
        settings.*entry.whole = keys.GetKeyCode(ReadConfigString(file, entry.section, entry.key, entry.fallbackKey));
        return;
    }
    const float value = ReadConfigFloat(file, entry.section, entry.key, entry.fallback);
    switch (entry.rule) {
        case ConfigRule::LightmapSize:
            // Clamping before the cast makes the cast valid for any value read, even "inf": 100
            // and "inf" give 64, 4.9 gives 4.
            settings.*entry.whole = static_cast<int>(std::clamp(value, 4.0f, 64.0f));
            return;
        case ConfigRule::LightingQuality:
            // A number too large for an int becomes the default 3, not the upper limit 5; a plain
            // 9 does become 5, and 2.9 becomes 2.
            settings.*entry.whole = std::clamp(WholeValue(file, entry, value), 0, 5);
            return;
        case ConfigRule::MouseX:
            settings.*entry.number = Reciprocal(value);
            return;
        case ConfigRule::MouseY:
            // Without the test, 0 would be raised to 0.1 and give the strongest factor, 10,
            // instead of none. A saved 0 is written as infinity, and 1 / infinity brings it back
            // to 0.
            settings.*entry.number = value == 0.0f ? 0.0f : Reciprocal(value);
            return;
        default:
            break;
    }
    if (entry.kind == ConfigKind::Flag)
        settings.*entry.flag = value != 0.0f;
    else if (entry.kind == ConfigKind::Whole)
        settings.*entry.whole = WholeValue(file, entry, value);
    else
        settings.*entry.number = value;
}

bool IsKnownKey(std::string_view key)
{
    for (const ConfigEntry& entry : ConfigEntries())
        if (key == entry.key)
            return true;
    return key.ends_with(".script");
}

// Lines that are no setting (a damaged or foreign file) are ignored, each with a log line; a
// file of random bytes would give one for every line, so only the first few are listed.
void ReportUnknownLines(const ConfigFile& file)
{
    constexpr int kListed = 20;
    int listed = 0;
    int unlisted = 0;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const std::string& line = file.lines[i];
        // The test for an empty line must come first, as front() needs at least one character.
        if (line.empty() || line.front() == '[' || line.front() == ';' || line.starts_with("//"))
            continue;
        const size_t equals = line.find('=');
        std::string key = line.substr(0, equals);
        key = key.substr(0, key.find(' '));
        if (equals != std::string::npos && IsKnownKey(key))
            continue;
        // Counting goes on past the limit so that the closing line can give the rest: 50 bad lines
        // log 20 entries and then "30 more".
        if (listed == kListed) {
            ++unlisted;
            continue;
        }
        ++listed;
        Log("[Config] " + EscapedForLog(file.path) + " line " + std::to_string(i + 1) + ": \"" + EscapedForLog(line)
            + "\" is no setting; ignored\n");
    }
    if (unlisted > 0)
        Log("[Config] " + EscapedForLog(file.path) + ": " + std::to_string(unlisted)
            + " more lines that are no setting\n");
}

// "<name>.script=<key name>" lines; a later line for the same script replaces an earlier one.
void ReadScriptBindings(Settings& settings, const ConfigFile& file)
{
    static constexpr std::string_view suffix = ".script";
    for (const std::string& line : file.lines) {
        const size_t equals = line.find('=');
        std::string key = line.substr(0, equals);
        key = key.substr(0, key.find(' '));
        if (key.size() < suffix.size() || !key.ends_with(suffix))
            continue;
        const std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
        // "gun.script=g" stores "g" under "gun". The value stays a key name here, not a key code,
        // and SaveSettings writes it back as text.
        settings.scriptBindings[key.substr(0, key.find(suffix))] = value;
    }
}
}  // namespace

void Settings::LoadSettings(const std::string& path)
{
    const ConfigFile file(path);
    // The renderer's input state does not exist yet; a private one knows the key names.
    const InputState keys;
    // This runs even when the file could not be opened: with no lines to search, each field gets
    // its table default.
    for (const ConfigEntry& entry : ConfigEntries())
        ReadEntry(*this, file, entry, keys);
    // Waits until the loop has filled both fields, so the outcome does not depend on their order
    // in the table.
    if (perpixellighting)
        subdivision = 0;
    if (file.open) {
        ReadScriptBindings(*this, file);
        ReportUnknownLines(file);
    }

    const DisplayFacts display = QueryDisplayFacts();
    if (display.reachable)
        SnapToDisplayMode(width, height, display);
    // Must follow the snapping, so that the scale fits the final window size: 1920x1080 gives 1.5
    // both ways.
    uiScaleX = width / 1280.0f;
    uiScaleY = height / 720.0f;

    // Comes last to override what the file asked for. The changed values stay in the settings, so
    // saving them writes these options as off.
    if (!display.shadersAvailable) {
        perpixellighting = false;
        posteffects = false;
        staticshadows = false;
        shadowstype = 0;
    }
}
