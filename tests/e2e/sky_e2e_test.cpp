// Courtyard's sky as a player sees it looking straight up: the dusk picture all over, with no
// hole in it through which the level's fog colour (the colour the frame is cleared to) shows.
// The test plays a copy of the demo without enemies, so that none flies into the view.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;

}  // namespace

TEST(StoreySky, LookingStraightUpShowsTheSkyPictureAndNoHoleOfFogColour)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithout(data, {kEnemyObject}));

    StoreyProcess storey({"-data", data.string(), "-map", "0"});
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    const sf::Image start = PassTitleIntoLevel(*window, data.string());
    ASSERT_EQ(start.getSize(), sf::Vector2u(1280, 720)) << LogText();

    // Far more than the quarter turn up that the view stops at.
    EXPECT_TRUE(WindowAction(*window, "mousemove_relative 0 -3000"));
    const sf::Color fog(40, 44, 52);
    // Right of the wall beside the start, clear of the weapon and the heads-up display.
    const sf::IntRect above(420, 40, 800, 520);
    SettledShot(*window, 30s, {above});  // the turn done
    const auto skyShown = [&](const sf::Image& shot) {
        return CountNear(shot, above, fog, 6) < above.width * above.height / 50;
    };
    const sf::Image up = ShotWhen(*window, 5s, skyShown);
    EXPECT_TRUE(skyShown(up)) << CountNear(up, above, fog, 6) << " of " << above.width * above.height
                              << " pixels in the fog colour";
    // The zenith of a dusk sky: blue above red and green.
    const sf::Vector3f mean = MeanColour(up, above);
    EXPECT_GT(mean.z, mean.x + 10.0f) << mean.x << " " << mean.y << " " << mean.z;

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    const std::string log = LogText();
    EXPECT_EQ(log.find("Uniform \""), std::string::npos) << log;
}
