// Levels for lightmap tests and benchmarks: a collision world, lights and chunk geometry given in
// world terms and stored in mesh space ((X, Y, Z) as (X, -Y, -Z)), as the storey builder leaves it.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/lights/light.h"
#include "media/mesh/mesh.h"
#include "world/collision/collision_world.h"
#include "world/map_chunk.h"

inline sf::Vector3f ToMeshSpace(const sf::Vector3f& world)
{
    return {world.x, -world.y, -world.z};
}

// The triangle a, b, c, counter-clockwise seen from its front (world points).
inline void AddWorldTriangle(Mesh& mesh, sf::Vector3f a, sf::Vector3f b, sf::Vector3f c)
{
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const sf::Vector3f& p : {a, b, c}) {
        const sf::Vector3f m = ToMeshSpace(p);
        mesh.AppendPosition(m.x, m.y, m.z);
    }
    mesh.AppendPart(first, first + 1, first + 2);
}

// The quad a, b, c, d, counter-clockwise seen from its front.
inline void AddWorldQuad(Mesh& mesh, sf::Vector3f a, sf::Vector3f b, sf::Vector3f c, sf::Vector3f d)
{
    AddWorldTriangle(mesh, a, b, c);
    AddWorldTriangle(mesh, a, c, d);
}

// A floor facing up over x0..x1, z0..z1 at height y.
inline void AddFloor(Mesh& mesh, float x0, float z0, float x1, float z1, float y = 0.0f)
{
    AddWorldQuad(mesh, {x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0});
}

struct LightmapScene {
    Light& AddLight(sf::Vector3f position, float range, sf::Vector3f colour = {1, 1, 1})
    {
        owned.push_back(std::make_unique<Light>());
        Light& light = *owned.back();
        light.position = position;
        light.range = range;
        light.colour = colour;
        lights.push_back(&light);
        return light;
    }

    CollisionWorld collision;
    std::vector<std::unique_ptr<Light>> owned;
    std::vector<Light*> lights;
    sf::Color ambient{40, 60, 80};
};

// A storey of rooms over cells 0 .. cells - 1 in x and z: wall blocks in a fixed pattern (their
// exposed sides and a collision rectangle each), a floor and a ceiling in every other cell, and a
// light in many rooms. Chunks of chunkSize x chunkSize cells, one part mesh each.
struct SyntheticLevel {
    LightmapScene scene;
    std::vector<std::vector<MapChunk>> chunks;
    int32_t triangles = 0;
};
void BuildSyntheticLevel(SyntheticLevel& level, int cells, int32_t chunkSize);

// Texels of the image that are not (0, 0, 0, 0).
inline int CountWritten(const sf::Image& image)
{
    int count = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            count += image.getPixel(x, y) != sf::Color(0, 0, 0, 0);
    return count;
}
