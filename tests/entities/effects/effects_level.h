#pragma once
// A small running level whose effect lists are made at the counts a test names, with the
// program-wide rings started at 0, and two small textures for the effects to show.
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>
#include <memory>

#include "entities/effects/effect_pools.h"
#include "entities/small_level.h"

class EffectsLevel {
public:
    EffectsLevel(int32_t particles, int32_t decals)
    {
        if (!level.Ready())
            return;
        Remake(particles, decals);
        tall.create(8, 16);
        square.create(4, 4);
    }

    // A new level made at these counts; the rings start again at 0.
    void Remake(int32_t particles, int32_t decals)
    {
        level.settings.particlesnumber = particles;
        level.settings.decalsnumber = decals;
        level.worldState.map.reset();
        level.worldState.map = std::make_unique<Map>(level.world(), 0, Map::VariableTable{});
        ParticlePool().ring = 0;
        DecalPool().ring = 0;
        EffectRings() = {};
    }

    bool Ready() const { return level.Ready(); }
    Map& map() { return *level.worldState.map; }
    Settings& settings() { return level.settings; }

    SmallLevel level;
    sf::Texture tall;    // 8 x 16
    sf::Texture square;  // 4 x 4
};

// The horizontal extent (along x) and the extent along the quad's other axis of its vertices.
inline sf::Vector2f QuadSize(const Mesh& quad, bool flat)
{
    float minA = 1e9f, maxA = -1e9f, minB = 1e9f, maxB = -1e9f;
    for (const sf::Vector3f& p : quad.positions) {
        const float b = flat ? p.z : p.y;
        minA = std::min(minA, p.x);
        maxA = std::max(maxA, p.x);
        minB = std::min(minB, b);
        maxB = std::max(maxB, b);
    }
    return {maxA - minA, maxB - minB};
}
