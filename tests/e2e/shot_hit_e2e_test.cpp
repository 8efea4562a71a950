// A Blaster bolt's hit on a wall shows on the screen, close by and several cells away: in a copy
// of Courtyard without enemies, from the start room's cell (4, 1) or (4, 6), F7 hands out the Blaster
// and one shot goes at the north wall, 32 or 352 units ahead. Close by, the wall lies well within
// the distance at which a bolt in flight is not drawn. Once the Blaster is ready the copy's loop
// script slows the game to a quarter of its speed; when the magazine goes down it counts the game's
// time, and once the bolt has had the time to reach the wall and its impact is under way, it all but
// stops the game: the views taken then show the impact's flare at the wall, on the crosshair. The
// flare is as tall as it is wide; the bolt's streak, frozen where it struck, would be a line one or
// two pixels high that far away.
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

constexpr int kColumn = 4, kRow = 1, kFarRow = 6;
constexpr int kFacingNorth = 1;

// Around the crosshair, where a bolt fired along a level aim ends on the wall ahead.
const sf::IntRect kAroundCrosshair(440, 240, 400, 240);

// The bolt's cyan, in flight and at its hit: blue and green well above red, which neither the
// bricks nor their mortar have. Its pixels around the crosshair and the rows they lie on.
struct BoltInk {
    int pixels = 0;
    int rows = 0;
};

BoltInk InkOfBolt(const sf::Image& shot)
{
    BoltInk ink;
    for (int y = kAroundCrosshair.top; y < kAroundCrosshair.top + kAroundCrosshair.height; ++y) {
        int inRow = 0;
        for (int x = kAroundCrosshair.left; x < kAroundCrosshair.left + kAroundCrosshair.width; ++x) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            inRow += c.b > c.r + 60 && c.g > c.r + 40;
        }
        ink.pixels += inRow;
        ink.rows += inRow > 0;
    }
    return ink;
}

// A flare: enough ink, at least four rows high.
bool ShowsFlare(const BoltInk& ink)
{
    return ink.pixels > 8 && ink.rows >= 4;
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

TEST(ShotHit, TheBoltsHitOnAWallCloseByAndFarShows)
{
    struct Case {
        const char* name;
        int row;
        float landed;  // game seconds after the shot: the bolt (480 units a second, in whole 1/60 s
                       // steps) has hit, and its three impact frames (0.05 s each) are half shown
    };
    for (const Case& c : {Case{"near", kRow, 0.15f}, Case{"far", kFarRow, 0.82f}}) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        const std::filesystem::path data = std::filesystem::absolute("Data");
        ASSERT_TRUE(DemoCopyStartingAt(data, kColumn, c.row, kFacingNorth));
        WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", SlowedLoop(c.landed));
        std::filesystem::copy_file(data / "Config.ini", "Config.ini");

        StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
        ASSERT_TRUE(PressKeyUntilOutput(*window, "F7", "stdout.txt", "slow\n", 60s)) << LogText();
        sf::Image ready;
        ASSERT_TRUE(SaveWindowShot(*window, "ready.bmp") && ready.loadFromFile("ready.bmp"));
        ASSERT_EQ(InkOfBolt(ready).pixels, 0);

        // The button is held until the game says the shot went: a click may fall between two slow frames.
        ASSERT_TRUE(WindowAction(*window, "mousedown 1"));
        const bool fired = WaitForOutput("stdout.txt", "fired\n", 60s);
        EXPECT_TRUE(WindowAction(*window, "mouseup 1"));
        ASSERT_TRUE(fired) << ReadFileBytes("stdout.txt");
        ASSERT_TRUE(WaitForOutput("stdout.txt", "landed\n", 120s)) << ReadFileBytes("stdout.txt");

        const sf::Image hit = ShotWhen(*window, 10s, [](const sf::Image& shot) { return ShowsFlare(InkOfBolt(shot)); });
        EXPECT_TRUE(hit.saveToFile("hit.png"));
        const BoltInk ink = InkOfBolt(hit);
        EXPECT_TRUE(ShowsFlare(ink)) << "no hit shows on the wall ahead: " << ink.pixels << " pixels of the bolt's "
                                     << "colour on " << ink.rows << " rows";

        storey.Signal(SIGTERM);
        EXPECT_TRUE(storey.WaitForExit(20s));
        EXPECT_TRUE(NoGlErrorsLogged());
    }
}
