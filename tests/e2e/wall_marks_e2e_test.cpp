// A hatchet blow at a wall leaves its cut there, as a player sees it: from the middle of a cell,
// the demo's usual standing place, the wall ahead is 32 units away, and the demo's hatchet reaches
// it. The cut's dark grey shows on the bricks around the crosshair after the swing, not before,
// and stays. The test plays a copy of the demo without enemies whose start stands in the middle of
// the cell by the lamp at the yard's north wall, facing it.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// Around the crosshair, where the blow lands.
const sf::IntRect kAhead(440, 160, 400, 400);

// The cut's grey (28, 26, 24) under the lamp's grey light: dark, its channels close together,
// unlike the bricks and their brown mortar.
int CutPixels(const sf::Image& shot)
{
    int count = 0;
    for (int y = kAhead.top; y < kAhead.top + kAhead.height; ++y)
        for (int x = kAhead.left; x < kAhead.left + kAhead.width; ++x) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            count += high < 60 && high - low < 12;
        }
    return count;
}

int BrickPixels(const sf::Image& shot)
{
    int count = 0;
    for (int y = kAhead.top; y < kAhead.top + kAhead.height; y += 4)
        for (int x = kAhead.left; x < kAhead.left + kAhead.width; x += 4)
            count += ShowsBrick(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
    return count;
}

sf::Image Shot(const std::string& window, const std::string& name)
{
    sf::Image shot;
    EXPECT_TRUE(SaveWindowShot(window, name) && shot.loadFromFile(name));
    return shot;
}

}  // namespace

TEST(WallMarks, AHatchetBlowFromTheMiddleOfACellLeavesItsCutOnTheWall)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    constexpr int kFacingNorth = 1;
    ASSERT_TRUE(DemoCopyStartingAt(data, 5, 1, kFacingNorth));

    StoreyProcess storey({"-data", data.string(), "-map", "0"});
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    // The hatchet up and ready: the view has settled.
    SettledShot(*window, 30s, {{0, 0, 1280, 720}});
    const sf::Image before = Shot(*window, "before.bmp");
    ASSERT_GT(BrickPixels(before), 5000) << "no wall ahead";
    ASSERT_LT(CutPixels(before), 40) << "the wall already shows a mark";

    // The game reads the button once a frame: it is held until a cut shows.
    const auto cut = [](const sf::Image& shot) { return CutPixels(shot) > 120; };
    EXPECT_TRUE(WindowAction(*window, "mousedown 1"));
    const sf::Image after = ShotWhen(*window, 30s, cut);
    EXPECT_TRUE(WindowAction(*window, "mouseup 1"));
    EXPECT_GT(CutPixels(after), 120) << "no cut on the wall after the blow\n" << LogText();
    // It stays once the swing is over and the view has settled: marks last until their slots are
    // reused.
    SettledShot(*window, 30s, {{0, 0, 1280, 720}});
    EXPECT_GT(CutPixels(Shot(*window, "later.bmp")), 120);

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
}
