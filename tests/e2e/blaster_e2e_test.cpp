// The demo's Blaster as a player meets it, in a copy of Courtyard without enemies whose cell ahead
// of the start holds a Blaster pickup: walked onto, the Blaster comes into the hand and its
// ammunition shows on the heads-up display, and one shot changes that number (12 goes down).
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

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

TEST(BlasterShot, LowersTheAmmunition)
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

    // In the hand and at rest: the numbers hold still.
    std::this_thread::sleep_for(2s);
    const std::vector<bool> before = Digits(Shot(*window), ink);
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(Digits(Shot(*window), ink), before) << "the numbers change without a shot";

    ClickMouse(*window, 1);
    std::this_thread::sleep_for(1s);
    const sf::Image after = Shot(*window);
    EXPECT_NE(Digits(after, ink), before) << "the ammunition shown stays as it was";
    EXPECT_GT(CountNear(after, kAmmunition, ink, 3), 200);

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
}
