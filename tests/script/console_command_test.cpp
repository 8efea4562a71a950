// The console's lines other than "build": switches with their messages, level jumps, "give all"
// and ";" script commands.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "definitions/records/entity_info.h"
#include "frontend/game_state_vn.h"
#include "script/script_engine.h"
#include "support/captured_stdout.h"
#include "script_level_fixture.h"

namespace {

// Types console lines into a running level and reads back the message each one shows.
class ConsoleCommandTest : public ScriptLevelTest {
protected:
    // The message line after the console line ran (empty when it showed none).
    std::string Typed(const std::string& line)
    {
        // Both texts are emptied, so a message from an earlier line cannot pass for this one's.
        world.map->statusText.clear();
        world.map->lastStatusText.clear();
        ConsoleCommand(line);
        return world.map->statusText.toAnsiString();
    }
};

TEST_F(ConsoleCommandTest, SwitchesMatchTheWholeLineAndSayTheNewState)
{
    // One typed line, the setting it concerns, that setting's value afterwards and the message
    // shown.
    struct Case {
        std::string line;
        bool* flag;
        bool after;
        std::string message;
    };
    settings.godMode = false;
    settings.noclip = false;
    settings.aiEnabled = true;
    settings.wireframe = false;
    settings.colliders = false;
    // The rows build on each other, so their order matters: the fourth turns god mode on and the
    // fifth turns it off again. "ai disable" comes twice to show that it sets the state and does
    // not toggle it.
    const std::vector<Case> cases = {
        {"God", &settings.godMode, false, ""},
        {"god ", &settings.godMode, false, ""},
        {" god", &settings.godMode, false, ""},
        {"god", &settings.godMode, true, "God mode enabled"},
        {"god", &settings.godMode, false, "God mode disabled"},
        {"noclip", &settings.noclip, true, "Noclip enabled"},
        {"noclip", &settings.noclip, false, "Noclip disabled"},
        {"ai disable", &settings.aiEnabled, false, "AI disabled"},
        {"ai disable", &settings.aiEnabled, false, "AI disabled"},
        {"ai enable", &settings.aiEnabled, true, "AI enabled"},
        {"wireframe", &settings.wireframe, true, ""},
        {"colliders", &settings.colliders, true, ""},
        {"colliders", &settings.colliders, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Typed(c.line), c.message) << c.line;
        EXPECT_EQ(*c.flag, c.after) << c.line;
    }
    EXPECT_FLOAT_EQ(world.map->statusTime, 1.0f);

    EXPECT_EQ(Typed("moon"), "Moon gravity");
    EXPECT_FLOAT_EQ(settings.gravity, 320.0f);
    EXPECT_EQ(Typed("earth"), "Earth gravity");
    EXPECT_FLOAT_EQ(settings.gravity, 970.0f);
    EXPECT_EQ(Typed("unknown line"), "");
    EXPECT_EQ(Typed(""), "");
}

TEST_F(ConsoleCommandTest, OcclusionTestSwitchesOnlyWhereSupported)
{
    settings.occlusionSupported = false;
    settings.occlusiontest = true;
    // The first round must clear a flag that was on, and the second must not toggle it back on.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Typed("occ"), "Occlusion test not supported on this gpu");
        EXPECT_FALSE(settings.occlusiontest);
    }
    settings.occlusionSupported = true;
    EXPECT_EQ(Typed("occ"), "Occlusion test enabled");
    EXPECT_TRUE(settings.occlusiontest);
    EXPECT_EQ(Typed("occ"), "Occlusion test disabled");
    EXPECT_FALSE(settings.occlusiontest);
}

TEST_F(ConsoleCommandTest, GotoTakesTheSecondWordAsTheLevelAndMapNextGoesOn)
{
    // Levels 0 to 3 exist, so the highest number used below, 3, is still a level.
    store->levels.resize(4);
    struct Case {
        std::string line;
        int32_t target;
        std::string argument;
        int32_t level;
    };
    // Only the start of the line has to be "goto": "gotoxyz 3" goes to level 3. Words after the
    // second are dropped, so "goto 2 9" goes to 2, and "abc" is logged and counts as level 0.
    for (const Case& c : {Case{"gotoxyz 3", 1, "3", 3}, Case{"goto abc", 1, "abc", 0}, Case{"goto 2 9", 1, "2", 2},
                          Case{"map next", 2, "", 3}}) {
        // Put back each round, since the jump before changed it; "map next" then goes from 2 to 3.
        world.currentLevel = 2;
        ConsoleCommand(c.line);
        EXPECT_EQ(world.transitionTarget, c.target) << c.line;
        EXPECT_EQ(world.transitionArgument, c.argument) << c.line;
        // The console line only records the target and its argument; the level changes when the
        // transition is carried out.
        world.OnTransition();
        EXPECT_EQ(world.currentLevel, c.level) << c.line;
        EXPECT_EQ(world.map->pendingLevel, c.level) << c.line;
    }
    EXPECT_EQ(LogText(), "[Script/FSM Error] Failed to convert 'abc' to a number\n");

    // A bare "goto" names no level.
    world.ChangeState(0, "");
    ConsoleCommand("goto");
    // Still the 0 set just before, so no jump was asked for.
    EXPECT_EQ(world.transitionTarget, 0);
}

TEST_F(ConsoleCommandTest, GiveAllFillsTheUsableSlotsOfTheDefinitionsAndGivesTheKeys)
{
    // Three definitions for slots 0 to 2, which leaves slot 3 without one.
    for (int32_t maxAmmo : {50, -1, 30})
        store->weapons.emplace_back(std::make_unique<WeaponInfo>())->maxAmmo = maxAmmo;
    std::vector<Weapon>& weapons = player().weapons;
    // Slot 0 is an ordinary weapon, slot 1 has unlimited ammo, slot 2 is not available, and slot 3
    // is usable but has no definition. All start with 3 rounds, so a slot that was filled shows
    // it.
    for (int k = 0; k < 4; ++k) {
        weapons[static_cast<std::size_t>(k)].available = k != 2;
        weapons[static_cast<std::size_t>(k)].maxAmmo = k == 1 ? -1 : 50;
        weapons[static_cast<std::size_t>(k)].ammo = 3;
    }
    EXPECT_EQ(Typed("give all"), "Everything is added");
    EXPECT_TRUE(weapons[0].owned);
    EXPECT_EQ(weapons[0].ammo, 50);
    EXPECT_TRUE(weapons[1].owned);
    EXPECT_EQ(weapons[1].ammo, -1);  // unlimited stays unlimited
    EXPECT_FALSE(weapons[2].owned);  // not usable: left as it is
    EXPECT_EQ(weapons[2].ammo, 3);
    EXPECT_FALSE(weapons[3].owned);  // past the definitions
    EXPECT_EQ(player().keys, (std::array<bool, 3>{true, true, true}));
}

TEST_F(ConsoleCommandTest, ASemicolonRunsTheRestAsOneScriptCommand)
{
    {
        CapturedStdout out;
        ConsoleCommand(";print x");
        ConsoleCommand(";print \"a b\" c");
        // "print" shows its first argument only: the quotes keep "a b" together as one, and "c" is
        // dropped.
        EXPECT_EQ(out.Text(), "x\na b\n");
    }
    {
        // With a space after the ";" the command word is empty.
        CapturedStdout out;
        ConsoleCommand("; print x");
        ConsoleCommand(";");
        EXPECT_EQ(out.Text(), "");
    }
    ConsoleCommand(";global.seen = 4");
    // An assignment is accepted after the ";" as well, and its value is kept as text.
    EXPECT_EQ(engine.GetVariable("global.seen"), "4");
}

TEST_F(ConsoleCommandTest, AScriptCommandThatOpensASceneLeavesTheWorldOnScreen)
{
    // Does what opening a scene does to the shared state: it makes the scene state current, names
    // a scene and sets the fade.
    engine.RegisterCommand("scene", [this](std::vector<std::string>&) {
        CurrentGameState = &vn;
        vn.currentScene = "Talk";
        vn.fade = 1.0f;
        return 1;
    });
    // Counted from here, so that only a reset caused by the console line is measured.
    const int32_t resets = vn.resetCount;
    ConsoleCommand(";scene");
    EXPECT_EQ(CurrentGameState, &world);
    // The scene is closed again as well: its name goes back to "none", the fade to 0, and the
    // state is reset exactly once.
    EXPECT_EQ(vn.currentScene, "none");
    EXPECT_FLOAT_EQ(vn.fade, 0.0f);
    EXPECT_EQ(vn.resetCount, resets + 1);
}

}  // namespace
