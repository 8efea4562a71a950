// The real executable on a copy of the demo with "-console": a ";" console line runs one script
// command ("quit" ends the game at once), and a cheat code that a level script registered, typed
// during play, runs its script.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "game_clock.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Starts the game in its first level with the console allowed, and plays into the level.
std::optional<std::string> PlayIntoLevel(StoreyProcess& storey)
{
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    if (!window)
        return std::nullopt;
    const sf::Image level = PassTitleIntoLevel(*window, "Data");
    if (level.getSize() != sf::Vector2u(1280, 720))
        return std::nullopt;
    return window;
}

// The level's loop script prints "frame" each frame, so that each key is held until a frame has
// read it.
void CountFrames()
{
    const fs::path loop = "Data/Scripts/Courtyard_loop.script";
    WriteFileBytes(loop, ReadFileBytes(loop) + kPrintFrame);
}

}  // namespace

TEST(StoreyConsole, ASemicolonLineRunsQuit)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    CountFrames();
    StoreyProcess storey({"-data", "Data", "-map", "0", "-console"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = PlayIntoLevel(storey);
    ASSERT_TRUE(window) << LogText() << ReadFileBytes("stderr.txt");
    ASSERT_TRUE(ConsoleBarShown(HoldKeyUntilShot(*window, "grave", 30s, ConsoleBarShown)));
    // The last key quits the game: its frames stop once it is taken.
    TypeKeys(*window, {"semicolon", "q", "u", "i", "t", "Return"}, "stdout.txt");
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText();
    EXPECT_TRUE(NoGlErrorsLogged());
}

TEST(StoreyConsole, ACheatCodeTypedInTheLevelRunsItsScript)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    WriteFileBytes("Data/Scripts/Courtyard.script", "cheat xyzzy Win\n");
    WriteFileBytes("Data/Scripts/Win.script", "db.cheat=fired\nquit\n");
    CountFrames();
    StoreyProcess storey({"-data", "Data", "-map", "0", "-console"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = PlayIntoLevel(storey);
    ASSERT_TRUE(window) << LogText() << ReadFileBytes("stderr.txt");
    EXPECT_FALSE(fs::exists("Saves/db.txt"));
    // The last key runs the script that quits: its frames stop once it is taken.
    TypeKeys(*window, {"x", "y", "z", "z", "y"}, "stdout.txt");
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText();
    EXPECT_EQ(ReadFileBytes("Saves/db.txt"), "1\ndb.cheat fired\n");
    EXPECT_TRUE(NoGlErrorsLogged());
}
