// Damage to the player: armour first, then health; the hurt sound and the flash.
#include <gtest/gtest.h>

#include <cstdint>

#include "definitions/records/map_info.h"
#include "entities/small_level.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "support/sound_system_fixture.h"

namespace {

// Each test calls TakeDamage directly on the player of a small level and reads back armour,
// health, flash and sound. Sounds are told apart by length: the player's own hurt tone has 1000
// frames, and the last test gives the level one of 2000. A test notes NextSoundId before the hit,
// and PlayedSince turns the change into the length of what was started. The sound system has to be
// up before the tone is loaded.
class PlayerDamageTest : public SoundSystemTest {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        ASSERT_TRUE(level.Ready());
        player().hurtSound = LoadSound(WriteTone("hurt.wav", {1, 44100, 1000}));
    }
    void TearDown() override
    {
        // The last test points the map at info, which is declared after level and so is destroyed
        // before it. Clearing the pointer here keeps the level from being torn down with a
        // dangling one.
        level.worldState.map->mapInfo = nullptr;
        SoundSystemTest::TearDown();
    }

    Player& player() { return level.player(); }
    // The length of the one sound started since `before`; 0 when none.
    static uint64_t PlayedSince(SoundId before)
    {
        if (NextSoundId == before)
            return 0;
        // A second sound for the same hit would move the counter by two and fail here.
        EXPECT_EQ(NextSoundId, before + 1);
        return Sounds().ids.at(before)->LengthInFrames();
    }

    SmallLevel level;
    MapInfo info;
};

TEST_F(PlayerDamageTest, ArmourTakesTheHitFirstAndOnlyTheRestReachesHealth)
{
    struct Case {
        int32_t hit, armour, health;
        int32_t armourAfter, healthAfter;
    };
    const Case cases[] = {
        {30, 20, 100, 0, 90},   {10, 20, 100, 10, 100}, {10, -5, 100, 0, 90},  // negative armour counts as 0
        {150, 0, 100, 0, -50},                                                 // below 0 until the next update says 0
        {-10, 5, 100, 15, 100},                                                // a negative hit adds to the armour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hit << " on armour " << c.armour);
        player().armour = c.armour;
        player().health = c.health;
        player().damageFlash = 0.0f;
        const SoundId before = NextSoundId;
        player().TakeDamage(c.hit, false);
        EXPECT_EQ(player().armour, c.armourAfter);
        EXPECT_EQ(player().health, c.healthAfter);
        EXPECT_FLOAT_EQ(player().damageFlash, 0.125f);
        EXPECT_EQ(PlayedSince(before), 1000u);
        EXPECT_EQ(GetSoundInfo(before).x, 0.0f) << "at the listener";
    }
}

TEST_F(PlayerDamageTest, NoHitGodModeOrADeadPlayerChangesNothing)
{
    struct Case {
        const char* what;
        int32_t hit, health;
        bool god;
    };
    // Just a hit of exactly 0 counts as no hit; the table above shows that -10 still goes through
    // and changes the armour.
    for (const Case& c : {Case{"no hit", 0, 100, false}, Case{"god mode", 30, 100, true}, Case{"dead", 30, 0, false},
                          Case{"below 0", 30, -3, false}}) {
        SCOPED_TRACE(c.what);
        level.settings.godMode = c.god;
        player().health = c.health;
        player().armour = 20;
        player().damageFlash = 0.0f;
        const SoundId before = NextSoundId;
        player().TakeDamage(c.hit, false);
        EXPECT_EQ(player().health, c.health);
        EXPECT_EQ(player().armour, 20);
        EXPECT_EQ(player().damageFlash, 0.0f);
        EXPECT_EQ(PlayedSince(before), 0u);
    }
}

TEST_F(PlayerDamageTest, ARandomisedHitTakes75To124PercentAndTheLevelsHurtSoundWins)
{
    info.levelSoundHandles[5] = LoadSound(WriteTone("level_hurt.wav", {1, 44100, 2000}));
    level.worldState.map->mapInfo = &info;
    struct Case {
        int32_t draw, taken;
    };
    // The cases fit 75 + draw / 2 percent in whole numbers: a draw of 50 gives 75 + 25 = 100, and
    // 99 gives 75 + 49 = 124.
    for (const Case& c : {Case{0, 75}, Case{50, 100}, Case{99, 124}}) {
        SCOPED_TRACE(c.draw);
        player().health = 200;
        player().armour = 0;
        level.draws = {c.draw};
        const SoundId before = NextSoundId;
        player().TakeDamage(100, true);
        EXPECT_EQ(player().health, 200 - c.taken);
        EXPECT_EQ(PlayedSince(before), 2000u);
    }
}

}  // namespace
