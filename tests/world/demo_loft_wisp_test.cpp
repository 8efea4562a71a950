// Cellars' loft holds a wisp (column 5, row 9, storey 1). The level makes it there, on the loft's
// floor, and it stays on the loft while it fights a player at the top of the stairs, in its sight:
// it must not walk off the loft's open west edge after the player and drop to the floor below.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "running_demo_level.h"

namespace {

constexpr float kCellSide = 64.0f;

// The loft: columns 4 to 6, rows 9 and 10, one storey up.
bool OnTheLoft(const Entity& enemy)
{
    const float column = enemy.position.x / kCellSide;
    const float row = -enemy.position.z / kCellSide;
    return column >= 4.0f && column < 7.0f && row >= 9.0f && row < 11.0f && enemy.position.y >= kCellSide - 1.0f;
}

}  // namespace

TEST(DemoLoftWisp, TheLoftsWispIsMadeOnTheLoftAndStaysThereWhileItFightsThePlayerOnTheStairs)
{
    RunningDemoLevel running("Cellars.map");
    ASSERT_TRUE(running.Ready());
    Map& level = running.level();

    Enemy* wisp = nullptr;
    for (const auto& object : level.entities)
        if (object->kind == EntityKind::kEnemy && object->position.y > 0.0f)
            wisp = dynamic_cast<Enemy*>(object.get());
    ASSERT_NE(wisp, nullptr) << "no enemy was made one storey up";
    EXPECT_EQ(wisp->definitionName, "Wisp");
    EXPECT_EQ(wisp->position, sf::Vector3f(5 * kCellSide + 32, kCellSide, -(9 * kCellSide + 32)));

    // The player on the stairs' top step (48 high), west of the loft's edge.
    running.PutPlayer(3 * kCellSide + 32, 48.0f, 10 * kCellSide + 32);
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 60 * 15; ++frame) {
        running.UpdateObjects(dt);
        ASSERT_TRUE(OnTheLoft(*wisp)) << "left the loft after " << frame + 1 << " frames, at " << wisp->position.x
                                      << " " << wisp->position.y << " " << wisp->position.z;
    }
    EXPECT_TRUE(wisp->ai && wisp->ai->alerted) << "the wisp never saw the player";
}
