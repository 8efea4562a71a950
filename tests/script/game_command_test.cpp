/*
 * Runs the "game" and "settings" commands word by word and checks their status, log and effects.
 * Saves and loads become a path under "Saves/" that is handed to the menu, whose last save and
 * load paths the tests read back. If the level exists but is not built, a save is held until the
 * build and a load until the scene's next update. The settings tests look at the global settings,
 * the renderer and the variables a check writes to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "core/vars/save_database.h"
#include "frontend/save_slot.h"
#include "level_command_fixture.h"
#include "media/renderer/renderer.h"

namespace {

using Words = std::vector<std::string>;

class GameCommandTest : public LevelCommandTest {};

// The slot word becomes part of a file name: "3" gives "Saves/Slot3.save". A word holding a slash,
// a backslash or a zero byte is therefore refused before any path reaches the menu.
TEST_F(GameCommandTest, SaveWordsNameTheSlotFileAndAWordThatLeavesSavesIsRefused)
{
    struct Case {
        Words arguments;
        std::string saved;  // the path the menu was given; empty: none
        std::string log;
    };
    const std::string slotError = "[Script Error] .script : Invalid slot specified with 'game save slot' command\n";
    // The zero-byte word is built with an explicit length of 3; from the plain literal the string
    // would end after "a" and be an acceptable slot. An unknown word such as "banana" saves
    // nothing and logs nothing.
    const Case cases[] = {
        {{"save", "slot", "3"}, "Saves/Slot3.save", ""},
        {{"save", "auto"}, "Saves/SlotAuto.save", ""},
        {{"save", "quick"}, "Saves/SlotQuick.save", ""},
        {{"save", "banana"}, "", ""},
        {{"save", "slot"},
         "",
         "[Script Error] .script : Not enough parameters specified with 'game save slot' command\n"},
        {{"save"}, "", "[Script Error] .script : Not enough parameters specified with 'game save' command\n"},
        {{"save", "slot", "../x"}, "", slotError},
        {{"save", "slot", "a\\b"}, "", slotError},
        {{"save", "slot", std::string("a\0b", 3)}, "", slotError},
        {{}, "", "[Script Error] .script : Not enough parameters specified with 'game' command\n"},
    };
    for (const Case& c : cases) {
        // The menu keeps its last path, so without this a refused save would seem to have saved
        // the previous case's file.
        menuState.menu->lastSavePath.clear();
        ClearLog();
        // Cleared first, so that finding it true afterwards proves the command set it, even on its
        // error paths.
        engine.continueRunning = false;
        // Status 2 is what a started load returns to end the script; a save must let the script go
        // on.
        EXPECT_NE(Run("game", c.arguments), 2);
        EXPECT_TRUE(engine.continueRunning);
        EXPECT_EQ(menuState.menu->lastSavePath, c.saved) << c.saved;
        EXPECT_EQ(LogText(), c.log) << c.saved;
    }
    // Letters are accepted as well as digits.
    EXPECT_TRUE(IsValidSlotWord("Quick"));
}

// Three outcomes are told apart: a real slot word ends the script with status 2 and skips a level
// update, an unknown word ends it without the skip, and a refused or missing slot gives 0 or 1 and
// hands the menu no path.
TEST_F(GameCommandTest, ALoadEndsTheScriptAndSkipsOneLevelUpdateEvenWhenNothingLoads)
{
    struct Case {
        Words arguments;
        int32_t status;
        bool keep;
        bool skip;
        std::string loaded;
    };
    // Every case needs at least one word, because the failure messages read the last one. The
    // final row's true flag must come from its own command, since the row before leaves it false.
    const Case cases[] = {
        {{"load", "quick"}, 2, false, true, "Saves/SlotQuick.save"},
        {{"load", "auto"}, 2, false, true, "Saves/SlotAuto.save"},
        {{"load", "slot", "7"}, 2, false, true, "Saves/Slot7.save"},
        {{"load", "banana"}, 2, false, false, ""},
        {{"load", "slot", "../x"}, 0, false, false, ""},
        {{"load", "slot"}, 1, false, false, ""},
        {{"load"}, 1, true, false, ""},
    };
    for (const Case& c : cases) {
        menuState.menu->lastLoadPath.clear();
        engine.skipLevelUpdate = false;
        EXPECT_EQ(Run("game", c.arguments), c.status) << c.arguments.back();
        EXPECT_EQ(engine.continueRunning, c.keep) << c.arguments.back();
        EXPECT_EQ(engine.skipLevelUpdate, c.skip) << c.arguments.back();
        EXPECT_EQ(menuState.menu->lastLoadPath, c.loaded) << c.arguments.back();
    }
    EXPECT_NE(LogText().find("[Script Error] .script : Invalid slot specified with 'game load slot' command\n"),
              std::string::npos);
}

TEST_F(GameCommandTest, ShadowMinAlphaSetsTheRenderersFloor)
{
    EXPECT_EQ(Run("game", {"shadowminalpha", "0.3"}), 1);
    EXPECT_FLOAT_EQ(gRenderer->shadowMinAlpha, 0.3f);
    // The number is missing here, so the floor set by the first command has to survive.
    Run("game", {"shadowminalpha"});
    EXPECT_FLOAT_EQ(gRenderer->shadowMinAlpha, 0.3f);
    EXPECT_EQ(LogText(),
              "[Script Error] .script : Not enough parameters specified with 'game shadowminalpha' command\n");
}

// The path is checked on both sides of ReadMapFile: empty while the save is held, filled once the
// build has run it.
TEST_F(GameCommandTest, ASaveInASceneBeforeItsLevelRunsOnceTheLevelIsBuilt)
{
    UnbuiltLevel();
    EXPECT_EQ(Run("game", {"save", "quick"}), 1);
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_EQ(menuState.menu->lastSavePath, "");
    world.map->ReadMapFile(true);
    EXPECT_EQ(menuState.menu->lastSavePath, "Saves/SlotQuick.save");
}

// The scene's first line runs inside its level's load, which no load may replace under itself.
TEST_F(GameCommandTest, ALoadInASceneBeforeItsLevelWaitsForTheScenesNextUpdateOrSaysWhyNot)
{
    UnbuiltLevel();
    EXPECT_EQ(Run("game", {"load", "quick"}), 1);
    EXPECT_TRUE(engine.continueRunning);
    // The file does not exist, so no load is queued and the scene simply goes on.
    EXPECT_EQ(vn.gameToLoad, "");
    EXPECT_EQ(LogText(), "[Script Warning] .script : No saved game to load in \"Saves/SlotQuick.save\"\n");

    // A file that exists is enough for the load to be queued; its unusable content only shows when
    // the load is tried.
    WriteFileBytes("Saves/Slot2.save", "not a saved game\n");
    ClearLog();
    EXPECT_EQ(Run("game", {"load", "slot", "2"}), 1);
    // The scene is held here, since a queued load is about to replace it.
    EXPECT_FALSE(engine.continueRunning);
    EXPECT_EQ(menuState.menu->lastLoadPath, "");
    // The update hands the queued path to the menu and clears it, so the same load is not tried
    // again on the next update.
    vn.LateUpdate(0.0f);
    EXPECT_EQ(menuState.menu->lastLoadPath, "Saves/Slot2.save");
    EXPECT_EQ(vn.gameToLoad, "");
    // Refused: the scene goes on before its level.
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_FALSE(world.map->built);
    // Searching backwards from position 0 matches only at the very start, so this checks the first
    // message and leaves the rest of the log open.
    EXPECT_EQ(LogText().rfind("Failed to load game from \"Saves/Slot2.save\"", 0), 0u) << LogText();
}

TEST_F(GameCommandTest, BeforeAnyLevelASaveWarnsAndALoadStillStarts)
{
    // Having no map differs from having an unbuilt one: a save has nothing to wait for and warns,
    // while a load needs no level and starts at once.
    world.map.reset();
    Run("game", {"save", "quick"});
    EXPECT_EQ(menuState.menu->lastSavePath, "");
    EXPECT_EQ(LogText(), "[Script Warning] .script : 'game' needs a running level\n");
    EXPECT_EQ(Run("game", {"load", "quick"}), 2);
    EXPECT_EQ(menuState.menu->lastLoadPath, "Saves/SlotQuick.save");
}

class SettingsCommandTest : public LevelCommandTest {};

// The prefix of the variable's name picks the store: "global." names land in the engine's table,
// "db." names in the saved database.
TEST_F(SettingsCommandTest, ChecksStoreTheWindowSizeAndScalesIntoVariables)
{
    gSettings->scale = 1.5f;
    gSettings->timeScale = 0.25f;
    Run("settings", {"check", "resolution", "global.w", "global.h"});
    Run("settings", {"check", "scale", "global.s"});
    Run("settings", {"check", "timescale", "db.ts"});
    EXPECT_EQ(engine.globalVariables.at("global.w"), "320");
    EXPECT_EQ(engine.globalVariables.at("global.h"), "180");
    EXPECT_EQ(engine.globalVariables.at("global.s"), "1.5");
    // The database has to be flushed before its file is read, or the new value might not be there
    // yet.
    FlushDatabase();
    EXPECT_EQ(ReadFileBytes("Saves/db.txt"), "1\ndb.ts 0.25\n");
}

TEST_F(SettingsCommandTest, SetScaleRebuildsThePostTargetsAndRefusesScalesTheWindowCannotTake)
{
    EXPECT_EQ(Run("settings", {"set", "scale", "0.5"}), 1);
    EXPECT_FLOAT_EQ(gSettings->scale, 0.5f);
    EXPECT_FLOAT_EQ(gRenderer->windowSettings.renderScale, 0.5f);
    // Half of the 320 by 180 window.
    EXPECT_EQ(gRenderer->post.sceneTarget.getSize(), sf::Vector2u(160, 90));
    EXPECT_EQ(LogText(), "");

    // Besides zero, negative and non-finite values, both extremes are refused: 1e6 would ask for a
    // target 320 million pixels wide, and 0.001 for one of 0.32 pixels.
    for (const char* refused : {"0", "-1", "nan", "inf", "1e6", "0.001"}) {
        ClearLog();
        EXPECT_EQ(Run("settings", {"set", "scale", refused}), 0) << refused;
        EXPECT_FLOAT_EQ(gSettings->scale, 0.5f) << refused;
        EXPECT_FLOAT_EQ(gRenderer->windowSettings.renderScale, 0.5f) << refused;
        EXPECT_EQ(LogText(), "[Script Error] .script : Invalid number specified with 'settings set scale' command\n")
            << refused;
    }
    // Still the size from the accepted scale, so no refused value resized the target.
    EXPECT_EQ(gRenderer->post.sceneTarget.getSize(), sf::Vector2u(160, 90));
}

// Unlike the render scale, a time scale of zero is valid. It is also the last accepted value, so
// each refused one must leave zero in place.
TEST_F(SettingsCommandTest, SetTimeScaleTakesZeroButNoNegativeOrEndlessValue)
{
    Run("settings", {"set", "timescale", "0.5"});
    EXPECT_FLOAT_EQ(gSettings->timeScale, 0.5f);
    Run("settings", {"set", "timescale", "0"});
    EXPECT_FLOAT_EQ(gSettings->timeScale, 0.0f);
    for (const char* refused : {"-0.5", "inf", "nan"}) {
        EXPECT_EQ(Run("settings", {"set", "timescale", refused}), 0) << refused;
        EXPECT_FLOAT_EQ(gSettings->timeScale, 0.0f) << refused;
    }
}

TEST_F(SettingsCommandTest, MissingWordsAreReportedAndUnknownOnesIgnored)
{
    // The second text is the command as the error message quotes it; an empty one marks words that
    // are ignored without a message.
    const std::vector<std::pair<Words, std::string>> cases = {
        {{}, "settings"},
        {{"check"}, "settings check"},
        {{"check", "resolution", "w"}, "settings check resolution"},
        {{"check", "scale"}, "settings check scale"},
        {{"check", "timescale"}, "settings check timescale"},
        {{"set"}, "settings set"},
        {{"set", "scale"}, "settings set scale"},
        {{"set", "timescale"}, "settings set timescale"},
        {{"set", "gamma", "2"}, ""},
        {{"reset"}, ""},
    };
    for (const auto& [arguments, words] : cases) {
        ClearLog();
        engine.continueRunning = false;
        EXPECT_EQ(Run("settings", arguments), 1) << words;
        EXPECT_TRUE(engine.continueRunning);
        EXPECT_EQ(LogText(), words.empty() ? ""
                                           : "[Script Error] .script : Not enough parameters specified with '" + words
                                                 + "' command\n");
    }
    EXPECT_FLOAT_EQ(gSettings->scale, 1.0f);
    // "check resolution w" names one variable where two are needed, and it must not store even the
    // width.
    EXPECT_TRUE(engine.globalVariables.empty());
}

}  // namespace
