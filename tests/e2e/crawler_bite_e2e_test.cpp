// Left alone two cells north of Courtyard's lava (cell 14, 2, facing south, where the copy's F6
// puts the player) with the crawler at the player's back, the player stays in its cell for 15 s of
// game time. The crawler comes up and bites; a bite's push must not throw the player across the
// yard (over the low wall, which the wall sweep at eye height does not see, to the south wall), and
// the crawler must not keep stepping into the player. Where the push starts makes no difference
// (this cell, or the lava after a walk): open floor behind the player is what lets it run; the copy
// moves the crawler to the cell north of it so that it bites from behind.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;
constexpr uint16_t kCrawler = 2;    // "Enemies.dat" id
constexpr int kLookoutColumn = 14;  // row 2

// Once F6 has marked the start of the rest: the player's cell after half a second of game time and
// after 15 s more.
const char* const kCourtyardLoop = R"(player check position px pz py
cx=FLOOR($px)
cz=FLOOR($pz)
if $global.resting == 1 {
t+=$global.deltaTime
if $start == 0 {
if $t >= 0.5 {
start=1
print "start $cx $cz"
}
}
if $t >= 15.5 {
print "after $cx $cz"
quit
}
}
)";

// The last "NAME column row" line of the output; nothing when there is none.
std::optional<std::string> LastCell(const std::string& out, const std::string& name)
{
    const std::regex line("\n" + name + " (-?[0-9]+) (-?[0-9]+)\n");
    std::optional<std::string> last;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        last = (*it)[1].str() + " " + (*it)[2].str();
    return last;
}

}  // namespace

TEST(StoreyCrawlerBite, NoInputAtTheLookoutLeavesThePlayerInItsCellWhileTheCrawlerBites)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    std::filesystem::copy(STOREY_DEMO_DATA_DIR, data, std::filesystem::copy_options::recursive);
    {
        MapWords courtyard(data / "Maps" / "Courtyard.map");
        ASSERT_TRUE(courtyard.Whole());
        ASSERT_EQ(courtyard.At(MapWords::kParameterLayer, 0, 16, 1), kCrawler);
        courtyard.At(MapWords::kObjectLayer, 0, 16, 1) = 0;
        courtyard.At(MapWords::kParameterLayer, 0, 16, 1) = 0;
        courtyard.At(MapWords::kObjectLayer, 0, kLookoutColumn, 1) = kEnemyObject;
        courtyard.At(MapWords::kParameterLayer, 0, kLookoutColumn, 1) = kCrawler;
        ASSERT_TRUE(courtyard.Save());
    }
    WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", kCourtyardLoop);
    // F6 puts the player two cells north of the lava, facing south, and marks the start of the rest
    // before the crawler has seen the player.
    WriteFileBytes(data / "Scripts" / "Lookout.script",
                   "player teleport 14 2 0\nplayer rotation 0 180\nglobal.resting=1\n");
    // The game reads its settings, the key-bound scripts among them, from its working folder.
    std::filesystem::copy_file(data / "Config.ini", "Config.ini");

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F6", "stdout.txt", "\nstart ", 60s)) << ReadFileBytes("stdout.txt");

    EXPECT_EQ(storey.WaitForExit(240s), std::optional<int>(0)) << LogText();
    const std::string out = ReadFileBytes("stdout.txt");
    const std::optional<std::string> start = LastCell(out, "start");
    const std::optional<std::string> after = LastCell(out, "after");
    ASSERT_TRUE(start && after) << out;
    EXPECT_EQ(*after, *start) << "the player moved without input";
}
