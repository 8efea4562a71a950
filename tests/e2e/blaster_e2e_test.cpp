// The demo's Blaster as a player meets it, in a copy of Courtyard without enemies whose cell ahead
// of the start holds a Blaster pickup: walked onto, the Blaster comes into the hand and its
// ammunition shows on the heads-up display, and one shot changes that number (12 goes down). The
// copy's bolt flies at 20 units a second instead of 240, so it is seen for seconds on its way to
// the wall ahead: on the crosshair's row, where the aim points, whatever the weapon's own place.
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

// The Blaster's line of scale, projectile speed and the rest, with the speed lowered.
bool SlowTheBolt(const std::filesystem::path& weapons)
{
    std::string text = ReadFileBytes(weapons);
    const std::string line = "\n1 240 2 0.5 18 ";
    const std::size_t at = text.find(line);
    if (at == std::string::npos)
        return false;
    text.replace(at, line.size(), "\n1 20 2 0.5 18 ");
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

sf::Image Shot(const std::string& window)
{
    sf::Image shot;
    EXPECT_TRUE(SaveWindowShot(window, "blaster.png") && shot.loadFromFile("blaster.png"));
    return shot;
}

}  // namespace

TEST(BlasterShot, LowersTheAmmunitionAndTheBoltFliesWhereTheCrosshairPoints)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithout(data, {kEnemyObject}));
    {
        MapWords courtyard(data / "Maps" / "Courtyard.map");
        ASSERT_TRUE(courtyard.Whole());
        courtyard.At(MapWords::kObjectLayer, 0, kStartColumn, kStartRow - 1) = kWeaponPickup;
        courtyard.At(MapWords::kParameterLayer, 0, kStartColumn, kStartRow - 1) = kBlaster;
        ASSERT_TRUE(courtyard.Save());
    }
    ASSERT_TRUE(SlowTheBolt(data / "Weapons.dat"));
    sf::Image numbers;
    ASSERT_TRUE(numbers.loadFromFile((data / "HUD" / "Numbers.png").string()));
    const sf::Color ink = InkOf(numbers);

    StoreyProcess storey({"-data", data.string(), "-map", "0"});
    const std::optional<std::string> window = WaitForWindow("Storey Demo", 30s);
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

    // Back from the wall, so that the bolt has a way to fly; then in the hand and at rest: the
    // numbers hold still.
    EXPECT_TRUE(WindowAction(*window, "keydown s"));
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(WindowAction(*window, "keyup s"));
    std::this_thread::sleep_for(1s);
    const std::vector<bool> before = Digits(Shot(*window), ink);
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(Digits(Shot(*window), ink), before) << "the numbers change without a shot";
    ASSERT_EQ(BoltPixels(Shot(*window)), 0);

    // A second on, the bolt is some 40 units out, well on its way.
    ClickMouse(*window, 1);
    std::this_thread::sleep_for(1s);
    const sf::Image flying = ShotWhen(*window, 3s, [](const sf::Image& shot) { return BoltPixels(shot) > 8; });
    EXPECT_GT(BoltPixels(flying), 8) << "no bolt around the crosshair";
    // Its colour reaches down to the crosshair's row and not far above it: the line of fire.
    const BoltRows rows = RowsOfBolt(flying);
    EXPECT_NEAR(rows.bottom, 360, 8) << rows.pixels << " pixels of the bolt, rows " << rows.top << " to "
                                     << rows.bottom;
    EXPECT_NEAR(rows.mean, 360.0f, 12.0f) << "the bolt's colour lies above the line of fire";
    EXPECT_GT(rows.top, 330) << "the bolt reaches well above the crosshair";
    std::this_thread::sleep_for(500ms);
    const sf::Image after = Shot(*window);
    EXPECT_NE(Digits(after, ink), before) << "the ammunition shown stays as it was";
    EXPECT_GT(CountNear(after, kAmmunition, ink, 3), 200);

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
}

// The demo's own bolt, at its own speed, from the player's eye: F7 hands out the Blaster in a copy
// without enemies whose start faces east along the start room, toward the key door some 400 units
// away; one click, and the bolt shows on the crosshair's row on its way there, big enough to see.
TEST(BlasterShot, TheDemosBoltShowsFromTheEyeOnItsWayAcrossTheRoom)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    constexpr int kFacingEast = 0;
    ASSERT_TRUE(DemoCopyStartingAt(data, kStartColumn, kStartRow, kFacingEast));
    WriteFileBytes(data / "Scripts" / "Courtyard_loop.script",
                   "player check heldweapon held\nif $held == 2 {\nif $told == 0 {\ntold=1\nprint blaster\n}\n}\n");
    std::filesystem::copy_file(data / "Config.ini", "Config.ini");

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow("Storey Demo", 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F7", "stdout.txt", "blaster\n", 60s)) << LogText();
    std::this_thread::sleep_for(2s);  // raised and ready
    ASSERT_EQ(BoltPixels(Shot(*window)), 0);

    // A thin streak: some 30 pixels of its core still show 120 units out, half a second on its way.
    ClickMouse(*window, 1);
    const sf::Image flying = ShotWhen(*window, 5s, [](const sf::Image& shot) { return BoltPixels(shot) > 30; });
    EXPECT_TRUE(flying.saveToFile("bolt.png"));
    EXPECT_GT(BoltPixels(flying), 30) << "no bolt around the crosshair";
    const BoltRows rows = RowsOfBolt(flying);
    EXPECT_NEAR(rows.bottom, 360, 8) << rows.pixels << " pixels of the bolt, rows " << rows.top << " to "
                                     << rows.bottom;

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
}
