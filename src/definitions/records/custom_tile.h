#pragma once
// "Tiles.dat": custom tiles, pieces of level geometry built from simple shapes, one per map cell.
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/mesh/mesh.h"

// Shape kinds; 1, 3, 4 and 5 are also the collision shape types.
enum CustomTilePartKind : int32_t {
    kTileCircle = 1,
    kTilePolygon = 3,
    kTileSlope = 4,
    kTileCornerSlope = 5,
    kTilePlane = 6,
    kTileWall = 7,
};

struct CustomTilePart {
    std::vector<sf::Vector2f> points;  // (x, z) outline, or a wall's two ends
    int32_t kind = 0;
    float radius = 0.0f;  // a circle's radius, or the diagonal of an outline's box
    float segments = 8.0f;
    float height = 0.0f;
    std::array<float, 3> offset{};  // x, z from the cell centre, y above the storey floor
    bool solid = true;
    bool visible = true;
    int32_t inMapGroup = 1;
    int32_t frame = 0;
    bool doubleSided = false;
    sf::Vector2f texScale{1.0f, 1.0f};
    sf::Vector2f texOffset{0.0f, 0.0f};
};

struct CustomTile {
    // Builds `mesh` from the visible parts in mesh space, (x, -y, -z) of the cell's floor centre,
    // the space of the level chunks. Nothing when the mesh exists: it is built once per level.
    // With "staticshadows" on, circles are built as outlines so they cast shadows like prisms.
    void BuildMesh();

    std::unique_ptr<Mesh> mesh;  // built by the level from the parts; dropped at every level change
    std::vector<CustomTilePart> parts;
    std::string name;
    bool repeatTexture = false;
    bool cap = false;
    int32_t framesNumber = 1;
};
