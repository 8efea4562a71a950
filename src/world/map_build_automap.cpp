/*
 * Paints the automap from storey 0 alone: solid-wall cells become white texels on black, and the
 * finished image replaces the texture's contents in one update.
 */
#include <SFML/Graphics/Image.hpp>

#include "world/map.h"
#include "world/map_build_steps.h"
#include "world/tile_kind.h"

void DrawAutomap(Map& map)
{
    constexpr int32_t kWallKind = 2;
    const sf::Vector2u size = map.automapTexture.getSize();
    sf::Image image;
    image.create(size.x, size.y, sf::Color::Black);
    if (!map.tileLayers.empty()) {
        const MapLayer& ground = map.tileLayers[0];
        for (int32_t x = 0; x < 64; ++x) {
            for (int32_t y = 0; y < 64; ++y) {
                // Layer values are one above the tile index, with 0 for no tile, hence the tile -
                // 1 below.
                const int32_t tile = ground.Get(x, y);
                if (tile > 0 && GetTileKind(tile - 1) == kWallKind && static_cast<uint32_t>(x) < size.x
                    && static_cast<uint32_t>(y) < size.y)
                    image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), sf::Color::White);
            }
        }
    }
    if (size.x > 0 && size.y > 0)
        map.automapTexture.update(image);
}
