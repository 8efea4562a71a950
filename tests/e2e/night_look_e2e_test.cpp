// The demo's "Night.script" on F10, in the real game: a dark blue fog closes in two cells away, the
// moon shows at the top right and a yellow "Night" at the lower left of the heads-up display, above
// the health number and not over it; none of them before the key. F11, bound in the copy's "Config.ini" to a script that quits, ends the
// game with status 0. The copy has no enemies, so that none walks into the view.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <cstdint>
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
const sf::Color kFog(0, 0, 96);
const sf::Color kMoon(225, 222, 192);
const sf::Color kYellow(255, 255, 0);

// From the start: the yard's far wall, well beyond two cells, above the crosshair and its lamps.
const sf::IntRect kFarWall(560, 280, 170, 50);
// The moon's middle at (0.8, 0.15) of the screen, 64 pixels wide.
const sf::IntRect kMoonMiddle(1040, 124, 32, 32);
// "Night" at (0.05, 0.8), size 32.
const sf::IntRect kNightText(60, 570, 120, 50);
// The health number's three columns at (0.0125, 0.875).
const sf::IntRect kHealthNumber(84, 630, 193, 73);

sf::Color Mean(const sf::Image& shot, const sf::IntRect& area)
{
    const sf::Vector3f mean = MeanColour(shot, area);
    return {static_cast<sf::Uint8>(mean.x), static_cast<sf::Uint8>(mean.y), static_cast<sf::Uint8>(mean.z)};
}

struct NightShown {
    bool fog;
    bool moon;
    bool text;
};

NightShown Shown(const sf::Image& shot)
{
    return {Near(Mean(shot, kFarWall), kFog, 16), Near(Mean(shot, kMoonMiddle), kMoon, 24),
            CountNear(shot, kNightText, kYellow, 60) > 100};
}

}  // namespace

TEST(StoreyNight, F10ClosesInTheFogAndShowsTheMoonAndTheTextAndF11Quits)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithout(data, {kEnemyObject}));
    WriteFileBytes(data / "Scripts" / "Bye.script", "print bye\nquit\n");
    ASSERT_TRUE(WriteConfigWithBinding(data, "Bye.script=f11"));

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    const sf::Image day = PassTitleIntoLevel(*window, data.string());
    ASSERT_EQ(day.getSize(), sf::Vector2u(1280, 720)) << LogText();
    const NightShown before = Shown(day);
    EXPECT_FALSE(before.fog);
    EXPECT_FALSE(before.moon);
    EXPECT_FALSE(before.text);

    // F10 held down (one press) until the night shows: a tap between two slow frames is never seen.
    const auto night = [](const sf::Image& shot) {
        const NightShown shown = Shown(shot);
        return shown.fog && shown.moon && shown.text;
    };
    const sf::Image after = HoldKeyUntilShot(*window, "F10", 30s, night);
    const NightShown shown = Shown(after);
    EXPECT_TRUE(shown.fog) << Mean(after, kFarWall).toInteger();
    EXPECT_TRUE(shown.moon) << Mean(after, kMoonMiddle).toInteger();
    EXPECT_TRUE(shown.text) << CountNear(after, kNightText, kYellow, 60);
    EXPECT_EQ(CountNear(after, kHealthNumber, kYellow, 60), 0) << "the text covers the health number";

    EXPECT_TRUE(PressKeyUntilOutput(*window, "F11", "stdout.txt", "bye\n", 20s));
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    EXPECT_TRUE(NoGlErrorsLogged());
}
