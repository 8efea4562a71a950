#pragma once
// The keys of "Config.ini" in the order the writer puts them, with their defaults and fields.
#include "core/settings/settings.h"

#include <span>

enum class ConfigKind { Flag, Whole, Number, Key };

// How a key departs from plain reading and writing.
enum class ConfigRule {
    Plain,
    LightmapSize,      // clamped to 4..64, then truncated
    LightingQuality,   // truncated, then clamped to 0..5
    MouseX,            // the field holds 1 / max(value, 0.1); written as 1 / field
    MouseY,            // as MouseX, but exactly 0 stays 0 (the view stays level)
    WrittenAsDefault,  // read into the field, but always written as its default
};

struct ConfigEntry {
    const char* key;
    const char* section;
    ConfigKind kind;
    float fallback = 0.0f;         // Flag, Whole, Number
    const char* fallbackKey = "";  // Key
    bool Settings::*flag = nullptr;
    int Settings::*whole = nullptr;  // Whole and Key
    float Settings::*number = nullptr;
    ConfigRule rule = ConfigRule::Plain;
};

// Every key but the "<script>.script" bindings, section by section in writing order.
std::span<const ConfigEntry> ConfigEntries();

inline constexpr const char* kConfigSections[] = {"Video", "Audio", "Input", "Game"};
