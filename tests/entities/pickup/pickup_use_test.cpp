// With use-to-pick, a pickup in reach shows the use prompt and waits for the use key to go down,
// or for the pad's B button, which takes while it is held.
#include <gtest/gtest.h>

#include <memory>

#include "core/settings/settings.h"
#include "entities/pickup/pickup_kinds.h"
#include "entities/player/player_window_level.h"
#include "support/files.h"

namespace {

constexpr uint16_t kPadB = 0x2000;

class PickupUseTest : public ::testing::Test, protected PlayerWindowLevel {
protected:
    void SetUp() override
    {
        OpenLevel();
        store->healthLevels.resize(1);
        gSettings->pickupsNeedUse = true;
        player().position = {300.0f, 0.0f, 400.0f};
        player().health = 10;
    }
    void TearDown() override { CloseLevel(); }

    // Five points of health, `away` units from the player along x.
    Hp& Add(float away = 0.0f)
    {
        auto made = std::make_unique<Hp>(nullptr);
        made->player = &player();
        made->position = {300.0f + away, 0.0f, -400.0f};
        made->value = 5;
        world.map->pickups.push_back(std::move(made));
        return static_cast<Hp&>(*world.map->pickups.back());
    }

    ScopedWorkDir dir;
};

TEST_F(PickupUseTest, StandingOnOneShowsThePromptAndOnlyTheUseKeyGoingDownTakesIt)
{
    Hp& first = Add();
    Poll();
    first.Update(0.01f);
    EXPECT_TRUE(player().usePrompt);
    EXPECT_FALSE(first.taken);

    Poll({gSettings->use});
    first.Update(0.01f);
    EXPECT_TRUE(first.taken);
    EXPECT_EQ(player().health, 15);

    // Still held in the next frame: the key must go down again.
    Hp& second = Add();
    Poll({gSettings->use});
    second.Update(0.01f);
    EXPECT_FALSE(second.taken);
    Poll();
    Poll({gSettings->use});
    second.Update(0.01f);
    EXPECT_TRUE(second.taken);
}

TEST_F(PickupUseTest, HoldingPadBTakesEveryPickupInReachAndTheLevelDeletesThemAtOnce)
{
    Add();
    Add(10.0f);
    Hp& far = Add(30.0f);
    Poll({}, {}, kPadB);
    world.map->Update(0.01f);
    ASSERT_EQ(world.map->pickups.size(), 1u);
    EXPECT_EQ(world.map->pickups[0].get(), &far);
    EXPECT_EQ(world.map->takenPickups.size(), 2u);
    EXPECT_EQ(player().health, 20);

    Hp& next = Add();
    Poll({}, {}, kPadB);
    next.Update(0.01f);
    EXPECT_TRUE(next.taken) << "held, not pressed again";
}

}  // namespace
