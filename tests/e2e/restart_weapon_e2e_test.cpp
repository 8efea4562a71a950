// Dying with the Blaster in hand and restarting the level with the use key, as a player does: the
// restarted level puts a weapon the player owns in the hand and draws it. F7 hands out the Blaster
// ("give weapon 2", which carries the Blaster as the weapon in hand but not as owned, since the
// level was entered without it) in a copy of the demo without enemies; a key-bound script kills the
// player. The copy's weapon pictures are painted magenta so that a drawn weapon is told from the
// level by its colour, and its loop script prints the weapon in hand whenever it changes and a
// line at every start of the level.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// A level start empties the loop script's own variables, so "start" comes at every (re)start and
// the weapon in hand is told anew after it.
const char* const kCourtyardLoop = R"(if $started == 0 {
started=1
print start
}
player check heldweapon held
if $held != $shown {
shown=$held
print "held $held"
}
player check hp life
if $life < 1 {
if $died == 0 {
died=1
print dead
}
}
)";

// The lower half of the window, where the weapon's picture stands (at its "Weapons.dat" offsets,
// four times its size).
const sf::IntRect kWeaponArea(0, 360, 1280, 360);

// Magenta under any of the level's lights: red and blue well above green.
int WeaponPixels(const sf::Image& shot)
{
    return CountWhere(shot, kWeaponArea, [](sf::Color c) { return c.r > c.g + 80 && c.b > c.g + 80; });
}

int Count(const std::string& text, const std::string& line)
{
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(StoreyRestart, DyingWithTheBlasterGivenByAScriptRestartsWithAnOwnedWeaponDrawn)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithoutEnemies(data));
    std::vector<std::string> pictures;
    for (const char* weapon : {"Hatchet", "Blaster"})
        for (int frame = 0; frame < 8; ++frame)
            pictures.push_back((data / "Sprites" / "Weapons" / (weapon + std::to_string(frame) + ".png")).string());
    ASSERT_TRUE(PaintPictures(pictures, sf::Color(255, 0, 255)));
    WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", kCourtyardLoop);
    WriteFileBytes(data / "Scripts" / "Die.script", "player hurt 1000\n");
    ASSERT_TRUE(WriteConfigWithBinding(data, "Die.script=f4"));

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(WaitForOutput("stdout.txt", "held 1\n", 60s)) << ReadFileBytes("stdout.txt");

    // The Blaster in hand, then death.
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F7", "stdout.txt", "held 2\n", 60s)) << ReadFileBytes("stdout.txt");
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", "stdout.txt", "dead\n", 60s)) << ReadFileBytes("stdout.txt");

    // The use key restarts the level: its second start.
    ASSERT_TRUE(PressKeyUntil(
        *window, "e", [] { return Count(ReadFileBytes("stdout.txt"), "start\n") >= 2; }, 60s))
        << ReadFileBytes("stdout.txt");
    const auto restarted = [] {
        const std::string out = ReadFileBytes("stdout.txt");
        return out.substr(out.rfind("start\n"));
    };
    const std::regex held("held ([0-9]+)\n");
    std::smatch match;
    const LoadScaledDeadline deadline(30s);
    std::string after = restarted();
    while (!std::regex_search(after, match, held) && !deadline.Passed())
        after = restarted();
    ASSERT_TRUE(std::regex_search(after, match, held)) << "no weapon came into the hand\n"
                                                       << ReadFileBytes("stdout.txt");
    // The level was entered with the Hatchet alone: it is the weapon the player owns.
    EXPECT_EQ(match[1].str(), "1") << ReadFileBytes("stdout.txt");

    const sf::Image drawn = ShotWhen(*window, 20s, [](const sf::Image& shot) { return WeaponPixels(shot) > 500; });
    EXPECT_GT(WeaponPixels(drawn), 500) << "no weapon drawn after the restart";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
}
