#include "entities/entity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "states/game_state.h"
#include "world/collision/collision_world.h"

uint64_t NextEntityId = 1;

namespace {
// Whether the world still holds this entity's shape. A new level clears the world before the old
// level's objects go, and its own shapes may then sit at the addresses the old ones had: the
// pointer alone would make an old object delete a new one's shape.
bool StillOwnsShape(const CollisionWorld& world, const Collision::CollisionShape* shape, const Entity* entity)
{
    for (const CollisionWorld::ShapeTable* table :
         {&world.circles, &world.polygons, &world.rectangles, &world.slopes, &world.cornerSlopes})
        if (table->count(shape) > 0)
            return shape->owner == entity;
    return false;
}
}  // namespace

Entity::Entity() : id(NextEntityId++) {}

Entity::~Entity()
{
    if (shape && WorldState && WorldState->collisionWorld && StillOwnsShape(*WorldState->collisionWorld, shape, this))
        WorldState->collisionWorld->RemoveFromGrid(shape, true);
    shape = nullptr;
    ClearControllers();
    for (Sound* sound : sounds)
        ReleaseSound(sound);
    sounds.clear();
}

void Entity::PreDraw()
{
    for (EntityController* controller : controllers)
        if (controller && controller->enabled)
            controller->PreDraw();
}

void Entity::PostDraw()
{
    for (EntityController* controller : controllers)
        if (controller && controller->enabled)
            controller->PostDraw();
}

void Entity::AddHealth(int32_t amount)
{
    // In 64 bits, so that a huge amount cannot wrap round.
    const int64_t sum = static_cast<int64_t>(health) + amount;
    health = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, maxHealth));
}

void Entity::AddArmour(int32_t amount)
{
    const int64_t sum = static_cast<int64_t>(armour) + amount;
    armour = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, maxArmour));
}

float Distance(sf::Vector3f a, sf::Vector3f b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
