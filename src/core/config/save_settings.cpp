// SaveSettings: the options menu's "apply" rewrites "Config.ini" from the settings.
#include "core/config/config_file.h"
#include "core/config/config_keys.h"
#include "core/input/input_state.h"
#include "core/io/replace_file.h"
#include "core/settings/settings.h"
#include "core/text/log.h"

#include <cstring>
#include <sstream>

namespace {
bool lastWriteFailed = false;

void WriteEntry(std::ostream& out, const Settings& settings, const ConfigEntry& entry, const InputState& keys)
{
    out << entry.key << '=';
    switch (entry.rule) {
        case ConfigRule::MouseX:
        case ConfigRule::MouseY:
            // A locked vertical look (0) comes out as infinity, which reads back as 0.
            out << 1.0f / settings.*entry.number;
            break;
        case ConfigRule::WrittenAsDefault:
            out << static_cast<int>(entry.fallback);
            break;
        default:
            if (entry.kind == ConfigKind::Flag)
                out << (settings.*entry.flag ? 1 : 0);
            else if (entry.kind == ConfigKind::Whole)
                out << settings.*entry.whole;
            else if (entry.kind == ConfigKind::Number)
                out << settings.*entry.number;
            else
                out << keys.GetKeyName(settings.*entry.whole);
            break;
    }
    out << '\n';
}
}  // namespace

void SaveSettings(const Settings& settings, const std::string& path)
{
    std::ostringstream out;
    const InputState keys;
    for (const char* section : kConfigSections) {
        out << '[' << section << "]\n";
        for (const ConfigEntry& entry : ConfigEntries())
            if (std::strcmp(entry.section, section) == 0)
                WriteEntry(out, settings, entry, keys);
        if (std::strcmp(section, "Input") == 0)
            for (const auto& [script, keyName] : settings.scriptBindings)
                out << script << ".script=" << keyName << '\n';
        out << '\n';
    }
    // Through a temporary: a kill or a full disk mid-write keeps every old setting. "apply" writes
    // twice: a failing disk is told once, until a write gets through again.
    const bool written = ReplaceFile(path, out.str());
    if (!written && !lastWriteFailed)
        Log("Failed to write \"" + EscapedForLog(path) + "\"\n");
    lastWriteFailed = !written;
}

void SaveSettings()
{
    if (gSettings)
        SaveSettings(*gSettings, kConfigPath);
}
