/*
 * Runs level changes through the world state and checks what is carried over in the global record.
 * Going to a level that exists notes the target and saves the player's state; going past either
 * end of the list destroys the level, returns to the main menu and resets health, armour and
 * weapon ownership. EnterLevel has to come before each change, since it loads the level and sets
 * the player to known values.
 */
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <string>

#include "definitions/records/entity_info.h"
#include "entities/player_carry_over.h"
#include "media/renderer/renderer.h"
#include "support/test_sounds.h"
#include "world/level_states_fixture.h"
#include "world/load_level.h"

namespace {

// Two levels and two weapons; the player of the running level holds both.
class GoToLevelTest : public LevelStatesTest {
protected:
    void SetUp() override
    {
        LevelStatesTest::SetUp();
        AddLevel("First.map");
        AddLevel("Last.map");
        // The two start amounts differ from each other and from the 12 and 0 the player will hold,
        // so a check can tell where a number came from.
        for (int32_t startAmmo : {30, 8}) {
            auto weapon = std::make_unique<WeaponInfo>();
            weapon->ammo = startAmmo;
            store->weapons.push_back(std::move(weapon));
        }
        menu.music.Play(WriteTone("Music/menu.wav", TestTone{}));
        // The record is global, so it is emptied before and after each test to keep one test's
        // values out of the next.
        PlayerCarryOver = {};
    }
    void TearDown() override
    {
        PlayerCarryOver = {};
        LevelStatesTest::TearDown();
    }

    // The player exists only once the level is loaded, so the values are set after that. The
    // reference is good only as long as the level is.
    Player& EnterLevel(int32_t level)
    {
        LoadLevel(level, true);
        Player& player = *world.map->player;
        player.health = 55;
        player.armour = 7;
        player.currentWeapon = 1;
        // Weapon 0 has an empty magazine and spare ammunition, weapon 1 a loaded magazine and none
        // to spare: the two sides of the rule checked at the main menu.
        player.weapons[0].magazine = 0;
        player.weapons[0].ammo = 12;
        player.weapons[0].owned = true;
        player.weapons[1].magazine = 4;
        player.weapons[1].ammo = 0;
        player.weapons[1].owned = true;
        return player;
    }
};

// Going back into the running level keeps the weapons as they were when it was entered.
TEST_F(GoToLevelTest, CarriesHealthArmourAndWeaponAndTheWeaponsOnlyIntoAnotherLevel)
{
    for (int32_t target : {1, 0}) {
        EnterLevel(0);
        // These marks differ from the player's 4, 0 and owned, so they show whether the weapon was
        // written. They are set after the load and just before the call.
        PlayerCarryOver.magazine[1] = 99;
        PlayerCarryOver.ammunition[1] = 98;
        PlayerCarryOver.owned[1] = 0;

        world.map->GoToLevel(target);
        // The level is still there after the call: the target is only noted as pending.
        ASSERT_TRUE(world.map) << target;
        EXPECT_EQ(world.map->pendingLevel, target);
        EXPECT_EQ(world.currentLevel, target);
        EXPECT_EQ(PlayerCarryOver.health, 55) << target;
        EXPECT_EQ(PlayerCarryOver.armour, 7) << target;
        EXPECT_EQ(PlayerCarryOver.currentWeapon, 1) << target;
        // Target 1 is another level, so the marks are overwritten with 4, 0 and 1. Target 0 is the
        // running level, so 99, 98 and 0 must stay.
        const bool carried = target != 0;
        EXPECT_EQ(PlayerCarryOver.magazine[1], carried ? 4 : 99) << target;
        EXPECT_EQ(PlayerCarryOver.ammunition[1], carried ? 0 : 98) << target;
        EXPECT_EQ(PlayerCarryOver.owned[1], carried ? 1 : 0) << target;
    }
}

// The level is deleted in the middle of its own GoToLevel, called from the world state's
// transition inside the world state's late update: the sanitizer build sees any later use of it.
TEST_F(GoToLevelTest, PastTheLastLevelTheGameEndsInTheMainMenu)
{
    struct Case {
        const char* name;
        int32_t transition;
        const char* argument;
        bool pauseKey;
    };
    // The list holds levels 0 and 1. Transition 2 asks for the level after the current one,
    // transition 1 for the number in the argument, and 0 is this test's own sign for calling
    // GoToLevel directly.
    const Case cases[] = {
        {"next level after the last", 2, "", false},
        {"a level number past the list", 1, "2", false},
        {"a negative level number", 1, "-1", false},
        {"called outside a late update, with the pause key down", 0, "", true},
    };
    for (const Case& c : cases) {
        // Entered again for each case, because the case before has destroyed the level.
        EnterLevel(1);
        world.music.Play(WriteTone("Music/level.wav", TestTone{}));
        // The return state and the menu page are set to something other than their expected end
        // values, so the checks below can see them being reset.
        menu.returnTo = &world;
        menu.menu->page = 2;
        CurrentGameState = &world;
        gRenderer->input.keyPressed[sf::Keyboard::Escape] = c.pauseKey;

        if (c.transition != 0) {
            world.ChangeState(c.transition, c.argument);
            // With the fade already full, an update of no time at all is enough to carry out the
            // transition.
            world.fade = 1.0f;
            world.LateUpdate(0.0f);
        } else {
            world.map->GoToLevel(2);
        }
        EXPECT_FALSE(world.map) << c.name;
        EXPECT_FALSE(world.music.Exists()) << c.name;
        EXPECT_EQ(world.currentLevel, 0) << c.name;
        EXPECT_EQ(world.transitionTarget, 0) << c.name;
        EXPECT_EQ(CurrentGameState, &menu) << c.name;
        EXPECT_EQ(menu.returnTo, nullptr) << c.name;
        EXPECT_TRUE(menu.music.IsPlaying()) << c.name;
        EXPECT_EQ(menu.transitionTarget, 0) << c.name;
        EXPECT_EQ(menu.menu->page, 0) << c.name;
        // 100, 0 and -1 replace the 55, 7 and 1 the player had, so nothing of the player's
        // condition reaches the next game.
        EXPECT_EQ(PlayerCarryOver.health, 100) << c.name;
        EXPECT_EQ(PlayerCarryOver.armour, 0) << c.name;
        EXPECT_EQ(PlayerCarryOver.currentWeapon, -1) << c.name;
        EXPECT_EQ(PlayerCarryOver.owned[0] + PlayerCarryOver.owned[1], 0) << c.name;
        // The magazine decides: an empty one brings back the start ammunition, a loaded one keeps
        // the ammunition, even none.
        EXPECT_EQ(PlayerCarryOver.magazine[0], 0) << c.name;
        // Weapon 0 had 12 to spare and gets its starting 30; weapon 1 keeps its 0 and does not get
        // its starting 8.
        EXPECT_EQ(PlayerCarryOver.ammunition[0], 30) << c.name;
        EXPECT_EQ(PlayerCarryOver.magazine[1], 4) << c.name;
        EXPECT_EQ(PlayerCarryOver.ammunition[1], 0) << c.name;
        gRenderer->input.keyPressed[sf::Keyboard::Escape] = false;
        // Stopped so that music left over from this case cannot pass the next case's check that
        // the menu is playing.
        menu.music.Stop();
    }
}

}  // namespace
