// Build mode in the real executable on a copy of the demo: "-console", past the title card, the
// console's "build" shows the decoration list and takes the hatchet, a click places an Urn, "build
// save" writes it (making the missing "Scripts/" folder of a game without scripts), and "build"
// again hands the hatchet back.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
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

int CountWhite(const sf::Image& image, const sf::IntRect& area)
{
    return CountNear(image, area, sf::Color::White, kWhiteTolerance);
}

// The console's white bar across the top.
bool ConsoleOpen(const sf::Image& shot)
{
    return CountWhite(shot, {300, 2, 900, 18}) > 900 * 18 * 9 / 10;
}

// Types the line into the open console, each key held until the loop script has counted frames
// (TypeKeys), then Return held until the console closes to run it.
::testing::AssertionResult Type(const std::string& window, const std::string& line)
{
    std::vector<std::string> keys;
    for (char c : line)
        keys.push_back(c == ' ' ? "space" : std::string(1, c));
    if (!TypeKeys(window, keys, "stdout.txt"))
        return ::testing::AssertionFailure() << "the loop script stopped counting frames while typing " << line;
    if (ConsoleOpen(HoldKeyUntilShot(window, "Return", 30s, [](const sf::Image& shot) { return !ConsoleOpen(shot); })))
        return ::testing::AssertionFailure() << "the console stayed open after " << line;
    return ::testing::AssertionSuccess();
}

// The white frame along the top of the list's first line, at the window's top left, where the
// demo's own heads-up display draws nothing.
bool ListShown(const sf::Image& shot)
{
    return !ConsoleOpen(shot) && CountWhite(shot, {2, 0, 20, 1}) >= 18;
}

// The hatchet's icon in the heads-up display's bottom-right corner.
int HatchetIconPixels(const sf::Image& shot)
{
    sf::Image icon;
    if (!icon.loadFromFile("Data/Sprites/Weapons/HatchetIcon.png"))
        return -1;
    return CountNear(shot, {1120, 630, 160, 90}, InkOf(icon), 0);
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace

TEST(StoreyBuildMode, TheConsolesBuildShowsTheListAndAClickThenBuildSaveWritesOneUrnAndBuildGivesTheHatchetBack)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    // Only a loop script that counts frames for the typing; its folder goes once the game has
    // loaded it, so that build save meets a game without a "Scripts/" folder.
    fs::remove_all("Data/Scripts");
    WriteFileBytes("Data/Scripts/Courtyard_loop.script", kPrintFrame);
    StoreyProcess storey({"-data", "Data", "-map", "0", "-console"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_TRUE(WaitForOutput("Startup.log", "Script Courtyard_loop was loaded successfully", 30s)) << LogText();
    fs::remove_all("Data/Scripts");

    // The list's frame line along the window's top is not there before.
    const sf::Image level = PassTitleIntoLevel(*window, "Data");
    ASSERT_EQ(level.getSize(), sf::Vector2u(1280, 720)) << LogText();
    EXPECT_FALSE(ListShown(level));
    const int iconPixels =
        HatchetIconPixels(ShotWhen(*window, 10s, [](const sf::Image& s) { return HatchetIconPixels(s) > 20; }));
    ASSERT_GT(iconPixels, 20) << "the hatchet is in hand";
    sf::Image shot = HoldKeyUntilShot(*window, "grave", 30s, ConsoleOpen);
    ASSERT_TRUE(ConsoleOpen(shot)) << LogText();

    ASSERT_TRUE(Type(*window, "build"));
    shot = ShotWhen(*window, 10s, ListShown);
    ASSERT_TRUE(ListShown(shot)) << LogText();
    EXPECT_EQ(HatchetIconPixels(ShotWhen(*window, 5s, [](const sf::Image& s) { return HatchetIconPixels(s) == 0; })), 0)
        << "build mode takes the weapons";

    // The game reads the button once a frame: it is held down until the placed copy is printed.
    ASSERT_TRUE(WindowAction(*window, "mousedown 1"));
    const bool placed = WaitForOutput("stdout.txt", "Pos X: ", 30s);
    ASSERT_TRUE(WindowAction(*window, "mouseup 1"));
    ASSERT_TRUE(placed) << "the click placed nothing: " << LogText();
    ASSERT_TRUE(ConsoleOpen(HoldKeyUntilShot(*window, "grave", 30s, ConsoleOpen)));
    ASSERT_TRUE(Type(*window, "build save"));

    const fs::path script = "Data/Scripts/CourtyardEnt.script";
    const LoadScaledDeadline deadline(30s);
    while (!fs::exists(script) && !deadline.Passed())
        std::this_thread::sleep_for(100ms);
    const std::string text = ReadFileBytes(script);
    const std::vector<std::string> lines = LinesOf(text);
    ASSERT_EQ(lines.size(), 3u) << text << LogText();
    EXPECT_EQ(lines[0], "procedure LoadEntities");
    EXPECT_EQ(lines[2], "end");

    // x, grid z and height, then the turn and the scale; on the grid of 4, inside the level.
    std::istringstream line(lines[1]);
    std::string entity, spawn, name;
    float x = -1, z = -1, y = -1;
    line >> entity >> spawn >> name >> x >> z >> y;
    EXPECT_EQ(entity + " " + spawn + " " + name, "entity spawnatpos Urn");
    EXPECT_EQ(std::fmod(x, 4.0f), 0.0f) << lines[1];
    EXPECT_EQ(std::fmod(z, 4.0f), 0.0f) << lines[1];
    for (float v : {x, z})
        EXPECT_TRUE(v >= 0.0f && v <= 64.0f * 64.0f) << lines[1];
    EXPECT_EQ(lines[1].back(), ' ');
    EXPECT_EQ(text.back(), 'd');

    // Build mode off: the list goes and the hatchet comes back into the hand and the display.
    ASSERT_TRUE(ConsoleOpen(HoldKeyUntilShot(*window, "grave", 30s, ConsoleOpen)));
    ASSERT_TRUE(Type(*window, "build"));
    const auto armed = [&](const sf::Image& s) { return !ListShown(s) && HatchetIconPixels(s) == iconPixels; };
    EXPECT_TRUE(armed(ShotWhen(*window, 10s, armed))) << LogText();

    storey.Signal(SIGTERM);
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0));
    EXPECT_TRUE(NoGlErrorsLogged());
    EXPECT_EQ(LogText().find("Failed to save entities"), std::string::npos) << LogText();
}
