// A flat splat on the floor that widens, one scale unit per second, to a random size of 2.0 to
// 5.96. Unlike a bullet hole it owns its quad.
#pragma once

#include <memory>

#include "entities/effects/decal.h"

namespace sf {
class Texture;
}

class Blood : public Decal {
public:
    // Hidden, with a 4 x 4 flat quad of its own carrying the texture.
    Blood(const sf::Texture* texture, float value);
    ~Blood() override;

    // Widens the quad while it is narrower than the maximum size; it may pass the maximum by
    // less than one update's growth.
    void Update(float dt) override;

    float value = 0.0f;    // kept from the maker: 5.0 to 9.95
    float maxSize = 0.0f;  // the scale it grows to

private:
    std::unique_ptr<Mesh> ownQuad;
};
