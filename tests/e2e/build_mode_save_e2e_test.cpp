// Build mode holds the player's weapons aside; a quick save made meanwhile keeps them as the
// player's. On a copy of the demo with "-console": F7 (the demo's supplies: "give weapon 2"), the
// console's "build", F5, "build" (the weapons come back), F2 marks the running game as played on,
// F9 loads the quick save. F3 prints the player's two weapons, the one in hand and the mark, so that
// the loaded game is told from the one it replaced; F4 quits. The loop script prints "frame" each
// frame, so that each key typed into the console is held until a frame has read it.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game_clock.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int kWhiteTolerance = 25;

// The console's white bar across the top.
bool ConsoleOpen(const sf::Image& shot)
{
    return CountNear(shot, {300, 2, 900, 18}, sf::Color::White, kWhiteTolerance) > 900 * 18 * 9 / 10;
}

// The white frame of build mode's item list along the window's top left.
bool ListShown(const sf::Image& shot)
{
    return !ConsoleOpen(shot) && CountNear(shot, {2, 0, 20, 1}, sf::Color::White, kWhiteTolerance) >= 18;
}

// Opens the console (its key held until it shows open), types the line and Return, and waits
// until the console has closed to run it.
::testing::AssertionResult Console(const std::string& window, const std::string& line)
{
    if (!ConsoleOpen(HoldKeyUntilShot(window, "grave", 30s, ConsoleOpen)))
        return ::testing::AssertionFailure() << "the console did not open for " << line;
    std::vector<std::string> keys;
    for (char c : line)
        keys.push_back(c == ' ' ? "space" : std::string(1, c));
    keys.push_back("Return");
    if (!TypeKeys(window, keys, "stdout.txt"))
        return ::testing::AssertionFailure() << "the loop script stopped counting frames while typing " << line;
    if (ConsoleOpen(ShotWhen(window, 10s, [](const sf::Image& shot) { return !ConsoleOpen(shot); })))
        return ::testing::AssertionFailure() << "the console stayed open after " << line;
    return ::testing::AssertionSuccess();
}

// The probe's lines: "probe MARK weapons OWNED1 OWNED2 held SLOT".
std::vector<std::string> ProbeLines()
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFileBytes("stdout.txt"));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("probe ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// A new probe line; empty when none came.
std::string Probe(const std::string& window)
{
    const std::size_t before = ProbeLines().size();
    PressKeyUntil(
        window, "F3", [&] { return ProbeLines().size() > before; }, 30s);
    const std::vector<std::string> lines = ProbeLines();
    return lines.size() > before ? lines.back() : std::string();
}

std::string Weapons(const std::string& probe)
{
    const std::size_t at = probe.find(" weapons ");
    return at == std::string::npos ? std::string() : probe.substr(at + 1);
}

bool PlayedOn(const std::string& probe)
{
    return probe.rfind("probe played ", 0) == 0;
}

}  // namespace

TEST(StoreyBuildModeSave, AQuickSaveInBuildModeKeepsTheWeaponsItHoldsAside)
{
    ScopedWorkDir dir;
    const fs::path data = fs::absolute("Data");
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies(data));
    WriteFileBytes(data / "Scripts" / "Played.script", "global.mark=played\nprint \"marked\"\n");
    WriteFileBytes(data / "Scripts" / "Probe.script",
                   "player check weapon 1 global.first\nplayer check weapon 2 global.second\n"
                   "player check heldweapon global.held\n"
                   "print \"probe $global.mark weapons $global.first $global.second held $global.held\"\n");
    WriteFileBytes(data / "Scripts" / "Quit.script", "quit\n");
    const fs::path loop = data / "Scripts" / "Courtyard_loop.script";
    WriteFileBytes(loop, ReadFileBytes(loop) + kPrintFrame);
    std::string config = ReadFileBytes(data / "Config.ini");
    config.replace(config.find("Gate.script=f8\n"), 15,
                   "Gate.script=f8\nPlayed.script=f2\nProbe.script=f3\nQuit.script=f4\n");
    WriteFileBytes("Config.ini", config);
    fs::create_directory("Saves");

    StoreyProcess storey({"-data", data.string(), "-map", "0", "-console"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();

    // F7 is held until the probe shows the second weapon; each key below that a busy frame missed
    // is pressed again.
    std::string armed;
    HoldKeyUntil(
        *window, "F7",
        [&] {
            armed = Weapons(Probe(*window));
            return armed.rfind("weapons 1 1 ", 0) == 0;
        },
        60s);
    ASSERT_EQ(armed.rfind("weapons 1 1 held ", 0), 0u) << armed << LogText();

    ASSERT_TRUE(Console(*window, "build"));
    ASSERT_TRUE(ListShown(ShotWhen(*window, 10s, ListShown))) << LogText();
    ASSERT_EQ(Weapons(Probe(*window)), "weapons 0 0 held 0") << "build mode holds the weapons aside";
    ASSERT_TRUE(PressKeyUntil(
        *window, "F5", [] { return fs::exists("Saves/SlotQuick.save"); }, 30s))
        << LogText();
    ASSERT_TRUE(Console(*window, "build"));
    ASSERT_FALSE(ListShown(ShotWhen(*window, 10s, [](const sf::Image& s) { return !ListShown(s); })));
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F2", "stdout.txt", "marked\n", 30s)) << LogText();

    std::string probe;
    const LoadScaledDeadline loaded(60s);
    while (!loaded.Passed() && (probe.empty() || PlayedOn(probe))) {
        PressKey(*window, "F9");
        probe = Probe(*window);
    }
    ASSERT_FALSE(probe.empty() || PlayedOn(probe)) << "the quick save is loaded: " << probe << LogText();
    // The rebuilt level then raises the weapon that was in hand, which takes a few frames.
    for (int probes = 1; probes < 5 && Weapons(probe) != armed; ++probes)
        probe = Probe(*window);
    EXPECT_EQ(Weapons(probe), armed) << LogText();

    ASSERT_TRUE(PressKeyUntil(
        *window, "F4", [&] { return storey.Ended(); }, 30s));
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    EXPECT_TRUE(NoGlErrorsLogged());
}
