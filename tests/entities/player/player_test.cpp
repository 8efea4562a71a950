// A new player and a new weapon: their start values, controllers and built-in states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "entities/shadow/shadow_controller.h"
#include "support/files.h"

namespace {

// Builds players and a weapon directly, without a level, and compares their fields with the
// expected start values. The Player constructor reads the global gSettings and PlayerStartValues,
// so both are filled in before a player is made. They are put back after it has been destroyed,
// because later tests share them. The weapon's built-in states are checked frame by frame through
// Rows, which reduces each frame to the fields worth comparing.
TEST(Player, StartsWithTheValuesOfItsFilesAndFiveControllersInOrder)
{
    ScopedWorkDir dir;
    Settings settings("Config.ini");
    settings.eyeHeight = 50.0f;
    settings.drawshadows = false;  // the shadow, added last, has a test of its own
    gSettings = &settings;
    const PlayerStartValuesRecord saved = PlayerStartValues;
    PlayerStartValues.collisionRadius = 20;
    PlayerStartValues.movementSpeed = 100;
    {
        // Lives in an inner block so that it is destroyed while gSettings still points at valid
        // settings.
        Player player;
        EXPECT_EQ(player.kind, 8);
        EXPECT_EQ(player.health, 100);
        EXPECT_FLOAT_EQ(player.height, 50.0f);
        EXPECT_FLOAT_EQ(player.radius, 20.0f);
        EXPECT_FLOAT_EQ(player.useReach, 44.0f);
        EXPECT_FLOAT_EQ(player.moveSpeed, 100.0f);
        EXPECT_FLOAT_EQ(player.jumpSpeed, 256.0f);
        EXPECT_FLOAT_EQ(player.landingThreshold, -200.0f);
        EXPECT_EQ(player.currentWeapon, -1);
        EXPECT_EQ(player.pendingWeapon, 0);
        EXPECT_EQ(player.sceneCellTrigger, -1);
        EXPECT_EQ(player.scenePointTrigger, -1);
        EXPECT_FALSE(player.settled);
        EXPECT_FALSE(player.inCutscene);
        EXPECT_FALSE(player.inCutsceneDefault);
        EXPECT_EQ(player.flashlightColour, sf::Color::White);
        EXPECT_EQ(player.yawHistory, std::vector<float>(1024, 0.0f));
        EXPECT_EQ(player.pitchHistory, std::vector<float>(1024, 0.0f));
        // All slots exist from the start, before any weapon definition is loaded; a slot is put to
        // use by its owned flag, not by growing the list.
        EXPECT_EQ(player.weapons.size(), 1024u);
        EXPECT_EQ(player.cheatBuffer->ToString(), "");
        std::vector<std::string> names;
        for (const EntityController* controller : player.controllers)
            names.push_back(controller->name);
        // Comparing whole lists checks the order as well as the names, so a controller added in
        // between fails here.
        EXPECT_EQ(names, (std::vector<std::string>{"PLAYERINPUT", "PLAYERMOVEMENT", "PLAYERCOLLISION",
                                                   "PLAYERFPSANIMATOR", "PLAYERMOUSELOOK"}));
    }
    PlayerStartValues = saved;
    gSettings = nullptr;
}

TEST(Player, GetsABlobShadowLastWithShadowsOnUnlessTheTypeIsFlat)
{
    ScopedWorkDir dir;
    Settings settings("Config.ini");
    gSettings = &settings;
    struct Case {
        bool draw;
        int type;
        bool blob;
    };
    // Type 1 is the flat one and gets no blob, while 0 and 2 do. With drawshadows off the type
    // makes no difference.
    for (const Case& c : {Case{true, 0, true}, Case{true, 1, false}, Case{true, 2, true}, Case{false, 0, false},
                          Case{false, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "drawshadows " << c.draw << ", shadowstype " << c.type);
        settings.drawshadows = c.draw;
        settings.shadowstype = c.type;
        // Made anew for each case, after the settings are changed, because the shadow is decided
        // during construction.
        Player player;
        ASSERT_EQ(player.blobShadow != nullptr, c.blob);
        EXPECT_EQ(player.controllers.size(), c.blob ? 6u : 5u);
        if (c.blob) {
            // blobShadow and the last list entry are the same object, not two shadows.
            EXPECT_EQ(player.controllers.back(), player.blobShadow);
            EXPECT_EQ(player.blobShadow->name, "BLOBSHADOW");
            EXPECT_EQ(player.blobShadow->kindCode, 1);
        }
    }
    gSettings = nullptr;
}

// The part of a StateFrame that the built-in states differ in. The defaulted comparison lets whole
// lists be compared at once; the rates are compared exactly, which holds for the small whole
// numbers used here.
struct FrameRow {
    int32_t image;
    float rate;
    ActionOpcode opcode;
    std::string firstParam;
    float viewOffsetY;
    bool operator==(const FrameRow&) const = default;
};

std::vector<FrameRow> Rows(const EntityState& state)
{
    std::vector<FrameRow> rows;
    // Takes just the first parameter and the vertical view offset; other fields of a frame are not
    // checked by the lists below.
    for (const StateFrame& frame : state.frames)
        rows.push_back({frame.image, frame.rate, frame.opcode, frame.Param(0), frame.viewOffset[1]});
    return rows;
}

TEST(Weapon, StartsIdleAndReadyWithItsThreeBuiltInStates)
{
    // No settings are set up in this test, so a weapon has to be constructible without them.
    const Weapon weapon;
    EXPECT_EQ(weapon.kind, 16);
    ASSERT_NE(weapon.currentState, nullptr);
    EXPECT_EQ(weapon.currentState->name, "IDLE");
    EXPECT_TRUE(weapon.ready);
    EXPECT_EQ(weapon.modelTexture, "NONE");
    EXPECT_EQ(weapon.bullets, 1);
    EXPECT_FLOAT_EQ(weapon.range, 1.0f);
    EXPECT_EQ(weapon.switchOffset, sf::Vector2f(-600.0f, 450.0f));
    EXPECT_EQ(weapon.viewModelScale, sf::Vector3f(0.05f, 0.1f, 0.1f));

    using Op = ActionOpcode;
    ASSERT_EQ(weapon.states.size(), 3u);
    const EntityState& idle = weapon.states[0];
    EXPECT_EQ(idle.name, "IDLE");
    EXPECT_EQ(idle.next, "");
    EXPECT_TRUE(idle.firstFrameAtStateRate);
    EXPECT_FLOAT_EQ(idle.rate, 10.0f);
    // The single idle frame carries READY, and the empty next name above means that no other state
    // follows.
    EXPECT_EQ(Rows(idle), (std::vector<FrameRow>{{1, 4, Op::READY, "0", 0}}));

    const EntityState& attack = weapon.states[1];
    EXPECT_EQ(attack.name, "ATTACK");
    EXPECT_EQ(attack.next, "IDLE");
    EXPECT_FALSE(attack.firstFrameAtStateRate);
    // The shot falls on the second frame and READY on the fourth of eight, so the weapon is marked
    // ready before the animation has run out. The last two frames show the idle image 1 again.
    EXPECT_EQ(Rows(attack), (std::vector<FrameRow>{{2, 1, Op::NONE, "0", 0},
                                                   {3, 1, Op::SOUNDANDATTACK, "0", 0},
                                                   {4, 1, Op::MUZZLEFLASH, "0", 0},
                                                   {5, 1, Op::READY, "0", 0},
                                                   {6, 1, Op::NONE, "0", 0},
                                                   {7, 1, Op::NONE, "0", 0},
                                                   {1, 4, Op::NONE, "0", 0},
                                                   {1, 4, Op::NONE, "0", 0}}));

    const EntityState& reload = weapon.states[2];
    EXPECT_EQ(reload.name, "RELOAD");
    EXPECT_EQ(reload.next, "IDLE");
    // The magazine is filled on the fourth frame, while the view is still shifted by 200; the
    // sound follows on the last one, with the shift back at 0. Frames without a parameter of their
    // own read as "0".
    EXPECT_EQ(Rows(reload), (std::vector<FrameRow>{{1, 0, Op::NONE, "0", 0},
                                                   {1, 5, Op::NONE, "0", 0},
                                                   {1, 5, Op::NONE, "0", 200},
                                                   {1, 5, Op::RELOAD, "0", 200},
                                                   {1, 5, Op::SOUND, "1", 0}}));
}

}  // namespace
