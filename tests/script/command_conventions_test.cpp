/*
 * Checks how numbers become colour bytes and which checks a world command passes before it acts.
 * The fixture registers "probe", which goes through the shared helpers in turn: wait for the level
 * build, need a level, need a parameter, need a finite number. Words that get through land in
 * "ran", so the tests see from that list and the log where a call stopped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "entities/running_level.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/map_file_writer.h"
#include "support/scoped_data_folder.h"
#include "support/script_lines.h"
#include "world/map.h"

namespace {

TEST(CommandNumbers, AColourByteIsTheLowByteOfTheCutWholeNumber)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        int truncated;
        int floored;
    };
    // 300 gives 300 - 256 = 44. -0.5 is cut to 0 but floored to -1, whose low byte is 255; -1.5
    // gives -1 and -2, so 255 and 254. Huge and infinite values act as if held at the int32
    // limits, whose low bytes are 255 and 0, and NaN gives 0.
    const Case cases[] = {
        {0.0f, 0, 0},      {255.9f, 255, 255}, {256.0f, 0, 0},    {300.0f, 44, 44},
        {-1.0f, 255, 255}, {-0.5f, 0, 255},    {-1.5f, 255, 254}, {1e12f, 255, 255},
        {-1e12f, 0, 0},    {inf, 255, 255},    {-inf, 0, 0},      {std::nanf(""), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncatedByte(c.value), c.truncated) << c.value;
        EXPECT_EQ(FlooredByte(c.value), c.floored) << c.value;
    }
}

class CommandConventionsTest : public ::testing::Test, protected LevelGameStates {
protected:
    void SetUp() override
    {
        OpenLevelStates();
        CurrentGameState = &vn;
        world.mapFilePath = DataFolder + "Maps/Level.map";
        WriteFileBytes(world.mapFilePath, MapFileWriter(1, 4, 4).Text());
        // A world command as every later one is written: deferred, refused without a level, then checked.
        engine.RegisterCommand("probe", [this](std::vector<std::string>& arguments) -> int32_t {
            engine.continueRunning = true;
            // Waiting comes before the other checks: a deferred call is not judged until the
            // replay, when the level exists and the call runs through here again.
            if (DeferUntilLevelBuilt("probe", arguments))
                return 1;
            if (!RunningLevel())
                return NeedsRunningLevel("probe");
            if (arguments.empty())
                return NotEnoughParameters("probe");
            // std::stof reads "inf" and "nan" without throwing, so they have to be caught here.
            // This refusal returns 0, where the others return 1.
            if (!AllFinite({std::stof(arguments[0])}, "probe"))
                return 0;
            ran.push_back(arguments[0]);
            return 1;
        });
    }
    void TearDown() override { CloseLevelStates(); }

    ScopedWorkDir dir;
    ScopedDataFolder data{"Data/"};
    std::vector<std::string> ran;
};

TEST_F(CommandConventionsTest, WorldCommandsWaitForTheLevelBuildAndReportUnderTheirOwnLines)
{
    Script script = ScriptOfLines({"__DUMMY__", "probe", "probe 7"});
    script.sourceLines = {0, 3, 5};
    engine.scripts["Intro"] = script;
    engine.currentScript = "Intro";
    // Starts past the "__DUMMY__" entry, so the two steps run the two probes.
    engine.scripts["Intro"].nextLine = 1;
    world.map = std::make_unique<Map>();

    engine.continueRunning = false;
    EXPECT_EQ(engine.scripts["Intro"].Step(), 1);
    EXPECT_EQ(engine.scripts["Intro"].Step(), 1);
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(vn.deferredCommandLines, (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(LogText(), "");

    // The build replays them in order, each under the line it was kept with.
    world.map->ReadMapFile(true);
    // The bare "probe" was deferred too, and fails only now for want of a parameter.
    EXPECT_EQ(ran, (std::vector<std::string>{"7"}));
    EXPECT_NE(
        LogText().find("[Script Error] Intro.script Line 3: Not enough parameters specified with 'probe' command\n"),
        std::string::npos)
        << LogText();
    // The replay must not leave its last line number behind, or later messages would name it.
    EXPECT_EQ(CurrentScriptLine, -1);
}

TEST_F(CommandConventionsTest, WithoutAnyLevelAWorldCommandChangesNothingAndWarnsOnce)
{
    world.map.reset();
    EXPECT_EQ(engine.Execute("probe", {"1"}), 1);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(vn.deferredCommands.empty());
    EXPECT_EQ(LogText(), "[Script Warning] .script : 'probe' needs a running level\n");
}

TEST_F(CommandConventionsTest, ANumberThatIsNotFiniteIsRefusedWithTheCommandsWords)
{
    world.map = std::make_unique<Map>();
    // Marks the level as built, so the probe runs at once and is not deferred.
    world.map->built = true;
    EXPECT_EQ(engine.Execute("probe", {"inf"}), 0);
    EXPECT_EQ(engine.Execute("probe", {"nan"}), 0);
    EXPECT_EQ(engine.Execute("probe", {"2.5"}), 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"2.5"}));
    EXPECT_EQ(LogText(),
              "[Script Error] .script : Invalid number specified with 'probe' command\n"
              "[Script Error] .script : Invalid number specified with 'probe' command\n");
}

}  // namespace
