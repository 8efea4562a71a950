/*
 * Fills the store's tile texture slots for the lines a level names and works out which textures
 * can be seen through. Both steps do nothing without a store. UpdateTileSeeThrough looks only at
 * textures already in their slots, so it has to run after loading to take in new ones.
 */
#include "world/level_tile_textures.h"

#include <SFML/Graphics/Image.hpp>

#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "media/assets/loaders.h"
#include "media/mesh/mesh.h"

namespace {

void LoadLine(GameResources& store, uint32_t line)
{
    // The two lists are indexed by the same line but may differ in length, so both are checked.
    if (line >= store.tileTextures.size() || line >= store.tileTexturePaths.size())
        return;
    // A filled slot is kept, so lines and frames named twice load once.
    if (store.tileTextures[line] || store.tileTexturePaths[line].empty())
        return;
    const bool smoothing = gSettings != nullptr && gSettings->textureinterpolation;
    store.tileTextures[line] = LoadTexture(store.tileTexturePaths[line], {.noMipmaps = false, .smoothing = smoothing});
    if (store.tileTextures[line])
        store.tileTextures[line]->setRepeated(true);
}

// Pixels are four bytes with alpha last, at 4 * i + 3. The first alpha below 255 ends the search;
// an empty image gives false.
bool HasSeeThroughPixel(const sf::Image& image)
{
    const sf::Uint8* pixels = image.getPixelsPtr();
    const std::size_t count = static_cast<std::size_t>(image.getSize().x) * image.getSize().y;
    for (std::size_t i = 0; i < count; ++i)
        if (pixels[4 * i + 3] < 255)
            return true;
    return false;
}

}  // namespace

void LoadLevelTileTextures(const std::vector<uint32_t>& lines)
{
    if (gGameResources == nullptr)
        return;
    GameResources& store = *gGameResources;
    for (uint32_t line : lines) {
        if (line >= store.tileTexturePaths.size() || store.tileTexturePaths[line].empty())
            continue;
        LoadLine(store, line);
        // Frames are loaded even when the line's own texture was already there.
        const Mesh* mesh = line < store.tileMeshes.size() ? store.tileMeshes[line].get() : nullptr;
        if (mesh != nullptr)
            for (uint32_t frame : mesh->animationFrames)
                LoadLine(store, frame);
    }
}

void UpdateTileSeeThrough()
{
    if (gGameResources == nullptr)
        return;
    GameResources& store = *gGameResources;
    // Growing adds false flags and leaves the existing ones as they were.
    store.tileSeeThrough.resize(store.tileTextures.size(), false);
    for (std::size_t line = 0; line < store.tileTextures.size(); ++line)
        if (store.tileTextures[line])
            store.tileSeeThrough[line] = HasSeeThroughPixel(store.tileTextures[line]->copyToImage());
}
