// What the storey mesh builder reads of the asset store's tile-texture lines for a cell's tile value.
#pragma once

#include <cstdint>

namespace sf {
class Texture;
}
class Mesh;

// The line a tile value names: the value minus 1, or line 0 when that is past the last line; -1 for
// a value of 0 or below, or when "Textures.dat" gave no lines.
int32_t TileLineOf(int32_t tileValue);

// The line's texture and definition mesh; null when the line has none or does not exist.
const sf::Texture* TileLineTexture(int32_t line);
Mesh* TileLineMesh(int32_t line);

// The first line holding the texture; -1 for none or a texture of no line.
int32_t FirstLineOfTexture(const sf::Texture* texture);
