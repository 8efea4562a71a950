// A quick save loaded in the real game from three states of its own: a console line ("game load
// quick"), F9 while the demo's flyover holds the camera, and F9 on the death screen. F2 marks the
// game ("global.mark=saved") and F5 saves it; F4 changes the mark; F12 prints the mark and the
// player's health; F1 quits. Each load brings back the mark and the player's full health, and the
// game goes on in the loaded level: its bound keys run there, and the player's view comes back with
// the crosshair. The demo copy has no enemies, which could end the player meanwhile.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console_line.h"
#include "game_clock.h"
#include "game_output.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

enum class Route { Console, Sequence, Death };

struct LoadRoute {
    const char* name;
    Route route;
};

class StoreyLoadRoutes : public ::testing::TestWithParam<LoadRoute> {};

const std::string kOutput = "stdout.txt";

}  // namespace

TEST_P(StoreyLoadRoutes, TheQuickSaveLoadsAndTheGameGoesOnInIt)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithoutEnemies("Data"));
    WriteFileBytes("Data/Scripts/Mark.script", "global.mark=saved\nprint marked\n");
    WriteFileBytes("Data/Scripts/Change.script", "global.mark=changed\nprint changed\n");
    WriteFileBytes("Data/Scripts/Probe.script", "player check hp global.hp\nprint \"probe $global.mark $global.hp\"\n");
    WriteFileBytes("Data/Scripts/Die.script", "player hurt 1000\nprint dead\n");
    WriteFileBytes("Data/Scripts/Quit.script", "quit\n");
    WriteFileBytes("Data/Scripts/Flyover.script", ReadFileBytes("Data/Scripts/Flyover.script") + "print flying\n");
    // Frames counted for the console's keys.
    WriteFileBytes("Data/Scripts/Courtyard_loop.script",
                   ReadFileBytes("Data/Scripts/Courtyard_loop.script") + "\n" + kPrintFrame);
    // A tour that cannot end by itself while the test runs: only the load ends it.
    std::string tour = ReadFileBytes("Data/Sequences/Flyover.seq");
    for (std::size_t at = tour.find("time 4\n"); at != std::string::npos; at = tour.find("time 4\n", at))
        tour.replace(at, 7, "time 600\n");
    WriteFileBytes("Data/Sequences/Flyover.seq", tour);
    ASSERT_TRUE(WriteConfigWithBinding(
        "Data", "Mark.script=f2\nChange.script=f4\nProbe.script=f12\nDie.script=f11\nQuit.script=f1"));
    std::filesystem::create_directory("Saves");
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile("Data/HUD/Crosshair.png"));

    StoreyProcess storey({"-data", "Data", "-map", "0", "-console"}, {}, "stderr.txt", kOutput);
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(PressedUntilPrinted(*window, "F2", "marked\n", kOutput)) << LogText();
    ASSERT_TRUE(PressKeyUntil(
        *window, "F5", [] { return std::filesystem::exists("Saves/SlotQuick.save"); }, 30s))
        << LogText();
    ASSERT_TRUE(PressedUntilPrinted(*window, "F4", "changed\n", kOutput)) << LogText();

    std::string loadKey = "F9";
    switch (GetParam().route) {
        case Route::Console:
            ASSERT_TRUE(EnterConsoleLine(*window, ";game load quick", kOutput)) << LogText();
            loadKey.clear();
            break;
        case Route::Sequence: {
            ASSERT_TRUE(PressedUntilPrinted(*window, "F3", "flying\n", kOutput)) << LogText();
            const auto touring = [&](const sf::Image& shot) {
                return shot.getSize().x == 1280 && !CrosshairWhole(shot, crosshair);
            };
            ASSERT_TRUE(touring(ShotWhen(*window, 30s, touring))) << "the flyover did not take the camera";
            break;
        }
        case Route::Death:
            ASSERT_TRUE(PressedUntilPrinted(*window, "F11", "dead\n", kOutput)) << LogText();
            break;
    }
    ASSERT_TRUE(LoadedUntilProbed(*window, loadKey, "F12", "probe saved 100\n", kOutput))
        << ReadFileBytes(kOutput) << LogText();
    const auto playing = [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); };
    EXPECT_TRUE(playing(ShotWhen(*window, 30s, playing))) << "the player's view did not come back";
    // The loaded level runs on: its bound keys act in it.
    EXPECT_TRUE(PressedUntilPrinted(*window, "F4", "changed\n", kOutput)) << LogText();

    EXPECT_TRUE(PressKeyUntil(
        *window, "F1", [&] { return storey.Ended(); }, 30s));
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    EXPECT_EQ(LogText().find("Failed to load game"), std::string::npos) << LogText();
    EXPECT_TRUE(NoGlErrorsLogged());
}

INSTANTIATE_TEST_SUITE_P(Routes, StoreyLoadRoutes,
                         ::testing::Values(LoadRoute{"Console", Route::Console}, LoadRoute{"Sequence", Route::Sequence},
                                           LoadRoute{"Death", Route::Death}),
                         [](const ::testing::TestParamInfo<LoadRoute>& info) { return info.param.name; });
