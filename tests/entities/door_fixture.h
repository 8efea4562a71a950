#pragma once
// A small running level with doors in it: each door stands at the centre of its cell on storey 0
// with its code in the thing layer, as the level build leaves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "entities/door/door.h"
#include "small_level.h"
#include "world/collision/collision_polygon.h"

class DoorLevel {
public:
    Map& map() { return *WorldState->map; }

    Door& AddDoor(int32_t type, int32_t column, int32_t row, float baseYaw = 0.0f, int32_t key = 0,
                  const Texture* texture = nullptr)
    {
        auto door = std::make_unique<Door>(texture, type);
        door->position = {64.0f * static_cast<float>(column) + 32.0f, 32.0f, -64.0f * static_cast<float>(row) - 32.0f};
        door->cellX = column;
        door->cellZ = row;
        door->baseYaw = baseYaw;
        door->key = key;
        door->closedPosition = door->position;
        map().thingLayers[0].Set(column, row, ClosedCode(key));
        map().doors.push_back(std::move(door));
        return *map().doors.back();
    }

    static int32_t ClosedCode(int32_t key) { return key >= 1 && key <= 3 ? DoorCode::kFirstKey + key - 1 : 13; }

    int32_t Code(int32_t column, int32_t row) { return map().thingLayers[0].Get(column, row); }

    // The player's feet in the collision world's z.
    void PlayerAt(float x, float z) { level.player().position = {x, 0.0f, z}; }

    // Runs updates of dt for the time.
    static void RunFor(Door& door, float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds; t += dt)
            door.Update(dt);
    }

    // The middle of the door's collision box in the collision world: (x, z), or (x, bottom, z).
    static sf::Vector3f BoxPlace(const Door& door)
    {
        const sf::Vector2f centre = BoxCentre(door);
        return {centre.x, door.shape ? door.shape->position.y : -1.0f, centre.y};
    }
    static sf::Vector2f BoxCentre(const Door& door)
    {
        const auto* box = dynamic_cast<const Collision::CollisionPolygon*>(door.shape);
        if (!box || box->vertices.empty())
            return {-1.0f, -1.0f};
        sf::Vector2f sum;
        for (const Collision::PolygonVertex& point : box->vertices)
            sum += sf::Vector2f(point.x, point.z);
        return sum / static_cast<float>(box->vertices.size());
    }

    SmallLevel level;
};
