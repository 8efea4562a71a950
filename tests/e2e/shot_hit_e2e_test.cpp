// A Blaster bolt's hit on a wall close by shows on the screen: in a copy of Courtyard without
// enemies, from the start room's cell (4, 1), F7 hands out the Blaster and one shot goes at the wall
// ahead, 32 units away facing north, well within the distance at which a bolt in flight is not
// drawn. Once the Blaster is ready the copy's loop
// script slows the game to a quarter of its speed; when the magazine goes down it counts the game's time,
// and once the bolt has had the time to reach the wall and its impact is under way, it all but
// stops the game: the views taken then show the impact at the wall, on the crosshair.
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

namespace {

constexpr int kColumn = 4, kRow = 1;
constexpr int kFacingNorth = 1;

// Around the crosshair, where a bolt fired along a level aim ends on the wall ahead.
const sf::IntRect kAroundCrosshair(440, 240, 400, 240);

// The bolt's cyan, in flight and at its hit: blue and green well above red, which neither the
// bricks nor their mortar have.
int BoltPixels(const sf::Image& shot)
{
    int count = 0;
    for (int y = kAroundCrosshair.top; y < kAroundCrosshair.top + kAroundCrosshair.height; ++y)
        for (int x = kAroundCrosshair.left; x < kAroundCrosshair.left + kAroundCrosshair.width; ++x) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            count += c.b > c.r + 60 && c.g > c.r + 40;
        }
    return count;
}

// The loop script: slow once the Blaster (slot 2) is ready; "fired" when the magazine goes down;
// "landed" and the game all but stopped once `landed` seconds of game time have passed since.
std::string SlowedLoop(float landed)
{
    return R"(player check heldweapon held
if $held == 2 {
if $phase == 0 {
ready+=$global.deltaTime
if $ready > 0.5 {
phase=1
settings set timescale 0.25
print slow
}
}
if $phase == 2 {
since+=$global.deltaTime
if $since > )"
           + std::to_string(landed) + R"( {
phase=3
settings set timescale 0.0001
print landed
}
}
if $phase == 1 {
player check mag 2 left
if $left < 12 {
phase=2
print fired
}
}
}
)";
}

}  // namespace

TEST(ShotHit, TheBoltsHitOnAWallCloseByShows)
{
    struct Case {
        const char* name;
        int facing;
        float landed;  // game seconds after the shot: the bolt (480 units a second) has hit, its
                       // three impact frames (0.05 s each) still show
    };
    for (const Case& c : {Case{"near", kFacingNorth, 0.07f}}) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        const std::filesystem::path data = std::filesystem::absolute("Data");
        ASSERT_TRUE(DemoCopyStartingAt(data, kColumn, kRow, c.facing));
        WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", SlowedLoop(c.landed));
        std::filesystem::copy_file(data / "Config.ini", "Config.ini");

        StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
        ASSERT_TRUE(PressKeyUntilOutput(*window, "F7", "stdout.txt", "slow\n", 60s)) << LogText();
        sf::Image ready;
        ASSERT_TRUE(SaveWindowShot(*window, "ready.bmp") && ready.loadFromFile("ready.bmp"));
        ASSERT_EQ(BoltPixels(ready), 0);

        // The button is held until the game says the shot went: a click may fall between two slow frames.
        ASSERT_TRUE(WindowAction(*window, "mousedown 1"));
        const bool fired = WaitForOutput("stdout.txt", "fired\n", 60s);
        EXPECT_TRUE(WindowAction(*window, "mouseup 1"));
        ASSERT_TRUE(fired) << ReadFileBytes("stdout.txt");
        ASSERT_TRUE(WaitForOutput("stdout.txt", "landed\n", 120s)) << ReadFileBytes("stdout.txt");

        const sf::Image hit = ShotWhen(*window, 10s, [](const sf::Image& shot) { return BoltPixels(shot) > 8; });
        EXPECT_TRUE(hit.saveToFile("hit.png"));
        EXPECT_GT(BoltPixels(hit), 8) << "no hit shows on the wall ahead";

        storey.Signal(SIGTERM);
        EXPECT_TRUE(storey.WaitForExit(20s));
        EXPECT_TRUE(NoGlErrorsLogged());
    }
}
