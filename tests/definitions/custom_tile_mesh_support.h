#pragma once
// Small tiles for the custom-tile mesh tests, built the way a level builds them.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "definitions/records/custom_tile.h"
#include "media/mesh/mesh.h"

inline CustomTilePart Circle(float radius, float segments, float height, float raised = 0.0f)
{
    CustomTilePart part;
    part.kind = kTileCircle;
    part.radius = radius;
    part.segments = segments;
    part.height = height;
    part.offset = {0.0f, raised, 0.0f};
    return part;
}

inline CustomTilePart Outline(int32_t kind, float height, std::initializer_list<sf::Vector2f> points)
{
    CustomTilePart part;
    part.kind = kind;
    part.height = height;
    part.points = points;
    return part;
}

// Clockwise seen from above with x to the right and z downward.
inline CustomTilePart Square(int32_t kind, float half, float height)
{
    return Outline(kind, height, {{-half, -half}, {half, -half}, {half, half}, {-half, half}});
}

inline CustomTilePart Raised(CustomTilePart part, float y)
{
    part.offset[1] = y;
    return part;
}

inline CustomTilePart DoubleSided(CustomTilePart part)
{
    part.doubleSided = true;
    return part;
}

inline CustomTilePart Hidden(CustomTilePart part)
{
    part.visible = false;
    return part;
}

inline CustomTile TileOf(std::initializer_list<CustomTilePart> parts, bool cap = false)
{
    CustomTile tile;
    tile.name = "T";
    tile.parts = parts;
    tile.cap = cap;
    return tile;
}

inline const Mesh& Built(CustomTile& tile)
{
    tile.BuildMesh();
    return *tile.mesh;
}

// World position (relative to the cell's floor centre) of a vertex stored in mesh space.
inline sf::Vector3f WorldOf(const sf::Vector3f& meshPoint)
{
    return {meshPoint.x, -meshPoint.y, -meshPoint.z};
}
