/*
 * Checks what an Entity does apart from its states: defaults and ids, the limits on health and
 * armour, the drawing passes over its controllers, and the release of its collision shape on
 * destruction. Ids come from the global counter NextEntityId, which moves on with each entity
 * constructed. The shape test works in a SmallLevel and links entity and circle by hand, in both
 * directions.
 */
#include "entities/entity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "small_level.h"

namespace {

TEST(Entity, ConstructorDefaultsAndConsecutiveIds)
{
    Entity first;
    Entity second;
    // Tests run earlier in the same process may have moved the counter, so ids are compared with
    // each other and not with a fixed number.
    EXPECT_EQ(second.id, first.id + 1);
    EXPECT_EQ(NextEntityId, second.id + 1);
    EXPECT_EQ(first.kind, -1);
    EXPECT_EQ(first.previousImage, 1);
    EXPECT_EQ(first.health, 100);
    EXPECT_EQ(first.maxArmour, 100);
    EXPECT_FLOAT_EQ(first.height, 38.0f);
    EXPECT_FLOAT_EQ(first.verticalSpeed, -999999.0f);
    EXPECT_FLOAT_EQ(first.lastViewDistance, 999999.0f);
    EXPECT_EQ(first.scale, sf::Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(first.currentState, nullptr);
    EXPECT_TRUE(first.snapToLayer);

    // A loaded game sets the counter; the next object continues from there.
    NextEntityId = 500;
    Entity restored;
    EXPECT_EQ(restored.id, 500u);
}

TEST(Entity, HealthAndArmourHaveAnUpperBoundOnly)
{
    struct Case {
        int32_t start;
        int32_t amount;
        int32_t expected;
    };
    // The sums 90 + INT32_MAX and -10 + INT32_MIN do not fit into 32 bits; they must end at the
    // cap of 100 and at INT32_MIN instead of wrapping round. There is no floor at 0: 90 - 150
    // gives -60.
    const Case health[] = {
        {90, 30, 100}, {90, -150, -60}, {50, 20, 70}, {90, INT32_MAX, 100}, {-10, INT32_MIN, INT32_MIN}};
    for (const Case& c : health) {
        Entity entity;
        entity.health = c.start;
        entity.AddHealth(c.amount);
        EXPECT_EQ(entity.health, c.expected) << c.start << " + " << c.amount;
    }
    Entity entity;
    entity.AddArmour(250);
    EXPECT_EQ(entity.armour, 100);
    // Counts from the capped value, not from 250: 100 - 130 = -30.
    entity.AddArmour(-130);
    EXPECT_EQ(entity.armour, -30);
}

// Notes each drawing call as "pre" or "post" with its name in one shared list, so a single
// comparison covers both the order and the skipped controllers.
class CallRecorder : public EntityController {
public:
    CallRecorder(const std::string& name, std::vector<std::string>& calls) : EntityController(name), calls(calls) {}
    bool PreDraw() override
    {
        calls.push_back("pre " + name);
        return true;
    }
    bool PostDraw() override
    {
        calls.push_back("post " + name);
        return true;
    }
    std::vector<std::string>& calls;
};

TEST(Entity, DrawPassesCallEnabledControllersInListOrder)
{
    // Declared ahead of the entity, because the controllers it deletes hold a reference to this
    // list.
    std::vector<std::string> calls;
    Entity entity;
    entity.AddController(new CallRecorder("A", calls));
    // AddController returns the controller it was given, so the flag can be cleared in the same
    // statement.
    entity.AddController(new CallRecorder("B", calls))->enabled = false;
    entity.AddController(new CallRecorder("C", calls));
    entity.PreDraw();
    entity.PostDraw();
    EXPECT_EQ(calls, (std::vector<std::string>{"pre A", "pre C", "post A", "post C"}));
}

TEST(Entity, DeletedEntityLeavesNoShapeInTheRunningWorld)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    CollisionWorld& world = level.world();
    auto entity = std::make_unique<Entity>();
    Collision::CollisionCircle* circle = world.AddCircle(16.0f, 40.0f);
    circle->position = {100.0f, 0.0f, 100.0f};
    world.AddToGrid(circle, Collision::kGroupEnemies);
    circle->owner = entity.get();
    entity->shape = circle;
    // Read now, since the circle may not be touched once the entity is gone; the id still serves
    // for the lookups.
    const uint32_t id = circle->Id();
    const sf::Vector3f from(0.0f, 10.0f, 100.0f);
    // Shows that the ray does meet the circle, without which the miss after the deletion would
    // prove nothing. It runs from x 0 to 200 at z 100 and height 10, through the centre of a
    // circle 40 high.
    ASSERT_TRUE(world.RayCast(from, {200.0f, 10.0f, 100.0f}, 0.0f, 1, -1, -1, -1, true, -1, nullptr).hit);

    entity.reset();
    EXPECT_EQ(world.FindShape(id), nullptr);
    for (uint32_t filed : world.Cell(1, 1).lists[0])
        EXPECT_NE(filed, id);
    EXPECT_FALSE(world.RayCast(from, {200.0f, 10.0f, 100.0f}, 0.0f, 1, -1, -1, -1, true, -1, nullptr).hit);

    // A new level clears the world before the old level's objects go; they must leave alone the
    // shapes the new level made meanwhile, wherever those were put.
    std::vector<std::unique_ptr<Entity>> old;
    for (int i = 0; i < 8; ++i) {
        old.push_back(std::make_unique<Entity>());
        old.back()->shape = world.AddCircle(8.0f, 8.0f);
        old.back()->shape->owner = old.back().get();
    }
    // From here on the old entities' shape pointers dangle. A new circle may be given the same
    // memory, so an old entity's destructor cannot tell by the address alone whether the shape is
    // still its own.
    world.Clear();
    std::vector<std::unique_ptr<Entity>> fresh;
    std::vector<uint32_t> freshIds;
    for (int i = 0; i < 8; ++i) {
        fresh.push_back(std::make_unique<Entity>());
        fresh.back()->shape = world.AddCircle(8.0f, 8.0f);
        fresh.back()->shape->owner = fresh.back().get();
        freshIds.push_back(fresh.back()->shape->Id());
    }
    old.clear();
    for (uint32_t freshId : freshIds)
        EXPECT_NE(world.FindShape(freshId), nullptr);
    Entity without;  // no shape: nothing to do
}

TEST(Entity, DistanceIsEuclidean)
{
    EXPECT_FLOAT_EQ(Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
    EXPECT_FLOAT_EQ(Distance({1, 2, 3}, {1, 2, 3}), 0.0f);
    EXPECT_FLOAT_EQ(Distance({0, -2, 0}, {0, 0, 0}), 2.0f);
}

}  // namespace
