/*
 * Turns tile values into line indices and looks up a line's texture or mesh in the asset store,
 * with a bounds check before each access so that a bad line gives null.
 */
#include "world/storey_tile_lines.h"

#include "definitions/store/game_resources.h"
#include "media/mesh/mesh.h"

namespace {
bool HasLine(int32_t line)
{
    return gGameResources && line >= 0 && static_cast<std::size_t>(line) < gGameResources->tileTextures.size();
}
}  // namespace

int32_t TileLineOf(int32_t tileValue)
{
    if (tileValue <= 0 || !gGameResources || gGameResources->tileTextures.empty())
        return -1;
    const int32_t line = tileValue - 1;
    return HasLine(line) ? line : 0;
}

const sf::Texture* TileLineTexture(int32_t line)
{
    return HasLine(line) ? gGameResources->tileTextures[static_cast<std::size_t>(line)].get() : nullptr;
}

Mesh* TileLineMesh(int32_t line)
{
    // The mesh list is checked against its own size, as HasLine measures only the textures.
    if (!HasLine(line) || static_cast<std::size_t>(line) >= gGameResources->tileMeshes.size())
        return nullptr;
    return gGameResources->tileMeshes[static_cast<std::size_t>(line)].get();
}

int32_t FirstLineOfTexture(const sf::Texture* texture)
{
    if (!texture || !gGameResources)
        return -1;
    const auto& textures = gGameResources->tileTextures;
    for (std::size_t line = 0; line < textures.size(); ++line)
        if (textures[line].get() == texture)
            return static_cast<int32_t>(line);
    return -1;
}
