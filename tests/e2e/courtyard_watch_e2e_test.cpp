// Courtyard's trigger past the plain door, walked onto as a player would: its scene plays
// "Sequences/Watch.seq", which takes the camera up over the south yard while no key is held, with
// the heads-up display off; when it ends the player's view comes back with the crosshair, and the
// status line shows the way to the cellars. The test plays a copy of the demo without enemies
// whose start stands north of the trigger, facing it, whose cutscene takes 10 s instead of 4, so
// that a screenshot falls within it on a busy machine, and whose hint stays in the status line
// until the test has seen it.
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
    // The hint stays for ten minutes instead of 14 s: on a busy machine the view may come back late.
    std::string hint = ReadFileBytes(data / "Scripts" / "Watch.script");
    const std::size_t seconds = hint.find("opens.\" 14\n");
    ASSERT_NE(seconds, std::string::npos) << hint;
    WriteFileBytes(data / "Scripts" / "Watch.script", hint.replace(seconds + 8, 2, "600"));
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile((data / "HUD" / "Crosshair.png").string()));

    StoreyProcess storey({"-data", data.string(), "-map", "0"});
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();

    // Walking south onto the trigger until the cutscene's camera shows the level without the
    // crosshair and the health number.
    sf::Image digits;
    ASSERT_TRUE(digits.loadFromFile((data / "HUD" / "Numbers.png").string()));
    const sf::Color ink = InkOf(digits);
    const sf::IntRect healthNumber(84, 630, 193, 73);
    const auto cutscene = [&](const sf::Image& shot) {
        return !CrosshairWhole(shot, crosshair) && CountNear(shot, healthNumber, ink, 3) == 0;
    };
    ASSERT_TRUE(WindowAction(*window, "keydown w"));
    const sf::Image first = ShotWhen(*window, 30s, cutscene);
    WindowAction(*window, "keyup w");
    // The camera starts at the player's eye: a view of it once it has gone far from there.
    const sf::Image taken = ShotWhen(*window, 30s, [&](const sf::Image& shot) {
        return cutscene(shot) && LargestDifference(RegionMeans(shot), RegionMeans(first)) > 30.0f;
    });
    EXPECT_FALSE(CrosshairWhole(taken, crosshair)) << "the cutscene did not take the camera";
    EXPECT_EQ(CountNear(taken, healthNumber, ink, 3), 0) << "the heads-up display shows over the cutscene";

    // The player's view comes back, and with it the display and the hint in its status line.
    const sf::IntRect statusLine(300, 38, 680, 22);
    const sf::Image back = ShotWhen(*window, 30s, [&](const sf::Image& shot) {
        return CrosshairWhole(shot, crosshair) && ShadowedTextPixels(shot, statusLine) > 100;
    });
    EXPECT_TRUE(CrosshairWhole(back, crosshair)) << "the player's view did not come back";
    EXPECT_GT(ShadowedTextPixels(back, statusLine), 100) << "no hint in the status line\n" << LogText();
    EXPECT_GT(LargestDifference(RegionMeans(back), RegionMeans(taken)), 30.0f) << "the camera did not move";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
    EXPECT_TRUE(NoGlErrorsLogged());
}
