// The console's "build" and "build save".
#include <gtest/gtest.h>

#include <filesystem>

#include "entities/build/player_build_controller.h"
#include "entities/player/player_window_level.h"
#include "script/script_engine.h"
#include "support/files.h"
#include "support/scoped_data_folder.h"

namespace fs = std::filesystem;

namespace {

// A level named Courtyard in a data folder of its own, with the console lines typed straight into
// the game.
class ConsoleBuildTest : public testing::Test, protected PlayerWindowLevel {
protected:
    void SetUp() override
    {
        fs::create_directories(dir.Path() / "Data/Scripts");
        OpenLevel();
        world.map->fileName = "Courtyard.map";
    }
    void TearDown() override { CloseLevel(); }
    // The map's file name without ".map", followed by "Ent.script".
    fs::path Script() const { return dir.Path() / "Data/Scripts/CourtyardEnt.script"; }

    ScopedWorkDir dir;
    ScopedDataFolder data{"Data/"};
};

TEST_F(ConsoleBuildTest, BuildStartsThenSwitchesOffAndOnAndBuildSaveWritesTheScript)
{
    // None of these starts build mode: saving needs it to be running already, and the word must
    // match in case and without spaces around it.
    for (const char* line : {"build save", "Build", "build ", " build"})
        ConsoleCommand(line);
    EXPECT_EQ(player().buildController, nullptr);
    EXPECT_FALSE(fs::exists(Script()));

    ConsoleCommand("build");
    PlayerBuildController* controller = player().buildController;
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(player().GetController("BUILDCONTROLLER"), controller);
    EXPECT_TRUE(controller->active);
    ConsoleCommand("build");
    EXPECT_FALSE(controller->active);
    ConsoleCommand("build");
    EXPECT_TRUE(controller->active);
    // Switching off and on keeps the same controller; it is not made anew.
    EXPECT_EQ(player().buildController, controller);

    ConsoleCommand("build save");
    // Nothing has been placed, so the saved procedure has no lines between its head and its "end".
    EXPECT_EQ(ReadFileBytes(Script()), "procedure LoadEntities\nend");
}

TEST_F(ConsoleBuildTest, WithoutALevelNothingHappens)
{
    world.map.reset();
    ConsoleCommand("build");
    ConsoleCommand("build save");
    EXPECT_FALSE(fs::exists(Script()));
}

}  // namespace
