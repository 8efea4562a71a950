// The real executable in the demo's first level, driven as a player would: holding "w" walks
// toward the brick wall ahead, so its bricks grow on the screen; holding "s" walks back, so they
// shrink; moving the mouse turns the view, so the whole picture moves sideways by as much as the
// turn's angle gives. The test plays a copy of the demo without its enemies: the wisp behind the
// start would walk up and stand in the way back. Each walk lasts half a second of game time, as the
// level's loop script counts it, and the shot waits until the player has stood still for a while.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "demo_mouse_turn.h"
#include "game_clock.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;

// Columns around the middle of the 1280 x 720 window, clear of the crosshair and the
// heads-up display.
const std::vector<unsigned> kColumns{440, 480, 520, 560, 600, 680, 720, 760, 800, 840};

// The demo's red bricks under the level's light, unlike their grey mortar, the floor and the sky.
bool Brick(sf::Color c)
{
    return ShowsBrick(c);
}

// The lengths of the brick-coloured runs along a line of pixels that do not touch its ends.
template <typename PixelAt>
void BrickRuns(unsigned length, PixelAt pixelAt, std::vector<unsigned>& runs)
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
            if (start > 0 && i < length)
                runs.push_back(i - start);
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

// The demo's "Config.ini" has "fov=75": the window's height spans 75 degrees.
constexpr float kHalfFieldOfView = 37.5f;
constexpr float kHalfHeight = 360.0f;
constexpr float kMiddleX = 640.0f;
// Small enough that the wall ahead stays in view and its bricks cannot be mistaken for their
// neighbours: 2.4 degrees, some 20 pixels.
constexpr int kTurnCounts = 16;
// The wall ahead and the sky above it, left and right of the middle, clear of the crosshair, the
// weapon and the heads-up display.
const sf::IntRect kTurnBand(480, 200, 320, 130);
// Room for a turn the wrong way or one twice as large.
constexpr int kLargestShift = 60;

float Radians(float degrees)
{
    return degrees * 3.14159265f / 180.0f;
}

// How far a turn to the right by the angle moves the picture to the left, on average over the
// band's columns. A turn moves near and far things alike: only the angle counts.
float ShiftForTurn(float degrees)
{
    const float focal = kHalfHeight / std::tan(Radians(kHalfFieldOfView));
    float total = 0.0f;
    for (int x = kTurnBand.left; x < kTurnBand.left + kTurnBand.width; ++x) {
        const float angle = std::atan((static_cast<float>(x) - kMiddleX) / focal);
        total += static_cast<float>(x) - (kMiddleX + focal * std::tan(angle - Radians(degrees)));
    }
    return total / static_cast<float>(kTurnBand.width);
}

// How far the picture moved to the left from the first shot to the second: the offset at which
// the band of the second matches the first best.
int ShiftLeft(const sf::Image& before, const sf::Image& after)
{
    int best = 0;
    float bestDifference = 1e9f;
    for (int shift = -kLargestShift; shift <= kLargestShift; ++shift) {
        const float difference = MeanDifference(after, before, kTurnBand, {shift, 0});
        if (difference < bestDifference) {
            bestDifference = difference;
            best = shift;
        }
    }
    return best;
}

sf::Image Shot(const std::string& window)
{
    sf::Image shot;
    EXPECT_TRUE(SaveWindowShot(window, "walk.bmp") && shot.loadFromFile("walk.bmp"));
    return shot;
}

}  // namespace

TEST(StoreyWalk, TheWallAheadGrowsWhileWalkingTowardItShrinksWalkingBackAndMovesWhenTheMouseTurns)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithout(data, {kEnemyObject}));
    const std::filesystem::path loop = data / "Scripts" / "Courtyard_loop.script";
    WriteFileBytes(loop, ReadFileBytes(loop) + PrintWalkedAndStill(0.5, 0.7));

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    const sf::Image start = PassTitleIntoLevel(*window, data.string());
    ASSERT_EQ(start.getSize(), sf::Vector2u(1280, 720)) << LogText();
    const float startHeight = BrickHeight(start);
    ASSERT_GT(startHeight, 0.0f) << "no wall ahead at the start";

    // The start's own "still" first, so that the one after the walk is the walk's.
    ASSERT_TRUE(WaitForOutput("stdout.txt", "still\n", 30s)) << ReadFileBytes("stdout.txt");
    ASSERT_TRUE(WalkUntilStill(*window, "w", "stdout.txt")) << ReadFileBytes("stdout.txt");
    const float nearer = BrickHeight(Shot(*window));
    EXPECT_GT(nearer, startHeight * 1.1f) << "from " << startHeight;

    ASSERT_TRUE(WalkUntilStill(*window, "s", "stdout.txt")) << ReadFileBytes("stdout.txt");
    const sf::Image back = Shot(*window);
    const float fartherBack = BrickHeight(back);
    EXPECT_LT(fartherBack, nearer / 1.1f) << "from " << nearer;

    // The whole motion turns the view, however the frames fall.
    EXPECT_TRUE(WindowAction(*window, "mousemove_relative " + std::to_string(kTurnCounts) + " 0"));
    const float expected = ShiftForTurn(kTurnCounts * kDegreesPerCount);
    const auto turnShown = [&](const sf::Image& shot) { return std::abs(ShiftLeft(back, shot) - expected) <= 2.0f; };
    const sf::Image turned = ShotWhen(*window, 5s, turnShown);
    EXPECT_NEAR(ShiftLeft(back, turned), expected, 2.0f) << "pixels to the left";

    storey.Signal(SIGTERM);
    const std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << "no orderly exit after the signal";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(NoGlErrorsLogged());
}
