// Left alone, the player stays where the level starts it: in the demo's first level the wisp of the
// start room notices the player, floats up and shoots, but never walks into the player and so never
// pushes it (into the armour two cells ahead). The view above the horizon (walls and sky, no
// weapon, no wisp) after half a minute without input is the one of the start.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// The window's top 300 rows: walls and sky. A shot of the whole window keeps its size.
RegionMeanColours Upper(const sf::Image& shot)
{
    sf::Image upper;
    upper.create(1280, 300);
    upper.copy(shot, 0, 0, sf::IntRect(0, 0, 1280, 300));
    return RegionMeans(upper);
}

}  // namespace

TEST(StoreyIdlePlayer, NoInputLeavesThePlayerWhereTheLevelStartsIt)
{
    ScopedWorkDir dir;
    StoreyProcess storey({"-data", STOREY_DEMO_DATA_DIR, "-map", "0"});
    std::optional<std::string> window = WaitForWindow("Storey Demo", 30s);
    ASSERT_TRUE(window) << LogText();
    WindowAction(*window, "mousemove --window " + *window + " 640 360");
    ASSERT_EQ(PassTitleIntoLevel(*window, STOREY_DEMO_DATA_DIR).getSize(), sf::Vector2u(1280, 720)) << LogText();
    std::this_thread::sleep_for(1s);
    sf::Image start;
    ASSERT_TRUE(SaveWindowShot(*window, "start.png") && start.loadFromFile("start.png"));
    const RegionMeanColours before = Upper(start);

    std::this_thread::sleep_for(30s);
    // A bolt or a hurt flash may cross the view for a moment: the first shot without one counts.
    const auto unmoved = [&](const sf::Image& shot) { return LargestDifference(Upper(shot), before) < 6.0f; };
    const sf::Image later = ShotWhen(*window, 10s, unmoved);
    EXPECT_LT(LargestDifference(Upper(later), before), 6.0f) << "the view moved: the player was pushed";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
}
