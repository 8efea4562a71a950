// What a level holds of the shared asset store: released at every level change, then the new
// level's voices and sounds loaded.
#pragma once

struct MapInfo;

// Enemy and decoration assets, tile textures, every level's voices and sounds, models.
void ReleaseLevelAssets();
void LoadLevelSounds(MapInfo& level);
