// A quick save made by a scene over Courtyard ("game save quick" in a key's scene, a print after
// it), loaded in the real game from a console line, F9 during the flyover, F9 on the death screen
// and Courtyard's loop script; and a save made in the level loaded by the loop script. The scene
// comes back and goes on after its save line; once it ends the loop script runs again, and the
// player is as saved. F2 marks the game, F4 changes the mark, F6 starts the saving scene, F7 asks
// the loop script for the load, F12 prints the mark, the health and the loop script's runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "console_line.h"
#include "game_clock.h"
#include "game_output.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

enum class Route { Console, Sequence, Death, LoopScript };

struct SceneSaveRoute {
    const char* name;
    Route route;
    bool sceneSave;  // else saved in the level with F5
};

class StoreySceneSaveRoutes : public ::testing::TestWithParam<SceneSaveRoute> {};

const std::string kOutput = "stdout.txt";

// The loop script's run count of the last probe printed after `from` that reads "probe saved 100";
// none when there is none yet.
std::optional<long> ProbedLoops(std::size_t from)
{
    const std::string output = OutputSince(kOutput, from);
    const std::size_t at = output.rfind("probe saved 100 ");
    if (at == std::string::npos)
        return std::nullopt;
    return std::strtol(output.c_str() + at + 16, nullptr, 10);
}

}  // namespace

TEST_P(StoreySceneSaveRoutes, TheSavedGameComesBackAndTheLoopScriptRunsAgain)
{
    const SceneSaveRoute param = GetParam();
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithoutEnemies("Data"));
    WriteFileBytes("Data/Scripts/Mark.script", "global.mark=saved\nprint marked\n");
    WriteFileBytes("Data/Scripts/Change.script", "global.mark=changed\nprint changed\n");
    WriteFileBytes("Data/Scripts/SceneSave.script",
                   "game save quick\nprint \"scene goes on $global.mark\"\ntext \"Saved by a scene\"\n");
    WriteFileBytes("Data/Scripts/LoopLoad.script", "global.load=1\nprint asked\n");
    WriteFileBytes("Data/Scripts/Probe.script",
                   "player check hp global.hp\nprint \"probe $global.mark $global.hp $global.loops\"\n");
    WriteFileBytes("Data/Scripts/Die.script", "player hurt 1000\nprint dead\n");
    WriteFileBytes("Data/Scripts/Quit.script", "quit\n");
    WriteFileBytes("Data/Scripts/Flyover.script", ReadFileBytes("Data/Scripts/Flyover.script") + "print flying\n");
    WriteFileBytes("Data/Scripts/Courtyard_loop.script",
                   ReadFileBytes("Data/Scripts/Courtyard_loop.script")
                       + "\n" + kPrintFrame + "global.loops+=1\nif $global.load == 1 {\nglobal.load=0\nprint \"loop loads\"\n"
                         "game load quick\n}\n");
    // A tour that cannot end by itself while the test runs: only the load ends it.
    std::string tour = ReadFileBytes("Data/Sequences/Flyover.seq");
    for (std::size_t at = tour.find("time 4\n"); at != std::string::npos; at = tour.find("time 4\n", at))
        tour.replace(at, 7, "time 600\n");
    WriteFileBytes("Data/Sequences/Flyover.seq", tour);
    ASSERT_TRUE(WriteConfigWithBinding("Data",
                                       "Mark.script=f2\nChange.script=f4\nSceneSave.script=f6\n"
                                       "LoopLoad.script=f7\nProbe.script=f12\nDie.script=f11\n"
                                       "Quit.script=f1"));
    std::filesystem::create_directory("Saves");

    StoreyProcess storey({"-data", "Data", "-map", "0", "-console"}, {}, "stderr.txt", kOutput);
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(PressedUntilPrinted(*window, "F2", "marked\n", kOutput)) << LogText();
    if (param.sceneSave) {
        ASSERT_TRUE(PressedUntilPrinted(*window, "F6", "scene goes on saved\n", kOutput)) << LogText();
        ASSERT_TRUE(std::filesystem::exists("Saves/SlotQuick.save"));
    } else {
        ASSERT_TRUE(PressKeyUntil(
            *window, "F5", [] { return std::filesystem::exists("Saves/SlotQuick.save"); }, 60s))
            << LogText();
    }
    // The first presses end the scene; then the key runs its own script.
    ASSERT_TRUE(PressedUntilPrinted(*window, "F4", "changed\n", kOutput)) << LogText();

    const std::size_t beforeLoad = ReadFileBytes(kOutput).size();
    std::string loadKey = "F9";
    switch (param.route) {
        case Route::Console:
            ASSERT_TRUE(EnterConsoleLine(*window, ";game load quick", kOutput)) << LogText();
            loadKey.clear();
            break;
        case Route::Sequence:
            ASSERT_TRUE(PressedUntilPrinted(*window, "F3", "flying\n", kOutput)) << LogText();
            break;
        case Route::Death:
            ASSERT_TRUE(PressedUntilPrinted(*window, "F11", "dead\n", kOutput)) << LogText();
            break;
        case Route::LoopScript:
            ASSERT_TRUE(PressedUntilPrinted(*window, "F7", "loop loads\n", kOutput))
                << ReadFileBytes(kOutput) << LogText();
            loadKey.clear();
            break;
    }
    if (param.sceneSave) {
        // The scene goes on after its save line, in the loaded game.
        if (loadKey.empty())
            EXPECT_TRUE(PrintedSince(kOutput, beforeLoad, "scene goes on saved\n"))
                << ReadFileBytes(kOutput) << LogText();
        else
            EXPECT_TRUE(PressedUntilPrinted(*window, loadKey, "scene goes on saved\n", kOutput, beforeLoad))
                << ReadFileBytes(kOutput) << LogText();
        // F12 ends the scene, then probes the level.
        ASSERT_TRUE(PressedUntilPrinted(*window, "F12", "probe saved 100 ", kOutput, beforeLoad))
            << ReadFileBytes(kOutput) << LogText();
    } else {
        ASSERT_TRUE(PressedUntilPrinted(*window, "F12", "probe saved 100 ", kOutput, beforeLoad))
            << ReadFileBytes(kOutput) << LogText();
    }
    const std::optional<long> runs = ProbedLoops(beforeLoad);
    ASSERT_TRUE(runs);
    EXPECT_TRUE(PressKeyUntil(
        *window, "F12",
        [&] {
            const std::optional<long> now = ProbedLoops(beforeLoad);
            return now && *now > *runs;
        },
        60s))
        << "the loop script did not run again: " << ReadFileBytes(kOutput);

    EXPECT_TRUE(PressKeyUntil(
        *window, "F1", [&] { return storey.Ended(); }, 30s));
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    EXPECT_EQ(LogText().find("Failed to load game"), std::string::npos) << LogText();
    EXPECT_TRUE(NoGlErrorsLogged());
}

INSTANTIATE_TEST_SUITE_P(Routes, StoreySceneSaveRoutes,
                         ::testing::Values(SceneSaveRoute{"ConsoleScene", Route::Console, true},
                                           SceneSaveRoute{"SequenceScene", Route::Sequence, true},
                                           SceneSaveRoute{"DeathScene", Route::Death, true},
                                           SceneSaveRoute{"LoopScriptScene", Route::LoopScript, true},
                                           SceneSaveRoute{"LoopScriptLevel", Route::LoopScript, false}),
                         [](const ::testing::TestParamInfo<SceneSaveRoute>& info) { return info.param.name; });
