// Both demo levels played as a player first plays them: past the title card, a walk ahead, turns
// of the mouse and shots. The graphics library writes every failed GL call into "Startup.log";
// a level that draws right leaves none there. The levels' loop scripts count game time, so each walk,
// turn and shot lasts as long however slow the frames.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>

#include "game_time.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

TEST(PlayWithoutGlErrors, WalkTurnAndShootThroughCourtyardAndCellars)
{
    struct Case {
        const char* map;
        int turns;
    };
    for (const Case& c : {Case{"0", 1}, Case{"1", 4}}) {
        SCOPED_TRACE(std::string("-map ") + c.map);
        ScopedWorkDir dir;
        ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
        for (const char* level : {"Courtyard", "Cellars"}) {
            const std::string loop = std::string("Data/Scripts/") + level + "_loop.script";
            WriteFileBytes(loop, ReadFileBytes(loop) + PrintGameTime());
        }
        StoreyProcess storey({"-data", "Data", "-map", c.map}, {}, "stderr.txt", "stdout.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        const sf::Image level = PassTitleIntoLevel(*window, std::string(STOREY_DEMO_DATA_DIR) + "/");
        ASSERT_EQ(level.getSize(), sf::Vector2u(1280, 720)) << LogText();

        GameTime time("stdout.txt");
        EXPECT_TRUE(HoldForGameTime(*window, "keydown w", "keyup w", time, 1500ms));
        for (int turn = 0; turn < c.turns; ++turn) {
            EXPECT_TRUE(WindowAction(*window, "mousemove_relative 200 0"));
            EXPECT_TRUE(time.Wait(300ms));
            EXPECT_TRUE(HoldForGameTime(*window, "mousedown 1", "mouseup 1", time, 0ms));
            EXPECT_TRUE(time.Wait(1000ms));
        }

        storey.Signal(SIGTERM);
        EXPECT_TRUE(storey.WaitForExit(20s));
        EXPECT_TRUE(NoGlErrorsLogged());
    }
}
