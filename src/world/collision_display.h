// A debugging view of what the level collides with: collision shapes, hurting cells, trigger cells
// and use zones as half-transparent coloured solids over the finished level. The level drawing
// runs it after the particles while the "colliders" switch is on.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <vector>

#include "world/map.h"

class CollisionWorld;

// The reach of a usable object, drawn as a cylinder.
struct UseZone {
    sf::Vector3f position;  // as the object stores it: world z negated
    float radius = 0.0f;
    float height = 0.0f;
};

struct CollisionDisplayScene {
    CollisionWorld& world;
    const std::vector<HurtCell>& hurtCells;
    const std::vector<MapTrigger>& cellTriggers;
    std::vector<UseZone> useZones;  // usable decorations with a use mode above 0, in level order
    bool vertexLit = false;         // the level is vertex-lit: its colour array goes back on after
    bool spriteLines = false;       // the renderer draws meshes as lines
};

// The scene of a level: its hurting and trigger cells and the use zones of its usable decorations
// that have a use mode above 0, in level order.
CollisionDisplayScene CollisionDisplaySceneOf(const Map& map, CollisionWorld& world, bool spriteLines);

// Circles in magenta; four-point polygons and rectangles magenta, or green for the enemy barrier
// group (4) and brown for special geometry (3); the map geometry's own group 0 and polygons of
// other point counts are not shown. Hurting cells red, trigger cells and use zones light blue.
// Depth writes, texturing and lighting are on again afterwards, whatever they were before.
void DrawCollisionDisplay(const CollisionDisplayScene& scene);
