// The tile textures a level uses, loaded into the asset store's per-level slots when it is read.
#pragma once

#include <cstdint>
#include <vector>

// Loads each named texture line that has a picture and no texture yet, then every animation frame
// of its mesh that has none; loaded textures repeat. Main thread, GL context current.
void LoadLevelTileTextures(const std::vector<uint32_t>& lines);

// Each line with a texture is see-through when a pixel of it is less than opaque; lines without a
// texture keep their flag. Sight lines pass through see-through tiles.
void UpdateTileSeeThrough();
