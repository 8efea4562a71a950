// The demo's first level with its enemies and decorations against the same level built from a copy
// of its map without them: the two views differ where the barrel ahead of the start stands, and in
// fewer than half of the picture's regions (a wisp may walk into view or nudge the player, so
// other regions may change too). The enemies of the full copy do no damage, so that a wisp's bolt
// leaves the health digits as they were.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;
constexpr uint16_t kDecorationObject = 18;

}  // namespace

TEST(StoreyLevelObjects, EnemiesAndDecorationsShowWhereTheyStand)
{
    ScopedWorkDir dir;
    const std::filesystem::path bare = std::filesystem::absolute("Bare");
    const std::filesystem::path full = std::filesystem::absolute("Full");
    ASSERT_TRUE(DemoCopyWithout(bare, {kEnemyObject, kDecorationObject}));
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies(full));

    const sf::Image withObjects = SettledLevelView(full.string(), "0", 1s);
    const sf::Image without = SettledLevelView(bare.string(), "0", 1s);
    ASSERT_EQ(withObjects.getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_EQ(without.getSize(), sf::Vector2u(1280, 720)) << LogText();

    // Per region of an 8 x 8 grid: whether its mean colour differs clearly between the two views.
    // Means, not pixels: the idle view sways a little from run to run, shifting texture edges.
    constexpr int kGrid = 8;
    bool changed[kGrid][kGrid] = {};
    int changedRegions = 0;
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            const sf::IntRect area(gx * 160, gy * 90, 160, 90);
            const sf::Vector3f d = MeanColour(withObjects, area) - MeanColour(without, area);
            changed[gy][gx] = std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}) > 8.0f;
            changedRegions += changed[gy][gx];
        }
    // The start faces the north wall with the barrel two cells ahead and one to the right. It
    // stands still (no scatter) and fills about x 775 to 1055, y 205 to 525 of the view: these
    // two regions (x 800 to 959, y 270 to 449) lie wholly on it, 25 pixels or more from its edges.
    for (const auto [gx, gy] : {std::pair{5, 3}, {5, 4}})
        EXPECT_TRUE(changed[gy][gx]) << "no barrel in region " << gx << ", " << gy;
    EXPECT_LT(changedRegions, kGrid * kGrid / 2) << "more changed than objects can cover";

    // The heads-up display is drawn over every object: its own inks (the health sign and digits
    // in the bottom-left corner, the weapon's icon in the bottom-right) show as many pixels in both
    // views. Counted by ink, not by region: a wisp walking up to the start may nudge the player,
    // which shifts the world behind the display a little.
    const sf::IntRect bottomLeft(0, 630, 320, 90), bottomRight(1120, 630, 160, 90);
    const std::string data = STOREY_DEMO_DATA_DIR;
    for (const auto& [picture, area] : {std::pair{"/HUD/HP.png", bottomLeft}, {"/HUD/Numbers.png", bottomLeft},
                                        {"/Sprites/Weapons/HatchetIcon.png", bottomRight}}) {
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(data + picture)) << picture;
        const sf::Color ink = InkOf(image);
        const int shown = CountNear(without, area, ink, 0);
        EXPECT_GT(shown, 0) << picture;
        EXPECT_EQ(CountNear(withObjects, area, ink, 0), shown) << picture;
    }
}
