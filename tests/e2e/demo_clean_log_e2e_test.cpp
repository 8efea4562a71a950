// The demo's own content is correct: played from its menu through both of its levels, with its
// enemies, the game logs no line that says something failed or is missing. (The content mistakes
// test shows that each such mistake does give a line.)
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "demo_menu_places.h"
#include "game_output.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

const std::string kOutput = "stdout.txt";

// The words of a line that reports a failure or something missing, in any writer's wording: the
// game's own readers, the script engine, the window and sound libraries.
bool SaysSomethingWentWrong(const std::string& line)
{
    for (const char* word : {"fail", "Fail", "missing", "Missing", "not found", "Unable", "unable", "cannot",
                             "could not", "Refused", "Error", "error", "is no ", "has no ", "not a number", "left out"}) {
        if (line.find(word) != std::string::npos)
            return true;
    }
    return false;
}

}  // namespace

TEST(StoreyDemoLog, TheMenuAndBothLevelsLogNothingFailedOrMissing)
{
    ScopedWorkDir dir;
    std::filesystem::copy(STOREY_DEMO_DATA_DIR, "Data", std::filesystem::copy_options::recursive);
    // F12 keeps the player alive among the enemies and says which level runs; F2 goes on to the
    // second level (from the first only: a press repeated on a busy machine would build the second
    // level again, its title hiding it from F12), F1 ends the game.
    WriteFileBytes("Data/Scripts/Probe.script",
                   "player setmaxhp 100000\nplayer sethp 100000\nprint \"level $map.index\"\n");
    WriteFileBytes("Data/Scripts/Onwards.script", "if $map.index == 0 {\nprint onwards\nmap goto 1\n}\n");
    WriteFileBytes("Data/Scripts/Quit.script", "quit\n");
    ASSERT_TRUE(WriteConfigWithBinding("Data", "Probe.script=f12\nOnwards.script=f2\nQuit.script=f1"));

    StoreyProcess storey({"-data", "Data"}, {}, "stderr.txt", kOutput);
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_TRUE(ClickInk(*window, kNewGame, "New game", 40s));
    ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(PressedUntilPrinted(*window, "F12", "level 0\n", kOutput)) << LogText();

    ASSERT_TRUE(PressedUntilPrinted(*window, "F2", "onwards\n", kOutput)) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(PressedUntilPrinted(*window, "F12", "level 1\n", kOutput)) << LogText();

    ASSERT_TRUE(PressKeyUntil(
        *window, "F1", [&] { return storey.Ended(); }, 30s));
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText();

    const std::string log = LogText();
    std::istringstream lines(log + ReadFileBytes("stderr.txt"));
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(SaysSomethingWentWrong(line)) << line;
    EXPECT_TRUE(NoGlErrorsLogged());
}
