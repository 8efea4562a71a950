// The demo's F6 takes the player up to Courtyard's lookout: a storey above the yard on the block
// east of the lava, looking west over it, so that the lava fills the lower middle of the view and
// the player stands where no step forward or push leads into it. The copy has no enemies.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;

// Once the player is in the yard east of the start room (F6 takes it there, the start lies in
// column 1): its cell and storey after a second of game time; then quits two seconds later.
const char* const kCourtyardLoop = R"(player check position x row h
if $x > 9 {
clock+=$global.deltaTime
if $shown == 0 {
if $clock >= 1 {
shown=1
cx=FLOOR($x)
cz=FLOOR($row)
ch=FLOOR($h)
print "at $cx $cz $ch"
}
}
if $clock >= 3 {
quit
}
}
)";

// The lava's pictures: a hot red whose green runs from 60 to 180 and whose blue stays at 20.
bool ShowsLava(sf::Color c)
{
    return c.r > 150 && c.b < 60 && c.g > 40 && c.r > c.g + 40;
}

}  // namespace

TEST(StoreyLookout, F6StandsThePlayerAStoreyUpLookingOverTheLava)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithout(data, {kEnemyObject}));
    WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", kCourtyardLoop);
    // The game reads its settings, the key-bound scripts among them, from its working folder.
    std::filesystem::copy_file(data / "Config.ini", "Config.ini");

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F6", "stdout.txt", "\nat ", 60s)) << ReadFileBytes("stdout.txt");
    ASSERT_TRUE(WaitForOutput("stdout.txt", "\n", 5s));
    const sf::Image view = ShotWhen(*window, 10s, [](const sf::Image&) { return true; });
    SaveWindowShot(*window, "lookout.png");

    EXPECT_EQ(storey.WaitForExit(60s), std::optional<int>(0)) << LogText();
    const std::string out = ReadFileBytes("stdout.txt");
    // The block's top is the floor of the storey above: height 1, in the lookout's cell.
    EXPECT_NE(out.find("\nat 18 5 1\n"), std::string::npos) << out;
    // Lava below the horizon, across the middle of the view.
    const sf::IntRect below(400, 420, 480, 240);
    const int lava = CountWhere(view, below, ShowsLava);
    EXPECT_GT(lava, below.width * below.height / 3) << lava;
    EXPECT_TRUE(NoGlErrorsLogged());
}
