// The demo's Blaster as a player meets it, in a copy of Courtyard without enemies whose cell ahead
// of the start holds a Blaster pickup: walked onto, the Blaster comes into the hand and its
// ammunition shows on the heads-up display, and one shot changes that number (12 goes down). The
// copy's bolt flies at 20 units a second instead of 240 (and lives ten times as long), so it is seen
// for seconds on its way to the wall ahead: on the crosshair's row, where the aim points, whatever
// the weapon's own place. And the demo's own bolt, with the game slowed to 3 % of its speed once the
// Blaster is ready: in the frames right after the shot, while it is still near the eye, it is not
// drawn as a band across the view above the crosshair; further out it shows on the line of fire.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;
constexpr uint16_t kArmourPickup = 67;
constexpr uint16_t kWeaponPickup = 17;
constexpr uint16_t kBlaster = 2;  // "Weapons.dat" slot 1, plus 1
constexpr int kStartColumn = 1, kStartRow = 3;

// The ammunition and magazine numbers at the bottom right of the 1280 x 720 window.
const sf::IntRect kAmmunition(880, 600, 320, 110);
// Around the crosshair, where a bolt fired along the aim stays on its way to the wall ahead.
const sf::IntRect kAroundCrosshair(540, 200, 200, 240);

// The bolt's cyan: blue and green well above red, which neither the bricks nor their mortar have.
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

// Where the bolt's colour lies across the middle of the window, above the Blaster in hand: its
// mean, highest and lowest rows. A bolt fired along a level aim flies at eye height, and its sprite
// stands on its flight line: a thin streak whose lowest row is the crosshair's (360).
struct BoltRows {
    int pixels = 0;
    float mean = 0.0f;
    int top = 720;
    int bottom = 0;
};

BoltRows RowsOfBolt(const sf::Image& shot)
{
    BoltRows rows;
    long sum = 0;
    for (int y = 160; y < 560; ++y)
        for (int x = 320; x < 960; ++x) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.b > c.r + 60 && c.g > c.r + 40) {
                ++rows.pixels;
                sum += y;
                rows.top = std::min(rows.top, y);
                rows.bottom = std::max(rows.bottom, y);
            }
        }
    if (rows.pixels > 0)
        rows.mean = static_cast<float>(sum) / static_cast<float>(rows.pixels);
    return rows;
}

// Bolt colour above the crosshair's row across the middle of the view, beyond the few rows a bolt
// standing on the line of fire takes once it is out of the eye's way (the aim wanders a little).
int BoltPixelsAboveTheAim(const sf::Image& shot)
{
    int count = 0;
    for (int y = 160; y < 348; ++y)
        for (int x = 320; x < 960; ++x) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            count += c.b > c.r + 60 && c.g > c.r + 40;
        }
    return count;
}

// The Blaster's line of scale, projectile speed and the rest, with the speed lowered and the range
// factor (the bolt's life: 5 s each) raised.
bool SlowTheBolt(const std::filesystem::path& weapons)
{
    std::string text = ReadFileBytes(weapons);
    const std::string line = "\n1 240 2 0.5 18 1 -1 1 ";
    const std::size_t at = text.find(line);
    if (at == std::string::npos)
        return false;
    text.replace(at, line.size(), "\n1 20 2 0.5 18 1 -1 10 ");
    WriteFileBytes(weapons, text);
    return true;
}

// The digits' ink in the ammunition area, pixel by pixel.
std::vector<bool> Digits(const sf::Image& shot, sf::Color ink)
{
    std::vector<bool> pixels;
    for (int y = kAmmunition.top; y < kAmmunition.top + kAmmunition.height; ++y)
        for (int x = kAmmunition.left; x < kAmmunition.left + kAmmunition.width; ++x)
            pixels.push_back(Near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), ink, 3));
    return pixels;
}

// The first test's loop script, counting the game's time once the Blaster is in hand: "settled"
// once the player has stood still for half a second, "back" after 1.5 s of walking after that (the
// player then stops, however late the test lets the key go),
// "rested" and "rested more" once the player has stood still for 1 and 1.5 s after the walk,
// "fired" once the magazine went down and "out" a second later (the bolt 20 units out).
const char* const kWalkedLoop = R"(player check heldweapon inhand
player check position nowx nowz nowy
moving=0
if $nowx != $wasx {
moving=1
}
if $nowz != $wasz {
moving=1
}
wasx=$nowx
wasz=$nowz
if $moving == 1 {
stillfor=0
} else {
stillfor+=$global.deltaTime
}
if $inhand == 2 {
if $phase == 0 {
if $stillfor >= 0.5 {
phase=1
print settled
}
}
if $phase == 1 {
if $moving == 1 {
walked+=$global.deltaTime
}
if $walked >= 1.5 {
phase=2
player speed 0
print back
}
}
if $phase == 2 {
if $stillfor >= 1 {
phase=3
print rested
}
}
if $phase == 3 {
if $stillfor >= 1.5 {
phase=4
print "rested more"
}
}
if $phase == 4 {
player check mag 2 left
if $left < 12 {
phase=5
print fired
}
}
if $phase == 5 {
flown+=$global.deltaTime
if $flown >= 1 {
phase=6
print out
}
}
}
)";

sf::Image Shot(const std::string& window)
{
    sf::Image shot;
    EXPECT_TRUE(SaveWindowShot(window, "blaster.bmp") && shot.loadFromFile("blaster.bmp"));
    return shot;
}

}  // namespace

TEST(BlasterShot, LowersTheAmmunitionAndTheBoltFliesWhereTheCrosshairPoints)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    // Nor the armour beyond the Blaster: its blue ring ahead would be taken for the bolt.
    ASSERT_TRUE(DemoCopyWithout(data, {kEnemyObject, kArmourPickup}));
    {
        MapWords courtyard(data / "Maps" / "Courtyard.map");
        ASSERT_TRUE(courtyard.Whole());
        courtyard.At(MapWords::kObjectLayer, 0, kStartColumn, kStartRow - 1) = kWeaponPickup;
        courtyard.At(MapWords::kParameterLayer, 0, kStartColumn, kStartRow - 1) = kBlaster;
        ASSERT_TRUE(courtyard.Save());
    }
    ASSERT_TRUE(SlowTheBolt(data / "Weapons.dat"));
    WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", kWalkedLoop);
    sf::Image numbers;
    ASSERT_TRUE(numbers.loadFromFile((data / "HUD" / "Numbers.png").string()));
    const sf::Color ink = InkOf(numbers);

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    const sf::Image start = PassTitleIntoLevel(*window, data.string() + "/");
    ASSERT_EQ(start.getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_LT(CountNear(start, kAmmunition, ink, 3), 20) << "the hatchet shows no ammunition";

    // Onto the pickup: the Blaster's numbers come up.
    EXPECT_TRUE(WindowAction(*window, "keydown w"));
    const sf::Image taken =
        ShotWhen(*window, 10s, [&](const sf::Image& shot) { return CountNear(shot, kAmmunition, ink, 3) > 200; });
    EXPECT_TRUE(WindowAction(*window, "keyup w"));
    ASSERT_GT(CountNear(taken, kAmmunition, ink, 3), 200) << LogText();

    // Back from the wall (1.5 s of the game's time on foot), so that the bolt has a way to fly; then
    // in the hand and at rest: the numbers hold still.
    ASSERT_TRUE(WaitForOutput("stdout.txt", "settled\n", 30s)) << ReadFileBytes("stdout.txt");
    EXPECT_TRUE(HoldKeyUntil(
        *window, "s", [] { return ReadFileBytes("stdout.txt").find("back\n") != std::string::npos; }, 30s));
    ASSERT_TRUE(WaitForOutput("stdout.txt", "rested\n", 30s)) << ReadFileBytes("stdout.txt");
    const std::vector<bool> before = Digits(Shot(*window), ink);
    ASSERT_TRUE(WaitForOutput("stdout.txt", "rested more\n", 30s)) << ReadFileBytes("stdout.txt");
    ASSERT_EQ(Digits(Shot(*window), ink), before) << "the numbers change without a shot";
    ASSERT_EQ(BoltPixels(Shot(*window)), 0);

    // Out of the eye's way the bolt shows, well on its way to the wall some 200 units ahead. The
    // button is held until the game says the shot went: a click may fall between two slow frames.
    ASSERT_TRUE(WindowAction(*window, "mousedown 1"));
    const bool fired = WaitForOutput("stdout.txt", "fired\n", 60s);
    EXPECT_TRUE(WindowAction(*window, "mouseup 1"));
    ASSERT_TRUE(fired) << ReadFileBytes("stdout.txt");
    ASSERT_TRUE(WaitForOutput("stdout.txt", "out\n", 30s)) << ReadFileBytes("stdout.txt");
    const sf::Image flying = ShotWhen(*window, 20s, [](const sf::Image& shot) { return BoltPixels(shot) > 8; });
    EXPECT_GT(BoltPixels(flying), 8) << "no bolt around the crosshair";
    // Its colour reaches down to the crosshair's row and not far above it: the line of fire.
    const BoltRows rows = RowsOfBolt(flying);
    EXPECT_NEAR(rows.bottom, 360, 8) << rows.pixels << " pixels of the bolt, rows " << rows.top << " to "
                                     << rows.bottom;
    EXPECT_NEAR(rows.mean, 360.0f, 12.0f) << "the bolt's colour lies above the line of fire";
    EXPECT_GT(rows.top, 330) << "the bolt reaches well above the crosshair";
    const sf::Image after = Shot(*window);
    EXPECT_NE(Digits(after, ink), before) << "the ammunition shown stays as it was";
    EXPECT_GT(CountNear(after, kAmmunition, ink, 3), 200);

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
}

// Once the Blaster handed out by F7 is ready, the copy's loop script slows the game to 3 % of its
// speed and says when the Blaster's magazine went down (the shot has just left the eye), when the
// bolt is a few units out (0.02 s of the game's time later: 5 units) and when it is well out of the
// eye's way (0.25 s: 60 units). At 240 units a second the bolt takes some eight real seconds between
// the two, more on a busy machine, whose slow frames count less game time. Out of the eye's way,
// the game all but stops, so the bolt stays there, big enough to be seen whole, for the views after.
const char* const kSlowedLoop = R"(player check heldweapon held
if $held == 2 {
if $phase == 0 {
ready+=$global.deltaTime
if $ready > 0.5 {
phase=1
settings set timescale 0.03
print slow
}
}
if $phase == 2 {
since+=$global.deltaTime
if $said == 0 {
if $since > 0.02 {
said=1
print near
}
}
if $since > 0.25 {
phase=3
settings set timescale 0.001
print out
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

// The demo's own bolt, at its own speed, from the player's eye: F7 hands out the Blaster in a copy
// without enemies whose start faces east along the start room, toward the key door some 400 units
// away. The game runs at 3 % of its speed from the moment the Blaster is ready, so the views taken
// while the bolt is still near the eye (its first 60 units) show what its first frames show at the
// game's own speed, where it was drawn as a band across the view above the crosshair; further out it
// shows on the crosshair's row on its way to the door, big enough to see.
TEST(BlasterShot, TheDemosBoltStaysOutOfTheViewNearTheEyeAndShowsOnTheLineOfFireFurtherOut)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    constexpr int kFacingEast = 0;
    ASSERT_TRUE(DemoCopyStartingAt(data, kStartColumn, kStartRow, kFacingEast));
    WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", kSlowedLoop);
    std::filesystem::copy_file(data / "Config.ini", "Config.ini");

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F7", "stdout.txt", "slow\n", 60s)) << LogText();
    const sf::Image ready = Shot(*window);
    ASSERT_EQ(BoltPixels(ready), 0);
    ASSERT_EQ(BoltPixelsAboveTheAim(ready), 0);

    // The button is held until the game says the shot went: a click may fall between two slow frames.
    ASSERT_TRUE(WindowAction(*window, "mousedown 1"));
    const bool fired = WaitForOutput("stdout.txt", "fired\n", 60s);
    EXPECT_TRUE(WindowAction(*window, "mouseup 1"));
    ASSERT_TRUE(fired) << ReadFileBytes("stdout.txt");

    // Views until the bolt is out of the eye's way; those begun once it was a few units out and
    // ended before it was out show it near the eye.
    const auto said = [](const char* line) { return ReadFileBytes("stdout.txt").find(line) != std::string::npos; };
    int nearViews = 0;
    const LoadScaledDeadline deadline(60s);
    while (!said("out\n") && !deadline.Passed()) {
        const bool near = said("near\n");
        const sf::Image view = Shot(*window);
        if (near && !said("out\n"))
            ++nearViews;
        const int above = BoltPixelsAboveTheAim(view);
        if (above > 0) {
            EXPECT_TRUE(view.saveToFile("near.png"));
            ADD_FAILURE() << above << " pixels of the bolt drawn across the view above the crosshair";
            break;
        }
    }
    EXPECT_GT(nearViews, 0) << "no view while the bolt was near the eye\n" << ReadFileBytes("stdout.txt");

    // A thin streak 60 units out: some 30 pixels of its core show, its lowest row the crosshair's.
    const sf::Image flying = ShotWhen(*window, 20s, [](const sf::Image& shot) { return BoltPixels(shot) > 30; });
    EXPECT_TRUE(flying.saveToFile("bolt.png"));
    EXPECT_GT(BoltPixels(flying), 30) << "no bolt around the crosshair";
    const BoltRows rows = RowsOfBolt(flying);
    EXPECT_NEAR(rows.bottom, 360, 8) << rows.pixels << " pixels of the bolt, rows " << rows.top << " to "
                                     << rows.bottom;
    EXPECT_EQ(BoltPixelsAboveTheAim(flying), 0) << "rows " << rows.top << " to " << rows.bottom;

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
}
