// What the player touches and uses: damaging cells, trigger cells and spots, scripted decorations,
// doors, exits and the use prompt, through whole player updates.
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "core/math/random_percent.h"
#include "definitions/records/map_info.h"
#include "entities/decoration/decoration.h"
#include "entities/door/door.h"
#include "media/sound/sound_manager.h"
#include "platform/input/gamepad.h"
#include "player_controls_level.h"

namespace {

using K = sf::Keyboard;

class PlayerTouchTest : public PlayerControlsTest {
protected:
    void SetUp() override
    {
        PlayerControlsTest::SetUp();
        world.map->mapInfo = &info;
        CurrentGameState = &world;
        Frames(1);  // settled on the ground, in cell (4, 4)
    }
    void TearDown() override
    {
        SetRandomPercentSource({});
        PlayerControlsTest::TearDown();
    }

    void Frames(int count, std::set<int> keys = {}, float dt = 0.125f)
    {
        for (int frame = 0; frame < count; ++frame) {
            Poll(keys);
            player().Update(dt);
        }
    }

    // Starting a scene resets the visual-novel state and makes it current.
    int ScenesStarted() const { return vn.resetCount; }

    // A scripted decoration `ahead` units in front of the player (toward -z at yaw 0).
    Decoration& DecorationAhead(float ahead, int32_t mode)
    {
        auto decoration = std::make_unique<Decoration>(nullptr, 1.0f);
        decoration->hasScript = true;
        decoration->interactionMode = mode;
        decoration->radius = 16.0f;
        decoration->definitionName = "Statue";
        const sf::Vector3f p = player().position;
        decoration->position = {p.x, p.y, -(p.z - ahead)};
        world.map->entities.push_back(std::move(decoration));
        return static_cast<Decoration&>(*world.map->entities.back());
    }

    MapInfo info;
};

TEST_F(PlayerTouchTest, ADamagingCellHurtsFourToSevenAtMostOncePerSecond)
{
    world.map->hurtCells.push_back({4, 4, 32});
    struct Case {
        std::vector<int32_t> draws;  // the amount's draw, then the randomising one
        int32_t damage;
    };
    std::vector<int32_t> draws;
    std::size_t next = 0;
    SetRandomPercentSource([&draws, &next]() { return draws[next++ % draws.size()]; });
    for (const Case& c : {Case{{0, 50}, 4}, Case{{99, 50}, 7}}) {
        SCOPED_TRACE(c.damage);
        draws = c.draws;
        next = 0;
        player().health = 100;
        player().hurtCooldown = 0.0f;
        Frames(1);
        EXPECT_EQ(player().health, 100 - c.damage);
        Frames(7);
        EXPECT_EQ(player().health, 100 - c.damage) << "within the second";
        Frames(1);
        EXPECT_EQ(player().health, 100 - 2 * c.damage) << "a second later";
    }

    // Not in the air, and not above the cell's top.
    player().health = 100;
    player().hurtCooldown = 0.0f;
    player().verticalVelocity = 100.0f;
    player().Update(0.001f);
    EXPECT_EQ(player().health, 100);
    world.map->hurtCells.back().height = 0;
    player().hurtCooldown = 0.0f;
    Frames(9);
    EXPECT_EQ(player().health, 100);
    SetRandomPercentSource({});
}

TEST_F(PlayerTouchTest, ACellTriggerFiresOnceWhileStoodOnAndAgainAfterSteppingOff)
{
    info.cellTriggerNames[2] = "Alarm";
    world.map->cellTriggers = {{9, 0, 9, 0}, {4, 0, 4, 2}};
    const int before = ScenesStarted();
    Frames(1);
    EXPECT_EQ(ScenesStarted(), before + 1);
    EXPECT_EQ(CurrentGameState, &vn);
    EXPECT_EQ(vn.lastFiredTrigger, MapTrigger(4, 0, 4, 2));
    EXPECT_EQ(world.map->firedTriggerIndex, 1);
    EXPECT_EQ(player().sceneCellTrigger, 1);
    EXPECT_EQ(player().scenePointTrigger, -1);

    Frames(3);
    EXPECT_EQ(ScenesStarted(), before + 1) << "standing on it";

    player().position.x += 64.0f;
    Frames(2);
    EXPECT_EQ(vn.lastFiredTrigger.x, -1);
    player().position.x -= 64.0f;
    Frames(2);
    EXPECT_EQ(ScenesStarted(), before + 2);

    // A trigger with a voice plays it instead of a scene; none fires while input is held back.
    info.cellTriggerVoices[2] = LoadSound(WriteTone("voice.wav", {1, 44100, 100}));
    player().position.x += 64.0f;
    Frames(2);
    player().position.x -= 64.0f;
    world.map->inputBlockTimer = 1.0f;
    Frames(2);
    EXPECT_EQ(vn.lastFiredTrigger.x, -1);
    world.map->inputBlockTimer = 0.0f;
    const SoundId sounds = NextSoundId;
    Frames(1);
    EXPECT_EQ(NextSoundId, sounds + 1);
    EXPECT_EQ(ScenesStarted(), before + 2);
    ReleaseSound(info.cellTriggerVoices[2]);
    info.cellTriggerVoices[2] = nullptr;
}

TEST_F(PlayerTouchTest, ATouchDecorationStartsItsSceneOncePerApproachAndIgnoresUse)
{
    gRenderer->forward = {0.0f, 0.0f, 1.0f};  // the view at yaw 0, as the camera keeps it
    struct Case {
        int32_t mode;
        bool byTouch;
        bool byUse;
    };
    for (const Case& c : {Case{1, true, false}, Case{0, false, true}, Case{2, true, true}}) {
        SCOPED_TRACE(c.mode);
        world.map->entities.clear();
        Decoration& statue = DecorationAhead(20.0f, c.mode);
        int before = ScenesStarted();
        Frames(3);
        EXPECT_EQ(ScenesStarted(), before + (c.byTouch ? 1 : 0));
        if (c.byTouch) {
            EXPECT_EQ(player().sceneEntity, &statue);
        }

        // Away and back: a new approach.
        player().position.z += 100.0f;
        Frames(1);
        player().position.z -= 100.0f;
        before = ScenesStarted();
        Frames(1);
        EXPECT_EQ(ScenesStarted(), before + (c.byTouch ? 1 : 0));

        // Out of touch, within use reach and in view: only a decoration that answers the key.
        statue.position.z += 30.0f;  // 50 ahead
        player().sceneEntity = nullptr;
        Frames(1);
        before = ScenesStarted();
        Frames(1, {K::E});
        EXPECT_EQ(player().usePrompt, c.byUse);
        EXPECT_EQ(ScenesStarted(), before + (c.byUse ? 1 : 0));
    }
}

// The use key reaches a scripted decoration within its radius + the player's use reach (the
// player's radius + 24) of its centre: 16 + 40 = 56 for a player and a decoration of radius 16, so
// not from the middle of the next cell, 64 away.
TEST_F(PlayerTouchTest, TheUseKeyReachesADecorationWithinItsRadiusAndTheUseReach)
{
    gRenderer->forward = {0.0f, 0.0f, 1.0f};
    ASSERT_FLOAT_EQ(player().radius, 16.0f);
    for (const float ahead : {55.0f, 57.0f, 64.0f}) {
        SCOPED_TRACE(ahead);
        world.map->entities.clear();
        DecorationAhead(ahead, 0);
        player().sceneEntity = nullptr;
        Frames(1);
        const int before = ScenesStarted();
        Frames(1, {K::E});
        EXPECT_EQ(ScenesStarted(), before + (ahead < 56.0f ? 1 : 0));
    }
}

// A broken scripted decoration answers the use key no more and sorts after the living ones,
// however near it was when it broke.
TEST_F(PlayerTouchTest, ADeadDecorationLeavesTheUseSearchAndTheOrder)
{
    gRenderer->forward = {0.0f, 0.0f, 1.0f};
    Decoration& broken = DecorationAhead(30.0f, 0);
    Decoration& whole = DecorationAhead(50.0f, 0);
    Frames(1);
    ASSERT_EQ(world.map->entities.front().get(), &broken);
    broken.health = 0;
    Frames(1, {K::E});
    EXPECT_EQ(player().sceneEntity, &whole);
    EXPECT_EQ(world.map->entities.front().get(), &whole);
}

TEST_F(PlayerTouchTest, TheUsePromptShowsForASpotInFrontWithin80)
{
    info.pointTriggerScenes[3] = "Sign";
    const sf::Vector3f p = player().position;
    struct Case {
        const char* what;
        sf::Vector3f offset;
        bool prompt;
    };
    const Case cases[] = {
        {"ahead at 70", {0.0f, 0.0f, -70.0f}, true},  {"ahead and aside", {30.0f, 0.0f, -60.0f}, true},
        {"ahead at 85", {0.0f, 0.0f, -85.0f}, false}, {"behind at 40", {0.0f, 0.0f, 40.0f}, false},
        {"aside at 40", {40.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sf::Vector3f spot = p + c.offset;
        world.map->pointTriggers = {{static_cast<int32_t>(spot.x), 0, static_cast<int32_t>(spot.z), 3}};
        player().scenePointTrigger = -1;
        const int before = ScenesStarted();
        Frames(1);
        EXPECT_EQ(player().usePrompt, c.prompt);
        Frames(1, {K::E});
        EXPECT_EQ(ScenesStarted(), before + (c.prompt ? 1 : 0));
        EXPECT_EQ(player().scenePointTrigger, c.prompt ? 0 : -1);
    }
}

// The attack-block timer (set while a scene or a level start holds attacks back) keeps the cell
// under the player from firing, but a spot the player uses on purpose still answers.
TEST_F(PlayerTouchTest, WhileAttacksAreBlockedAPointTriggerIsUsedAndTheCellTriggerIsNot)
{
    info.cellTriggerNames[2] = "Alarm";
    info.pointTriggerScenes[3] = "Sign";
    world.map->cellTriggers = {{4, 0, 4, 2}};
    const sf::Vector3f p = player().position;
    world.map->pointTriggers = {{static_cast<int32_t>(p.x), 0, static_cast<int32_t>(p.z - 60.0f), 3}};
    world.map->inputBlockTimer = 5.0f;
    const int before = ScenesStarted();
    Frames(1);
    EXPECT_EQ(ScenesStarted(), before) << "the cell trigger waits";
    EXPECT_TRUE(player().usePrompt);
    Frames(1, {K::E});
    EXPECT_EQ(ScenesStarted(), before + 1);
    EXPECT_EQ(player().scenePointTrigger, 0);
    EXPECT_EQ(player().sceneCellTrigger, -1);
}

TEST_F(PlayerTouchTest, AnExitLeavesOnTouchWithin28OrOnUseWithin68)
{
    const sf::Vector3f p = player().position;
    struct Case {
        float ahead;
        bool use;
        bool leaves;
    };
    const Case cases[] = {{20.0f, false, true}, {40.0f, false, false}, {40.0f, true, true}, {72.0f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ahead << (c.use ? " with use" : ""));
        world.map->exits = {p + sf::Vector3f(0.0f, 0.0f, -c.ahead)};
        world.transitionTarget = 0;
        world.transitionArgument = "none";
        Frames(1);
        Frames(1, c.use ? std::set<int>{K::E} : std::set<int>{});
        EXPECT_EQ(world.transitionTarget, c.leaves ? 2 : 0);
        EXPECT_TRUE(player().usePrompt);
        if (!c.leaves)
            continue;
        world.transitionArgument = "pending";
        Frames(1);
        EXPECT_EQ(world.transitionArgument, "pending") << "asked once";
    }
}

TEST_F(PlayerTouchTest, UseOpensTheDoorsInReachOncePerPressOfTheKeyOrThePadButton)
{
    // A closed door `ahead` units in front of the player; use opens doors whichever way it faces.
    const auto doorAhead = [this](float ahead) -> Door& {
        auto door = std::make_unique<Door>(nullptr, DoorType::kSlide);
        const sf::Vector3f p = player().position;
        door->position = {p.x, p.y, -(p.z - ahead)};
        world.map->doors.push_back(std::move(door));
        return *world.map->doors.back();
    };
    struct Case {
        const char* what;
        std::set<int> keys;
        uint16_t pad;
    };
    // The key counts on the frame it goes down, the pad button every frame it is held.
    for (const Case& c : {Case{"the use key", {K::E}, 0}, Case{"the pad's B", {}, PadButton::B}}) {
        SCOPED_TRACE(c.what);
        const auto frames = [&](int count, bool use) {
            for (int frame = 0; frame < count; ++frame) {
                Poll(use ? c.keys : std::set<int>{}, {}, use ? c.pad : uint16_t{0});
                player().Update(0.125f);
            }
        };
        world.map->doors.clear();
        Door& near = doorAhead(60.0f);
        Door& behind = doorAhead(-120.0f);
        frames(1, false);
        EXPECT_FALSE(near.open);

        frames(1, true);
        EXPECT_TRUE(near.open);
        EXPECT_FALSE(behind.open) << "out of reach";

        // Still held while stepping up to the other door: no new press, so it stays shut.
        player().position.z += 60.0f;
        frames(3, true);
        EXPECT_FALSE(behind.open);
        frames(1, false);
        EXPECT_FALSE(behind.open);
        frames(1, true);
        EXPECT_TRUE(behind.open) << "pressed again";
        frames(1, false);
    }
}

TEST_F(PlayerTouchTest, TheLevelForgetsTheSceneObjectItDeletes)
{
    Decoration& statue = DecorationAhead(20.0f, 1);
    Frames(1);
    ASSERT_EQ(player().sceneEntity, &statue);
    statue.removed = true;
    CurrentGameState = &world;
    world.map->Update(0.01f);
    EXPECT_TRUE(world.map->entities.empty());
    EXPECT_EQ(player().sceneEntity, nullptr);
}

}  // namespace
