// A flat textured square where a shot hit, 1/16 to 0.18625 of its texture's pixel size, chosen at
// random each time. Its quad is the decal pool's.
#pragma once

#include "entities/effects/decal.h"

namespace sf {
class Texture;
}

class BulletHole : public Decal {
public:
    // Stays hidden; takes a quad from the decal pool unless "decalsnumber" is 0 or less or there
    // is no texture.
    explicit BulletHole(const sf::Texture* texture);
    // A fresh size and quad, then shown; the position is the caller's.
    void Reset(const sf::Texture* texture);

private:
    void TakeQuad(const sf::Texture* texture);
};
