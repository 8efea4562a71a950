// The real executable on the demo game, on the test's own X display.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"
#include "support/x_server.h"

using namespace std::chrono_literals;

namespace {
// Positions of the lines in the log, in the order given; npos where one is missing or out of order.
std::vector<size_t> LinePositions(const std::string& log, const std::vector<std::string>& lines)
{
    std::vector<size_t> positions;
    size_t from = 0;
    for (const std::string& line : lines) {
        size_t at = log.find(line + "\n", from);
        positions.push_back(at);
        if (at != std::string::npos)
            from = at + line.size();
    }
    return positions;
}

void ExpectInOrder(const std::string& log, const std::vector<std::string>& lines)
{
    std::vector<size_t> positions = LinePositions(log, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(positions[i], std::string::npos) << "missing or out of order: " << lines[i] << "\nlog:\n" << log;
}

const std::vector<std::string> kStartupLines = {
    "Initialising steam interface...",
    "steam_api.dll not loaded!",
    "Global game resources were loaded successfully",
};
}  // namespace

class StoreyDemo : public ::testing::TestWithParam<int> {};

TEST_P(StoreyDemo, StartsFadesInTheCreditsAndStopsInOrderOnSignal)
{
    ScopedWorkDir dir;
    StoreyProcess storey({"-data", STOREY_DEMO_DATA_DIR});
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    // Centred on the test display, whose size is the window's: the whole window is on the screen.
    EXPECT_EQ(WindowPosition(*window), std::make_pair(0, 0));

    // The first credits picture fades in over two seconds, stretched over the window: its letters
    // show, and nothing is brighter than the picture.
    sf::Image credits;
    ASSERT_TRUE(credits.loadFromFile(std::string(STOREY_DEMO_DATA_DIR) + "/Titles/Authors1.png"));
    const auto lettersShow = [](const sf::Image& shot) {
        return 880 * 240 - CountNear(shot, {200, 240, 880, 240}, sf::Color::Black, 60) > 2000;
    };
    const sf::Image shot = ShotWhen(*window, 10s, lettersShow);
    ASSERT_EQ(shot.getSize(), sf::Vector2u(1280, 720));
    EXPECT_TRUE(lettersShow(shot));
    for (unsigned y = 0; y < 720; y += 37)
        for (unsigned x = 0; x < 1280; x += 41) {
            const sf::Color picture = credits.getPixel(x / 2, y / 2);
            const sf::Color shown = shot.getPixel(x, y);
            ASSERT_LE(shown.r, picture.r + 8) << x << "," << y;
            ASSERT_LE(shown.g, picture.g + 8) << x << "," << y;
            ASSERT_LE(shown.b, picture.b + 8) << x << "," << y;
        }

    storey.Signal(GetParam());
    std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << "no orderly exit after the signal";
    EXPECT_EQ(*status, 0);

    std::string log = LogText();
    std::vector<std::string> lines = kStartupLines;
    lines.push_back("Stop signal received; shutting down");
    lines.push_back("Steam isn't loaded!");
    ExpectInOrder(log, lines);
    EXPECT_TRUE(log.ends_with("Steam isn't loaded!\n")) << log;
    EXPECT_TRUE(std::filesystem::is_directory("Saves"));
}

INSTANTIATE_TEST_SUITE_P(Signals, StoreyDemo, ::testing::Values(SIGTERM, SIGINT));

// A stop during start-up waits for the step under way (here a long "Textures.dat"), not for the
// rest of start-up: the next reader never starts.
TEST(StoreyStoppedDuringStartUp, EndsAfterTheStepUnderWayWithTheShutdownLines)
{
    ScopedWorkDir dir;
    std::filesystem::copy(STOREY_DEMO_DATA_DIR, "Data", std::filesystem::copy_options::recursive);
    std::string textures;
    for (int i = 0; i < 1500; ++i)  // about a second of reading on a 2-core machine
        textures += "1 2 Wall.png 1\n";
    WriteFileBytes("Data/Textures.dat", textures);
    StoreyProcess storey({"-data", "Data"});
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline && LogText().find("[Loading textures]") == std::string::npos)
        std::this_thread::sleep_for(10ms);
    storey.Signal(SIGTERM);
    const std::optional<int> status = storey.WaitForExit(60s);
    const std::string log = LogText();
    ASSERT_TRUE(status) << "no orderly exit after the signal";
    EXPECT_EQ(*status, 0);
    ExpectInOrder(log, {"[Loading textures]", "Stop signal received; shutting down", "Steam isn't loaded!"});
    EXPECT_TRUE(log.ends_with("Steam isn't loaded!\n"));
    EXPECT_EQ(log.find("[Loading enemies]"), std::string::npos) << "start-up went on after the signal";
    EXPECT_EQ(log.find("Global game resources were loaded successfully"), std::string::npos);
}

// A folder where the log file would be stands for a working folder the game may not write in
// (the tests run as root, for whom permission bits would not show it).
TEST(StoreyWithoutAWritableLog, SaysSoOnceOnStandardErrorAndRuns)
{
    ScopedWorkDir dir;
    std::filesystem::create_directory("Startup.log");
    StoreyProcess storey({"-data", STOREY_DEMO_DATA_DIR}, {}, "stderr.txt");
    ASSERT_TRUE(WaitForWindow(storey, 30s)) << ReadFileBytes("stderr.txt");
    storey.Signal(SIGTERM);
    const std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << "no orderly exit after the signal";
    EXPECT_EQ(*status, 0);
    const std::string errors = ReadFileBytes("stderr.txt");
    const std::string line = "\"Startup.log\" cannot be written in the working folder";
    EXPECT_NE(errors.find(line), std::string::npos) << errors;
    EXPECT_EQ(errors.find(line), errors.rfind(line)) << "said more than once:\n" << errors;
}

TEST(StoreyWithoutDisplay, EndsWithAFailureStatusAndALogLine)
{
    ScopedWorkDir dir;
    StoreyProcess storey({"-data", STOREY_DEMO_DATA_DIR}, {"DISPLAY=:4711"});
    std::optional<int> status = storey.WaitForExit(30s);
    ASSERT_TRUE(status) << "the process did not end by itself";
    EXPECT_EQ(*status, 1);
    std::string log = LogText();
    ExpectInOrder(log, {"Initialising steam interface...", "steam_api.dll not loaded!",
                        "No display to open the game window on; the game ends", "Steam isn't loaded!"});
}

// The window library would crash making its first GL context on such a display.
TEST(StoreyOnADisplayWithoutGl, EndsWithAFailureStatusAndALogLine)
{
    // A server of the test's own without the GLX extension.
    XServer server({"-screen", "0", "640x480x24", "-extension", "GLX"});
    ASSERT_FALSE(server.Display().empty()) << "no X server of the test's own";
    ScopedWorkDir dir;
    StoreyProcess storey({"-data", STOREY_DEMO_DATA_DIR}, {"DISPLAY=" + server.Display()});
    std::optional<int> status = storey.WaitForExit(30s);
    ASSERT_TRUE(status) << "no exit status: the process crashed or hung\n" << LogText();
    EXPECT_EQ(*status, 1);
    ExpectInOrder(LogText(),
                  {"Initialising steam interface...", "steam_api.dll not loaded!",
                   "The display offers no OpenGL for the game window; the game ends", "Steam isn't loaded!"});
}
