// The real executable in the demo's first level, driven as a player would: holding "w" walks
// toward the brick wall ahead, so its bricks grow on the screen; holding "s" walks back, so they
// shrink; moving the mouse turns the view, so the bricks' edges move across the screen. The test
// plays a copy of the demo without its enemies: the wisp behind the start would walk up and stand
// in the way back.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;

// Columns and rows around the middle of the 1280 x 720 window, clear of the crosshair and the
// heads-up display.
const std::vector<unsigned> kColumns{440, 480, 520, 560, 600, 680, 720, 760, 800, 840};
const std::vector<unsigned> kRows{240, 280, 320, 400, 440, 480};

// The demo's red bricks under the level's light, unlike their grey mortar, the floor and the sky.
bool Brick(sf::Color c)
{
    return ShowsBrick(c);
}

// The lengths of the brick-coloured runs along a line of pixels that do not touch its ends.
template <typename PixelAt>
void BrickRuns(unsigned length, PixelAt pixelAt, std::vector<unsigned>& runs, std::vector<unsigned>* starts = nullptr)
{
    unsigned start = 0;
    bool inRun = false;
    for (unsigned i = 0; i <= length; ++i) {
        const bool brick = i < length && Brick(pixelAt(i));
        if (brick && !inRun) {
            start = i;
            inRun = true;
        } else if (!brick && inRun) {
            inRun = false;
            if (start > 0 && i < length) {
                runs.push_back(i - start);
                if (starts)
                    starts->push_back(start);
            }
        }
    }
}

// How tall the bricks look near the middle: the median height of whole brick runs down the columns.
float BrickHeight(const sf::Image& shot)
{
    std::vector<unsigned> runs;
    for (unsigned x : kColumns)
        BrickRuns(
            shot.getSize().y, [&](unsigned y) { return shot.getPixel(x, y); }, runs);
    if (runs.empty())
        return 0.0f;
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    return static_cast<float>(runs[runs.size() / 2]);
}

// Where bricks begin along the rows: the vertical edges of the wall's bricks.
std::vector<unsigned> BrickEdges(const sf::Image& shot)
{
    std::vector<unsigned> runs, edges;
    for (unsigned y : kRows)
        BrickRuns(
            shot.getSize().x, [&](unsigned x) { return shot.getPixel(x, y); }, runs, &edges);
    return edges;
}

// How far the edges of one picture lie, on average, from the nearest edge of the other.
float EdgeShift(const std::vector<unsigned>& from, const std::vector<unsigned>& to)
{
    if (from.empty() || to.empty())
        return 0.0f;
    float total = 0.0f;
    for (unsigned a : from) {
        unsigned nearest = 100000;
        for (unsigned b : to)
            nearest = std::min(nearest, a > b ? a - b : b - a);
        total += static_cast<float>(nearest);
    }
    return total / static_cast<float>(from.size());
}

// Holds the key for the time, then waits for the view to come to rest.
void HoldKey(const std::string& window, const std::string& key, std::chrono::milliseconds time)
{
    EXPECT_TRUE(WindowAction(window, "keydown " + key));
    std::this_thread::sleep_for(time);
    EXPECT_TRUE(WindowAction(window, "keyup " + key));
    std::this_thread::sleep_for(700ms);
}

sf::Image Shot(const std::string& window)
{
    sf::Image shot;
    EXPECT_TRUE(SaveWindowShot(window, "walk.png") && shot.loadFromFile("walk.png"));
    return shot;
}

}  // namespace

TEST(StoreyWalk, TheWallAheadGrowsWhileWalkingTowardItShrinksWalkingBackAndMovesWhenTheMouseTurns)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithout(data, {kEnemyObject}));

    StoreyProcess storey({"-data", data.string(), "-map", "0"});
    std::optional<std::string> window = WaitForWindow("Storey Demo", 30s);
    ASSERT_TRUE(window) << LogText();
    const sf::Image start = PassTitleIntoLevel(*window, data.string());
    ASSERT_EQ(start.getSize(), sf::Vector2u(1280, 720)) << LogText();
    const float startHeight = BrickHeight(start);
    ASSERT_GT(startHeight, 0.0f) << "no wall ahead at the start";

    HoldKey(*window, "w", 500ms);
    const float nearer = BrickHeight(Shot(*window));
    EXPECT_GT(nearer, startHeight * 1.1f) << "from " << startHeight;

    HoldKey(*window, "s", 500ms);
    const sf::Image back = Shot(*window);
    const float fartherBack = BrickHeight(back);
    EXPECT_LT(fartherBack, nearer / 1.1f) << "from " << nearer;

    EXPECT_TRUE(WindowAction(*window, "mousemove_relative 200 0"));
    std::this_thread::sleep_for(700ms);
    const sf::Image turned = Shot(*window);
    EXPECT_GT(EdgeShift(BrickEdges(back), BrickEdges(turned)), 5.0f);

    storey.Signal(SIGTERM);
    const std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << "no orderly exit after the signal";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(NoGlErrorsLogged());
}
