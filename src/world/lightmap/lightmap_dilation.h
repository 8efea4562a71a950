// Bleeding lit texels one texel outward, so that filtering at a triangle's edge reads its own
// colours instead of the empty margin around its block.
#pragma once

namespace sf {
class Image;
}

// Every texel of source that is not (0, 0, 0, 0) written into target moved by (dx, dy); what
// falls outside target is dropped.
void CopyShiftedTexels(const sf::Image& source, sf::Image& target, int dx, int dy);

// The lightmap as it is saved and drawn: opaque black, then the eight shifted copies, diagonal
// ones first, then the image itself. An empty texel next to lit ones takes a side neighbour's
// colour before a diagonal one's; one farther away stays opaque black.
sf::Image DilatedLightmap(const sf::Image& lightmap);
