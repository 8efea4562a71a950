// Courtyard's trigger past the plain door, walked onto as a player would: its scene puts the way
// to the cellars in the status line and plays "Sequences/Watch.seq", which takes the camera up over
// the south yard while no key is held; when it ends the player's view comes back with the
// crosshair. The test plays a copy of the demo without enemies whose start stands north of the
// trigger, facing it, and whose cutscene takes 10 s instead of 4, so that a screenshot falls
// within it on a busy machine.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

TEST(StoreyCourtyardWatch, TheTriggerPastThePlainDoorShowsTheWayDownAndTakesTheCameraOverTheYard)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    // The trigger lies at column 5, row 10; the start one cell north of it, facing south.
    ASSERT_TRUE(DemoCopyStartingAt(data, 5, 9, 3));
    std::string watch = ReadFileBytes(data / "Sequences" / "Watch.seq");
    const std::size_t time = watch.find("time 4\n");
    ASSERT_NE(time, std::string::npos) << watch;
    WriteFileBytes(data / "Sequences" / "Watch.seq", watch.replace(time, 7, "time 10\n"));
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile((data / "HUD" / "Crosshair.png").string()));

    StoreyProcess storey({"-data", data.string(), "-map", "0"});
    const std::optional<std::string> window = WaitForWindow("Storey Demo", 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();

    // Walking south until the hint shows in the status line, below the heads-up display's title.
    const sf::IntRect statusLine(300, 38, 680, 22);
    const auto hinted = [&](const sf::Image& shot) { return ShadowedTextPixels(shot, statusLine) > 100; };
    ASSERT_TRUE(WindowAction(*window, "keydown w"));
    const sf::Image hint = ShotWhen(*window, 30s, hinted);
    WindowAction(*window, "keyup w");
    EXPECT_TRUE(hinted(hint)) << ShadowedTextPixels(hint, statusLine) << "\n" << LogText();

    // The camera is the cutscene's, then the player's again.
    const sf::Image taken =
        ShotWhen(*window, 10s, [&](const sf::Image& shot) { return !CrosshairWhole(shot, crosshair); });
    EXPECT_FALSE(CrosshairWhole(taken, crosshair)) << "the cutscene did not take the camera";
    const sf::Image back =
        ShotWhen(*window, 30s, [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); });
    EXPECT_TRUE(CrosshairWhole(back, crosshair)) << "the player's view did not come back";
    EXPECT_GT(LargestDifference(RegionMeans(back), RegionMeans(taken)), 30.0f) << "the camera did not move";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
    EXPECT_TRUE(NoGlErrorsLogged());
}
