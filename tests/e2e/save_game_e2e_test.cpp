// A game saved and loaded in the real game: F2 runs "Mark.script", which sets a level and a game
// variable and saves the quick slot; F4 runs "Change.script", which changes the level variable; F9
// loads the quick slot back (the scene that saved it comes back and ends); F3 runs "Probe.script",
// which prints both variables. A line after the save in "Mark.script" itself would run
// again after the load: the scene goes on from its save.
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

TEST(StoreySaveGame, AQuickLoadBringsBackTheVariablesOfTheQuickSave)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies(data));
    WriteFileBytes(data / "Scripts" / "Mark.script", "map.visits=1\nglobal.note=kept\ngame save quick\n");
    WriteFileBytes(data / "Scripts" / "Change.script", "map.visits=5\nprint changed\n");
    WriteFileBytes(data / "Scripts" / "Probe.script", "print \"visits $map.visits $global.note\"\n");
    std::string config = ReadFileBytes(data / "Config.ini");
    config.replace(config.find("Gate.script=f8\n"), 15,
                   "Gate.script=f8\nMark.script=f2\nChange.script=f4\nProbe.script=f3\n");
    WriteFileBytes("Config.ini", config);
    std::filesystem::create_directory("Saves");

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();

    ASSERT_TRUE(PressKeyUntil(
        *window, "F2", [] { return std::filesystem::exists("Saves/SlotQuick.save"); }, 30s))
        << LogText();
    const std::string saved = ReadFileBytes("Saves/SlotQuick.save");
    ASSERT_NE(saved.find("\nmap.visits 1\n"), std::string::npos) << saved << LogText();
    EXPECT_NE(saved.find("\nglobal.note kept\n"), std::string::npos) << saved;
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", "stdout.txt", "changed\n", 30s)) << LogText();

    // F9 and then the probe, again until the probe runs in the loaded game (the load rebuilds the
    // level, and a press during a slow frame may go unseen).
    const auto probes = [] {
        const std::string output = ReadFileBytes("stdout.txt");
        std::size_t count = 0;
        for (std::size_t at = output.find("visits "); at != std::string::npos; at = output.find("visits ", at + 1))
            ++count;
        return count;
    };
    const LoadScaledDeadline loaded(60s);
    std::string probe;
    while (probe != "visits 1 kept" && !loaded.Passed()) {
        PressKey(*window, "F9");
        const std::size_t before = probes();
        if (!PressKeyUntil(
                *window, "F3", [&] { return probes() > before; }, 30s))
            break;
        const std::string output = ReadFileBytes("stdout.txt");
        const std::size_t at = output.rfind("visits ");
        probe = output.substr(at, output.find('\n', at) - at);
    }
    EXPECT_EQ(probe, "visits 1 kept") << ReadFileBytes("stdout.txt") << LogText();
    storey.Signal(SIGTERM);
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    EXPECT_TRUE(NoGlErrorsLogged());
}
