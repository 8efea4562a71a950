// Both demo levels played as a player first plays them: past the title card, a walk ahead, turns
// of the mouse and shots. The graphics library writes every failed GL call into "Startup.log";
// a level that draws right leaves none there.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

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
        StoreyProcess storey({"-data", "Data", "-map", c.map});
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        const sf::Image level = PassTitleIntoLevel(*window, std::string(STOREY_DEMO_DATA_DIR) + "/");
        ASSERT_EQ(level.getSize(), sf::Vector2u(1280, 720)) << LogText();

        EXPECT_TRUE(WindowAction(*window, "keydown w"));
        std::this_thread::sleep_for(1500ms);
        EXPECT_TRUE(WindowAction(*window, "keyup w"));
        for (int turn = 0; turn < c.turns; ++turn) {
            EXPECT_TRUE(WindowAction(*window, "mousemove_relative 200 0"));
            std::this_thread::sleep_for(300ms);
            ClickMouse(*window, 1);
            std::this_thread::sleep_for(1s);
        }

        storey.Signal(SIGTERM);
        EXPECT_TRUE(storey.WaitForExit(20s));
        EXPECT_TRUE(NoGlErrorsLogged());
    }
}
