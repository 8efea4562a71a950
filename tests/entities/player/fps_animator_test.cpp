// The first-person view animation: the walk bob with its footsteps, the idle breathing, the jump
// sound and the dead player's still view. The animator runs alone, fed through the input and
// movement controllers' fields, so that what those controllers do of their own does not matter here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "core/settings/player_file.h"
#include "definitions/records/map_info.h"
#include "entities/player/player_controllers.h"
#include "entities/small_level.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "support/sound_system_fixture.h"

namespace {

// Each tone has its own length, so the length of a started sound is enough to tell which one it
// was.
constexpr uint64_t kStepLength = 1000;
constexpr uint64_t kJumpLength = 1500;
constexpr uint64_t kLevelStepLength = 2000;
// The phase advances 780 degrees a second at this speed factor: 780 / 130 = 6 a frame, and 120
// such frames make one cycle of 720.
constexpr float kWalkDt = 1.0f / 130.0f;  // 6 degrees of bob phase per frame at R 1
constexpr int kFramesPerCycle = 120;      // 720 degrees: 0.923 s

class FpsAnimatorTest : public SoundSystemTest {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        ASSERT_TRUE(level.Ready());
        // The start values are global and outlive the fixture, so they are kept here and put back
        // in TearDown; otherwise the changed speed factor would reach later tests.
        savedStart_ = PlayerStartValues;
        PlayerStartValues.speedFactor = 1.0f;  // R
        level.settings.bobAmount = 1.0f;       // A
        player().stepSound = LoadSound(WriteTone("step.wav", {1, 44100, kStepLength}));
        player().jumpSound = LoadSound(WriteTone("jump.wav", {1, 44100, kJumpLength}));
        // The lookup returns a base type. A controller that is absent or of another type becomes
        // null in the cast, and the assertions below stop the test before it is used.
        animator = dynamic_cast<PlayerFPSAnimator*>(player().GetController("PLAYERFPSANIMATOR"));
        input = dynamic_cast<PlayerInputController*>(player().GetController("PLAYERINPUT"));
        movement = dynamic_cast<PlayerMovementController*>(player().GetController("PLAYERMOVEMENT"));
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(input, nullptr);
        ASSERT_NE(movement, nullptr);
    }
    void TearDown() override
    {
        PlayerStartValues = savedStart_;
        // The map may still point at the fixture's info, which is declared after the level and so
        // destroyed before it. Clearing the pointer keeps the level from being torn down with a
        // dangling one.
        level.worldState.map->mapInfo = nullptr;
        SoundSystemTest::TearDown();
    }

    Player& player() { return level.player(); }

    // The lengths of the sounds `frames` animator steps start.
    std::vector<uint64_t> Run(int frames, float dt = kWalkDt)
    {
        // Sound ids are handed out in rising order, so those from this value up to the new
        // NextSoundId are exactly the sounds these frames started, listed in the order they began.
        const SoundId before = NextSoundId;
        for (int i = 0; i < frames; ++i)
            animator->Update(dt);
        std::vector<uint64_t> lengths;
        for (SoundId id = before; id < NextSoundId; ++id)
            lengths.push_back(Sounds().ids.at(id)->LengthInFrames());
        return lengths;
    }

    // The movement controller is never updated here, so this velocity holds until a test changes
    // it.
    void Walk() { movement->velocity = {40.0f, 0.0f, 0.0f}; }

    SmallLevel level;
    MapInfo info;
    // These three point into the player and own nothing; removing a controller leaves its pointer
    // unusable.
    PlayerFPSAnimator* animator = nullptr;
    PlayerInputController* input = nullptr;
    PlayerMovementController* movement = nullptr;

private:
    PlayerStartValuesRecord savedStart_;
};

TEST_F(FpsAnimatorTest, OneBobCycleOfWalkingStepsExactlyTwice)
{
    Walk();
    // The phase starts at 0, and 120 frames of 6 degrees carry it through the whole 720, with one
    // step in each half.
    EXPECT_EQ(Run(kFramesPerCycle), (std::vector<uint64_t>{kStepLength, kStepLength}));
    EXPECT_FLOAT_EQ(player().walkBlend, 1.0f);
    EXPECT_EQ(Run(kFramesPerCycle).size(), 2u) << "the phase wrapped and the next cycle steps twice too";

    // Slot 0 of the level's sounds is the step. The earlier runs each covered a full cycle, so
    // this one starts at the same point and must again hold two steps.
    info.levelSoundHandles[0] = LoadSound(WriteTone("level_step.wav", {1, 44100, kLevelStepLength}));
    level.worldState.map->mapInfo = &info;
    EXPECT_EQ(Run(kFramesPerCycle), (std::vector<uint64_t>{kLevelStepLength, kLevelStepLength}))
        << "the level's own step sound replaces the player's";
}

TEST_F(FpsAnimatorTest, SilentWalksStillLatchEachStep)
{
    struct Case {
        const char* what;
        bool stepsSound, footsteps, crouch, crouchAllowed;
        float verticalVelocity;
        // Steps heard over a full cycle; each half must give half of them.
        std::size_t steps;
    };
    const Case cases[] = {
        {"all on", true, true, false, true, 0.0f, 2},
        {"\"stepssound\" off", false, true, false, true, 0.0f, 0},
        {"the level's footsteps off", true, false, false, true, 0.0f, 0},
        {"a crouch walk", true, true, true, true, 0.0f, 0},
        {"crouching where it is not allowed", true, true, true, false, 0.0f, 2},
        {"falling faster than 20", true, true, false, true, -21.0f, 0},
        {"falling at 20", true, true, false, true, -20.0f, 2},
    };
    // Set once for all cases, since nothing in the loop touches the velocity. Each row after the
    // first changes one condition for silence, or tests its limit: falling at exactly 20 still
    // steps, and a crouch counts only where crouching is allowed.
    Walk();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level.settings.stepssound = c.stepsSound;
        level.worldState.map->playerSteps = c.footsteps;
        level.settings.duckAllowed = c.crouchAllowed;
        input->crouch = c.crouch;
        player().verticalVelocity = c.verticalVelocity;
        player().bobPhase = 0.0f;
        // 55 frames reach 330 degrees, just short of the half at 360. The first step is due by
        // then and the latch is still set; the 65 frames below finish the cycle and bring the
        // second step.
        EXPECT_EQ(Run(kFramesPerCycle / 2 - 5).size(), c.steps / 2);
        EXPECT_TRUE(player().stepLatch) << "the latch is set whether or not the step sounded";
        EXPECT_EQ(Run(kFramesPerCycle / 2 + 5).size(), c.steps / 2);
    }
}

TEST_F(FpsAnimatorTest, StandingStillTheBobSettlesAndTheWeaponBlendsIntoBreathingInAQuarterSecond)
{
    const float dt = 0.0625f;  // four frames make the quarter second exactly
    // The state a walk leaves behind, set by hand so that the amount each value falls by is known.
    player().bobVertical = 1.0f;
    player().bobSide = 2.0f;
    player().walkBlend = 1.0f;
    player().weaponBobY = 1.5f;
    player().weaponBobX = 2.0f;
    player().bobPhase = 300.0f;

    Run(1, dt);
    // The vertical bob settles at 13 a second, here from 1 to 0.1875, and the sideways ones at 26,
    // from 2 to 0.375. Another full frame would take them below zero, so the next checks show that
    // they stop there.
    EXPECT_FLOAT_EQ(player().bobVertical, 1.0f - 13.0f * dt);
    EXPECT_FLOAT_EQ(player().bobSide, 2.0f - 26.0f * dt);
    EXPECT_FLOAT_EQ(player().weaponBobX, 2.0f - 26.0f * dt);
    EXPECT_EQ(player().bobPhase, 0.0f);
    // The blend loses 4 a second, 0.25 in each of these frames, and is gone after the fourth.
    EXPECT_FLOAT_EQ(player().walkBlend, 0.75f);
    Run(1, dt);
    EXPECT_EQ(player().bobVertical, 0.0f) << "no overshoot";
    EXPECT_EQ(player().bobSide, 0.0f);
    EXPECT_EQ(player().weaponBobX, 0.0f);

    Run(1, dt);
    // After three frames the blend is still 0.25, so a part of the old walk bob remains in the
    // weapon's height.
    EXPECT_NE(player().weaponBobY, -player().breath);
    Run(1, dt);
    EXPECT_EQ(player().walkBlend, 0.0f);
    // Four frames at 90 degrees a second give a phase of 22.5 degrees; its sine, about 0.383,
    // times 0.125 is a breath of about 0.048.
    EXPECT_FLOAT_EQ(player().breath, std::sin(4 * dt * 90.0f * 0.017452778f) * 0.125f);
    EXPECT_EQ(player().weaponBobY, -player().breath) << "breathing only, from the quarter second on";
}

TEST_F(FpsAnimatorTest, WeaponBobsAreZeroWithWeaponBobOffOrInRetroView)
{
    struct Case {
        const char* what;
        bool weaponBob, retro;
    };
    // The retro case leaves the weapon bob on, so that only the retro view can be what silences
    // it.
    for (const Case& c : {Case{"\"weaponbob\" off", false, false}, Case{"retro view", true, true}}) {
        for (bool walking : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (walking ? ", walking" : ", idle"));
            level.settings.weaponbob = c.weaponBob;
            level.worldState.map->playerRetro = c.retro;
            movement->velocity = walking ? sf::Vector3f{40.0f, 0.0f, 0.0f} : sf::Vector3f{};
            // Starting from 3, the bobs pass only if the animator writes the zeros itself. The
            // phases start at 90 so that the camera's own bob and breath are clearly not zero.
            player().weaponBobY = 3.0f;
            player().weaponBobX = 3.0f;
            player().idlePhase = 90.0f;
            player().bobPhase = 90.0f;
            Run(3);
            EXPECT_EQ(player().weaponBobY, 0.0f);
            EXPECT_EQ(player().weaponBobX, 0.0f);
            EXPECT_NE(walking ? player().bobSide : player().breath, 0.0f) << "the camera still moves";
        }
    }
}

TEST_F(FpsAnimatorTest, AJumpSoundsOnItsFrameAndHoldsTheBobUntilLanding)
{
    // Slot 6 is the level's jump sound. Left null while the level does have an info record, it
    // must fall back to the player's.
    info.levelSoundHandles[6] = nullptr;
    level.worldState.map->mapInfo = &info;
    Walk();
    Run(20);
    ASSERT_GT(player().bobPhase, 0.0f);

    // The input's flag marks the frame of the jump and starts the sound, while the player's flag
    // lasts as long as the flight and holds the bob.
    input->jumped = true;
    player().jumping = true;
    EXPECT_EQ(Run(1), std::vector<uint64_t>{kJumpLength}) << "the level has none of its own: the player's";
    // The input controller does not run here, so the test has to end the one-frame flag itself.
    input->jumped = false;
    EXPECT_TRUE(Run(kFramesPerCycle).empty()) << "no steps in the air";
    EXPECT_EQ(player().bobPhase, 0.0f);

    player().jumping = false;
    Run(1);
    EXPECT_GT(player().bobPhase, 0.0f) << "the bob resumes on landing";
}

TEST_F(FpsAnimatorTest, ADeadPlayerIsNotAnimatedAndNoSwitchMoves)
{
    Walk();
    input->jumped = true;
    player().health = 0;
    player().bobPhase = 100.0f;
    // The weapon switch, the jump and the new position would each leave a trace in a living
    // player; none may do so here.
    player().switchDirection = -1;
    player().position = {200.0f, 0.0f, 300.0f};
    const int32_t cellX = player().cellX;
    const SoundId before = NextSoundId;
    EXPECT_FALSE(animator->Update(0.1f));
    EXPECT_EQ(player().bobPhase, 100.0f);
    EXPECT_EQ(player().switchOffset, 0.0f);
    EXPECT_EQ(player().cellX, cellX);
    EXPECT_EQ(NextSoundId, before);

    // Nothing but the health changes, so the same pending state now takes effect. The position
    // 200, 300 falls in cell 3, 4 (200 / 64 and 300 / 64, cut to whole numbers).
    player().health = 1;
    EXPECT_TRUE(animator->Update(0.1f));
    EXPECT_LT(player().switchOffset, 0.0f) << "alive, the switch lowers the weapon";
    EXPECT_EQ(player().cellX, 3);
    EXPECT_EQ(player().cellZ, 4);
}

// Walking and jumping are read from both siblings: without either one the animator does nothing,
// not even the weapon switch or the map cell.
class FpsAnimatorWithoutASiblingTest : public FpsAnimatorTest, public testing::WithParamInterface<const char*> {};

TEST_P(FpsAnimatorWithoutASiblingTest, NothingIsAnimated)
{
    Walk();
    input->jumped = true;
    player().RemoveController(GetParam());
    // One of these now points at a removed controller. Both are cleared, as the rest of the test
    // needs neither.
    movement = nullptr;
    input = nullptr;
    player().switchDirection = -1;
    player().position = {200.0f, 0.0f, 300.0f};
    const int32_t cellX = player().cellX;
    EXPECT_TRUE(Run(30).empty());
    EXPECT_EQ(player().idlePhase, 0.0f);
    EXPECT_EQ(player().bobPhase, 0.0f);
    EXPECT_EQ(player().switchOffset, 0.0f);
    EXPECT_EQ(player().cellX, cellX);
}

// Adding 6 skips the shared "PLAYER", so the tests end in MOVEMENT and INPUT.
INSTANTIATE_TEST_SUITE_P(MissingController, FpsAnimatorWithoutASiblingTest,
                         testing::Values("PLAYERMOVEMENT", "PLAYERINPUT"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param + 6); });

}  // namespace
