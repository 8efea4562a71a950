/*
 * Exercises start-up and shut-down through the functions the program itself uses: command-line
 * options, the cheat-mode probe, loading of the global resources and creation of the game states.
 * Results are read from global variables, from the Application that owns the created objects, and
 * from the log text. Because those globals outlive a test, the fixture sets the data folder and
 * the pack switch beforehand, and afterwards shuts the application down and puts the defaults
 * back.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "app/application.h"
#include "app/startup.h"
#include "core/runtime/stop_signals.h"
#include "core/text/log.h"
#include "core/pack/data_pack.h"
#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "entities/player_carry_over.h"
#include "frontend/menu/menu.h"
#include "states/game_state.h"
#include "support/files.h"

namespace {
// Data folder and pack switch as a fresh process has them; restored after each test.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataFolder = "Data/";
        UsePack = true;
    }
    void TearDown() override
    {
        // This is a second call for the tests that shut down themselves, so ShutDown has to cope
        // with an application that is already empty.
        ShutDown(app);
        DataFolder = "Data/";
        UsePack = true;
        // LoadGlobalResources fills both of these from the data files; left alone, the values
        // would leak into the next test.
        PlayerStartValues = {};
        PlayerCarryOver = {};
    }
    // Declared before app, so it is destroyed after it.
    ScopedWorkDir dir;
    Application app;
};

// The game states come with the script engine, which loads its scripts: none in these tests.
const std::string kNoScriptsLoaded = "[Loading scripts]\nScripts loaded!\n";
}  // namespace

TEST_F(StartupTest, LastMapOptionWinsAndTheWorldIsCurrentFromTheStart)
{
    CreateGameStates(app);
    ASSERT_EQ(CurrentGameState, MenuState);
    ApplyMapOptions(ParseCommandLine({"storey", "-map", "2", "-map", "5"}));
    EXPECT_EQ(CurrentGameState, WorldState);
    EXPECT_EQ(WorldState->pendingLevel, 5);
    // Going straight to a level also marks the menu's titles as shown.
    EXPECT_TRUE(MenuState->menu->titlesShown);
    EXPECT_EQ(LogText(), kNoScriptsLoaded);
}

TEST_F(StartupTest, MapOptionWithoutANumberStartsInLevelZero)
{
    CreateGameStates(app);
    ApplyMapOptions(ParseCommandLine({"storey", "-map", "first"}));
    EXPECT_EQ(CurrentGameState, WorldState);
    // A value that is no number still counts as a request for a level, so the world starts at 0;
    // only a missing value leaves the menu current.
    EXPECT_EQ(WorldState->pendingLevel, 0);
    EXPECT_EQ(LogText(), kNoScriptsLoaded + "\"-map first\" is not a level number; starting in level 0\n");
}

TEST_F(StartupTest, MapOptionAsLastArgumentIsIgnored)
{
    CreateGameStates(app);
    ApplyMapOptions(ParseCommandLine({"storey", "-map"}));
    EXPECT_EQ(CurrentGameState, MenuState);
    // -1 means that no level is waiting to be loaded.
    EXPECT_EQ(WorldState->pendingLevel, -1);
    EXPECT_EQ(LogText(), kNoScriptsLoaded + "\"-map\" needs a level number after it; the option is ignored\n");
}

TEST_F(StartupTest, DataOptionSetsTheFolderAndTurnsThePackOff)
{
    std::filesystem::create_directory("Mine");
    // Here the first of two options wins, "Mine" over "Other", while for "-map" the last one does.
    // The folder gets its closing slash added.
    ApplyDataOption(ParseCommandLine({"storey", "-data", "Mine", "-data", "Other"}));
    EXPECT_EQ(DataFolder, "Mine/");
    EXPECT_FALSE(UsePack);

    // The first half changed both globals, so they are put back by hand to show that an incomplete
    // option leaves them alone.
    DataFolder = "Data/";
    UsePack = true;
    ApplyDataOption(ParseCommandLine({"storey", "-data"}));
    EXPECT_EQ(DataFolder, "Data/");
    EXPECT_TRUE(UsePack);
    EXPECT_EQ(LogText(), "\"-data\" needs a folder after it; the option is ignored\n");
}

// The game still starts (every data file is then missing, each with its own line).
TEST_F(StartupTest, DataOptionNamingNoFolderSaysSoAndKeepsTheFolder)
{
    WriteFileBytes("Notes.txt", "x");
    // The third name contains a control byte. The log has to show it as the four visible
    // characters \x01, while DataFolder keeps the raw byte.
    const struct {
        const char* given;
        const char* line;
    } cases[] = {
        {"Nowhere", "\"-data\": the folder \"Nowhere\" does not exist; the game starts without its data files\n"},
        {"Notes.txt", "\"-data\": \"Notes.txt\" is not a folder; the game starts without its data files\n"},
        {"Bad\x01Name",
         "\"-data\": the folder \"Bad\\x01Name\" does not exist; the game starts without its data "
         "files\n"},
    };
    for (const auto& c : cases) {
        ClearLog();
        ApplyDataOption(ParseCommandLine({"storey", "-data", c.given}));
        EXPECT_EQ(DataFolder, std::string(c.given) + "/");
        EXPECT_FALSE(UsePack);
        EXPECT_EQ(LogText(), c.line) << c.given;
    }
}

TEST_F(StartupTest, CheatModeNeedsDataOptionAndTheFile)
{
    EXPECT_FALSE(ProbeCheatMode());
    // The file lies in the working folder, not below the data folder, and its being there is
    // enough: it is empty.
    WriteFileBytes("cheatmode", "");
    EXPECT_FALSE(ProbeCheatMode());  // with the pack in use only its (empty) index is asked
    // No folder "Game" exists here. The option still switches the pack off, and that makes the
    // probe look at the disk.
    ApplyDataOption(ParseCommandLine({"storey", "-data", "Game"}));
    EXPECT_TRUE(ProbeCheatMode());
    std::filesystem::remove("cheatmode");
    EXPECT_FALSE(ProbeCheatMode());
}

TEST_F(StartupTest, GlobalResourcesReadPlayerFileAndStartWeapon)
{
    WriteFileBytes("Game/Game.dat", "comment\nMy Game\n1 1 0 3 0 0 1 0\n");
    WriteFileBytes("Game/Player.dat", "20\n64\n1.5 50\n");
    // Together with the "-data" option this makes the probe succeed, which shows up below as
    // cheatKeys.
    WriteFileBytes("cheatmode", "");
    ApplyDataOption(ParseCommandLine({"storey", "-data", "Game"}));
    LoadGlobalResources(app, "storey");

    ASSERT_NE(gSettings, nullptr);
    ASSERT_NE(gGameResources, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory("Saves"));
    EXPECT_TRUE(gSettings->cheatKeys);
    EXPECT_EQ(gGameResources->gameInfo.title, "My Game");
    EXPECT_EQ(PlayerStartValues.collisionRadius, 20);
    // The loaded factor is 0.5, not the 1.5 that stands in the file.
    EXPECT_FLOAT_EQ(PlayerStartValues.speedFactor, 0.5f);
    EXPECT_FLOAT_EQ(gSettings->eyeHeight, 50.0f);
    EXPECT_EQ(PlayerCarryOver.currentWeapon, 2);
    // The start weapon has to be owned as well as selected, so both fields are checked for the
    // same index, 2.
    EXPECT_EQ(PlayerCarryOver.owned[2], 1);
    EXPECT_NE(LogText().find("Global game resources were loaded successfully\n"), std::string::npos);
}

TEST_F(StartupTest, AStopSignalBeforeAStepLeavesTheRestUndoneAndShutDownStillWorks)
{
    InstallStopSignals();
    // Raised before loading begins, so not even the first step may run: the settings stay null and
    // the log has no loading line.
    std::raise(SIGTERM);
    EXPECT_FALSE(LoadGlobalResources(app, "storey"));
    // The fixture's TearDown does not forget the signal, so without this call the stop would still
    // be remembered in later tests.
    ForgetStopSignal();
    EXPECT_EQ(gSettings, nullptr);
    EXPECT_EQ(gGameResources, nullptr);
    EXPECT_EQ(LogText().find("[Loading game info]"), std::string::npos);
    ShutDown(app);
}

TEST_F(StartupTest, ShutDownDeletesEverythingStartUpMadeAndClearsTheGlobals)
{
    LoadGlobalResources(app, "storey");
    CreateGameStates(app);
    // The globals are plain pointers to objects that app owns. They must match while the objects
    // live and be null once those are deleted, or they would dangle.
    EXPECT_EQ(gSettings, app.settings.get());
    EXPECT_EQ(gGameResources, app.resources.get());
    EXPECT_EQ(gScriptEngine, app.scriptEngine.get());
    EXPECT_EQ(MenuState, app.menuState.get());
    EXPECT_EQ(VNState, app.vnState.get());
    EXPECT_EQ(WorldState, app.worldState.get());
    // Two null pointers would pass the comparisons above, so these checks make sure that something
    // was really created.
    EXPECT_NE(VNState, nullptr);
    EXPECT_NE(gScriptEngine, nullptr);

    ShutDown(app);
    EXPECT_EQ(gSettings, nullptr);
    EXPECT_EQ(gGameResources, nullptr);
    EXPECT_EQ(gScriptEngine, nullptr);
    EXPECT_EQ(MenuState, nullptr);
    EXPECT_EQ(VNState, nullptr);
    EXPECT_EQ(WorldState, nullptr);
    EXPECT_EQ(CurrentGameState, nullptr);
    EXPECT_EQ(app.vnState.get(), nullptr);
    EXPECT_EQ(app.scriptEngine.get(), nullptr);
}
