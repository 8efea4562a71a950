// The baked lightmap kept in the working folder. A run from loose files writes it after every
// bake; a run from the data pack bakes nothing and draws the last one written, which fits when
// the level, its lights and the settings are the same. One file serves every level.
#pragma once

#include <memory>

class Texture;

// One name for the save and the load: on a case-sensitive file system two spellings would be two
// files, and a run from the pack would never find the bake.
inline constexpr const char* kLightmapCacheFile = "Temp.png";

// The cached lightmap as a level texture (repeated, no smoothing, mipmaps with "forcemipmaps");
// null when there is no such file or it does not decode.
std::unique_ptr<Texture> LoadLightmapCache();
