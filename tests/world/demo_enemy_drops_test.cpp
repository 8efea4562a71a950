// A demo enemy that dies leaves a health pickup where it fell, on the floor, and a wounded player
// who walks onto it is healed: the wisp a little, the crawler more. A drop left at the height of a
// floating body would be seen and never taken.
#include <gtest/gtest.h>

#include <string>

#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/pickup/pickup_kinds.h"
#include "running_demo_level.h"

namespace {

constexpr float kDropFrame = 1.0f / 60.0f;

struct DropCase {
    std::string enemy;  // its definition name; Courtyard holds one of it on the ground storey
    int32_t heals;      // the health its drop gives
};

}  // namespace

TEST(DemoEnemyDrops, AKilledEnemyLeavesHealthOnTheFloorThatAWoundedPlayerTakes)
{
    for (const DropCase& c : {DropCase{"Wisp", 10}, DropCase{"Crawler", 25}}) {
        SCOPED_TRACE(c.enemy);
        RunningDemoLevel running("Courtyard.map");
        ASSERT_TRUE(running.Ready());
        Map& level = running.level();
        Enemy* killed = OnlyGroundEnemyAwake(level, c.enemy);
        ASSERT_NE(killed, nullptr) << "no " << c.enemy << " on Courtyard's ground";
        Player& player = *level.player;
        player.health = 50;
        const float floor = player.position.y;
        const std::size_t pickupsBefore = level.pickups.size();

        killed->TakeDamage(killed->health, false, 0);
        for (int frame = 0; frame < 120; ++frame)
            running.UpdateObjects(kDropFrame);
        ASSERT_EQ(level.pickups.size(), pickupsBefore + 1) << "one drop";
        auto* drop = dynamic_cast<Hp*>(level.pickups.back().get());
        ASSERT_NE(drop, nullptr) << "the drop is not health";
        EXPECT_EQ(drop->value, c.heals);
        EXPECT_NEAR(drop->position.x, killed->position.x, 4.0f);
        EXPECT_NEAR(drop->position.y, floor, 1.0f) << "the drop is not on the floor";

        running.PutPlayer(drop->position.x, floor, -drop->position.z);
        for (int frame = 0; frame < 3 && !drop->taken; ++frame)
            drop->Update(kDropFrame);
        EXPECT_TRUE(drop->taken);
        EXPECT_EQ(player.health, 50 + c.heals);
    }
}
