// The real executable started straight into the demo's first level with "-map 0": Courtyard's
// title card, a key, the fade into the level, which then shows its lit walls and its
// heads-up display.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector3.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

TEST(StoreyMapOption, ShowsTheTitleCardAndAfterAKeyTheLevelWithItsSkyWallsAndHeadsUpDisplay)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    StoreyProcess storey({"-data", "Data", "-map", "0"});
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    const std::string data = std::string(STOREY_DEMO_DATA_DIR) + "/";

    // The title card stretched over the window, once it has faded in.
    sf::Image card;
    ASSERT_TRUE(card.loadFromFile(data + "Titles/Courtyard.png"));
    const RegionMeanColours cardMeans = RegionMeans(card);
    const sf::Image title = ShotWhen(
        *window, 20s, [&](const sf::Image& shot) { return LargestDifference(RegionMeans(shot), cardMeans) < 8; });
    ASSERT_EQ(title.getSize(), sf::Vector2u(1280, 720));
    EXPECT_LT(LargestDifference(RegionMeans(title), cardMeans), 8.0f) << LogText();

    // A key starts the level. The player starts facing a lit wall three cells ahead, with the sky above it.
    sf::Image digits, crosshair;
    ASSERT_TRUE(digits.loadFromFile(data + "HUD/Numbers.png"));
    ASSERT_TRUE(crosshair.loadFromFile(data + "HUD/Crosshair.png"));
    const sf::Color fog(40, 44, 52);
    const sf::IntRect middleBand(0, 300, 1280, 120);
    const sf::IntRect healthArea(0, 600, 320, 120);
    const sf::IntRect titleArea(250, 0, 200, 45);
    const sf::Color ink = InkOf(digits);
    // The whole level with its heads-up display, once the weapon (and the crosshair with it) is in hand.
    const auto levelShown = [&](const sf::Image& shot) {
        const auto [shown, pixels] = CrosshairShown(shot, crosshair);
        return LuminanceSpread(shot, middleBand).first > Luminance(fog) + 15.0f
               && CountNear(shot, healthArea, ink, 3) > 500 && shown == pixels;
    };
    PassTitleIntoLevel(*window, data);
    const sf::Image level = ShotWhen(*window, 5s, levelShown);

    // The sky over the wall ahead: the upper third of the dusk cube's sides (the middle row of its
    // 4 x 3 cross), not the fog's colour.
    sf::Image dusk;
    ASSERT_TRUE(dusk.loadFromFile(data + "Skyboxes/Dusk.png"));
    const int cell = static_cast<int>(dusk.getSize().y / 3);
    const sf::Vector3f skyTop = MeanColour(dusk, {0, cell, 4 * cell, cell / 3});
    const sf::Vector3f band = MeanColour(level, {640, 0, 640, 120});
    const sf::Vector3f fogColour(fog.r, fog.g, fog.b);
    const auto largest = [](sf::Vector3f d) { return std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}); };
    EXPECT_LT(largest(band - skyTop), 20.0f) << band.x << " " << band.y << " " << band.z;
    EXPECT_GT(largest(band - fogColour), 25.0f);

    // Textured and lit walls across the middle.
    const auto [mean, spread] = LuminanceSpread(level, middleBand);
    EXPECT_GT(mean, Luminance(fog) + 15.0f);
    EXPECT_GT(spread, 15.0f);
    // The health digits in the digit strip's ink at the bottom left.
    EXPECT_GT(CountNear(level, healthArea, ink, 3), 500);
    const auto [crossShown, crossPixels] = CrosshairShown(level, crosshair);
    EXPECT_GT(crossPixels, 0);
    EXPECT_EQ(crossShown, crossPixels);
    // "Storey demo" along the top, right of the corner the automap uses: white letters over
    // their black shadow, which nothing else there has.
    EXPECT_GT(ShadowedTextPixels(level, titleArea), 40);

    storey.Signal(SIGTERM);
    std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << "no orderly exit after the signal";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(NoGlErrorsLogged());

    const std::string log = LogText();
    for (const char* line : {"Initialising steam interface...\n", "Global game resources were loaded successfully\n",
                             "Loading map info for map \"Courtyard.map\"...\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_EQ(log.find("Refused"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed to load image"), std::string::npos) << log;
}
