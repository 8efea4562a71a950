#pragma once
#include <string>

class Sound;
struct MapInfo;

// "None" leaves the handle as it is; otherwise DataFolder + "Sounds/" + name.
void LoadMapSound(Sound*& handle, const std::string& name);

// The per-level sounds and the step-spot voices of one level record.
void LoadMapSounds(MapInfo& level);
void LoadMapVoices(MapInfo& level);
