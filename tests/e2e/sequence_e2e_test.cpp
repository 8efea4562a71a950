// The demo's flyover as a level's script starts it: on a copy of the demo whose Courtyard has no
// title card, its map script asks for "sequence start Flyover" before the level is built (kept,
// then run by the build) and its loop script ends the game after 20 s of level time (on a busy
// machine, where a frame slower than 1/20 s counts as 0.045 s, that can take minutes: the bounds
// below are for failure only). The copy's tour takes 10 s instead of 4, so that a screenshot falls
// within it on a busy machine: during the tour the camera is the sequence's and no crosshair shows;
// after it the player's view comes back with the crosshair whole.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

int BrickPixels(const sf::Image& shot, const sf::IntRect& area)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; y += 2)
        for (int x = area.left; x < area.left + area.width; x += 2)
            count += ShowsBrick(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
    return count;
}

}  // namespace

TEST(StoreySequence, TheFlyoverTakesTheCameraAndGivesItBackWithTheCrosshair)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    std::filesystem::remove("Data/Titles/Courtyard.png");
    WriteFileBytes("Data/Scripts/Courtyard.script", "sequence start Flyover\n");
    WriteFileBytes("Data/Scripts/Courtyard_loop.script", "global.t+=$global.deltaTime\nif $global.t > 20 {\nquit\n}\n");
    std::string tour = ReadFileBytes("Data/Sequences/Flyover.seq");
    for (std::size_t at = tour.find("time 4\n"); at != std::string::npos; at = tour.find("time 4\n", at))
        tour.replace(at, 7, "time 10\n");
    WriteFileBytes("Data/Sequences/Flyover.seq", tour);
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile("Data/HUD/Crosshair.png"));

    StoreyProcess storey({"-data", "Data", "-map", "0"});
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    // The level is drawn (bricks at the left and right edges of the view) but the crosshair is not.
    const auto inTour = [&](const sf::Image& shot) {
        return shot.getSize().x == 1280 && !CrosshairWhole(shot, crosshair)
               && BrickPixels(shot, sf::IntRect(0, 100, 1280, 400)) > 2000;
    };
    const sf::Image tourShot = ShotWhen(*window, 10s, inTour);
    EXPECT_TRUE(inTour(tourShot)) << "no shot of the level without its crosshair\n" << LogText();

    const sf::Image after =
        ShotWhen(*window, 60s, [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); });
    EXPECT_TRUE(CrosshairWhole(after, crosshair)) << "the player's view did not come back";
    EXPECT_GT(LargestDifference(RegionMeans(after), RegionMeans(tourShot)), 30.0f) << "the view did not move";

    const std::optional<int> status = storey.WaitForExit(180s);
    ASSERT_TRUE(status) << "the loop script's quit did not end the game\n" << LogText();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(NoGlErrorsLogged());
}
