// Handing one weapon over to the next: lowering and raising, or the weapons' own "HOLSTER" and
// "DRAW" states, with the draw sound of the weapon taken.
#include <gtest/gtest.h>

#include <cstdint>

#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "slots_level.h"
#include "support/sound_system_fixture.h"

namespace {

// Slot 0 holds the knife, in hand at the start, and slot 1 the owned gun, which every test asks
// for; each test then steps the player itself.
class WeaponSwitchTest : public SoundSystemTest, public SlotsLevel {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        ASSERT_TRUE(level.Ready());
        Define("Knife");
        // The tone's 1234 frames serve as its mark: the first test recognises the draw sound by
        // that length.
        Define("Gun").cockSound = LoadSound(WriteTone("draw.wav", {1, 44100, 1234}));
        player().SetupWeapons();
        Hold(0);
        slot(1).owned = true;
    }

    // Frames of dt until `done` holds or the time runs out; the time it took, -1 when it did not.
    template <typename Done>
    float RunUntil(Done done, float dt = 0.03f, float limit = 2.0f)
    {
        // The condition is checked only after an update and `t` already counts it, so a condition
        // met by the 7th update of 0.03 gives about 0.21. A timeout gives -1, which fails the
        // callers' checks against 0.
        for (float t = dt; t < limit; t += dt) {
            player().Update(dt);
            if (done())
                return t;
        }
        return -1.0f;
    }

    static constexpr float kDt = 0.03f;
};

TEST_F(WeaponSwitchTest, WithoutHolsterOrDrawStatesItLowersTakesAndRaisesInFourTenths)
{
    player().SelectWeapon(1);
    // Read before the updates, so the next sound made gets exactly this id and can be looked up by
    // it below.
    const SoundId before = NextSoundId;
    const float taken = RunUntil([&] { return player().currentWeapon == 1; });
    EXPECT_NEAR(taken, 0.2f, kDt);
    ASSERT_EQ(NextSoundId, before + 1) << "the draw sound, once";
    EXPECT_EQ(Sounds().ids.at(before)->LengthInFrames(), 1234u);
    EXPECT_EQ(player().switchDirection, 1);

    const float raised = RunUntil([&] { return player().switchDirection == 0; });
    // Both runs belong to one switch, so their times add up; 0.21 + 0.21 = 0.42 is still within
    // one update of 0.4.
    EXPECT_NEAR(taken + raised, 0.4f, kDt + 1e-4f);
    EXPECT_FLOAT_EQ(player().switchOffset, 0.0f);
    EXPECT_EQ(NextSoundId, before + 1);
}

TEST_F(WeaponSwitchTest, HolsterAndDrawStatesTakeOverTheLowering)
{
    slot(0).AddState("HOLSTER", {StateFrame{1, 10.0f}, StateFrame{1, 10.0f}}, "IDLE", false);
    slot(1).AddState("DRAW", {StateFrame{1, 10.0f}, StateFrame{1, 10.0f}}, "IDLE", false);
    player().SelectWeapon(1);
    EXPECT_TRUE(player().holstering);
    // With a "HOLSTER" state the weapon is not lowered as well, so the direction stays 0.
    EXPECT_EQ(player().switchDirection, 0);
    EXPECT_EQ(slot(0).currentState->name, "HOLSTER");

    const SoundId before = NextSoundId;
    EXPECT_GT(RunUntil([&] { return player().currentWeapon == 1; }), 0.0f);
    EXPECT_EQ(slot(1).currentState->name, "DRAW");
    EXPECT_TRUE(player().drawing);
    EXPECT_FALSE(player().holstering);
    EXPECT_FLOAT_EQ(player().switchOffset, 0.0f);
    EXPECT_EQ(NextSoundId, before + 1) << "the draw sound";

    EXPECT_GT(RunUntil([&] { return !player().drawing; }), 0.0f);
    EXPECT_EQ(slot(1).currentState->name, "IDLE");
    EXPECT_EQ(player().switchDirection, 0);
}

TEST_F(WeaponSwitchTest, AnAttackHoldsTheWeaponUpAndADeadPlayerTakesNothing)
{
    player().SelectWeapon(1);
    // The attack starts after the switch was asked for, so it is the update that has to give the
    // switch up.
    ASSERT_TRUE(slot(0).SetState("ATTACK", false, false));
    player().Update(kDt);
    EXPECT_FLOAT_EQ(player().switchOffset, 0.0f);
    EXPECT_EQ(player().switchDirection, 0);

    player().SelectWeapon(1);  // ignored: the weapon in hand is attacking
    player().health = 0;
    slot(0).SetState("IDLE", true, false);
    // Lowering is forced by hand because the request above was ignored. The 0.6 seconds outlast a
    // whole switch of 0.4, so a living player would have changed weapons by then.
    player().switchDirection = -1;
    RunUntil([] { return false; }, kDt, 0.6f);
    EXPECT_EQ(player().currentWeapon, 0);
}

}  // namespace
