// The demo's first level starts with an armour pickup two cells ahead of the player: walking into
// it takes it, so its sprite leaves the view and the heads-up display shows the armour. The copy's
// enemies do no damage: the start room's wisp still comes and throws its bolts, but they take
// nothing off the armour the test reads.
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

// The armour sprite's blue (pale cyan where the light saturates it): blue well above red, which
// neither the brick walls nor the floor tiles have.
int BluePixels(const sf::Image& shot, const sf::IntRect& area)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            count += c.b > c.r + 50;
        }
    return count;
}


}  // namespace

TEST(StoreyPickup, WalkingIntoTheArmourAheadTakesItAndTheHudShowsTheArmour)
{
    ScopedWorkDir dir;
    const std::filesystem::path copy = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies(copy));
    StoreyProcess storey({"-data", copy.string(), "-map", "0"});
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    const std::string data = copy.string() + "/";
    sf::Image digits;
    ASSERT_TRUE(digits.loadFromFile(data + "HUD/Numbers.png"));
    const sf::Color ink = InkOf(digits);

    // The pickup stands on the floor below the middle of the view; the armour digits would show
    // after the health's along the bottom, but the player starts without armour.
    const sf::IntRect ahead(440, 360, 400, 240);
    const sf::IntRect armourDigits(290, 610, 310, 100);
    const sf::Image start = PassTitleIntoLevel(*window, data);
    ASSERT_GT(BluePixels(start, ahead), 50) << LogText();
    ASSERT_LT(CountNear(start, armourDigits, ink, 3), 20);

    EXPECT_TRUE(WindowAction(*window, "keydown w"));
    const auto taken = [&](const sf::Image& shot) {
        return BluePixels(shot, ahead) == 0 && CountNear(shot, armourDigits, ink, 3) > 100;
    };
    const sf::Image after = ShotWhen(*window, 10s, taken);
    EXPECT_TRUE(WindowAction(*window, "keyup w"));
    EXPECT_EQ(BluePixels(after, ahead), 0);
    EXPECT_GT(CountNear(after, armourDigits, ink, 3), 100);

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
}
