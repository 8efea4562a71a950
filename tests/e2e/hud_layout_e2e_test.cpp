// The demo's heads-up display laid out as a player sees it in Courtyard, with the frame rate
// shown: the armour icon beside the health number and not over its digits, no empty dark bar
// across the view, the title text clear of the top-left corner where the frame rate, the automap
// and build mode's list are drawn, and the automap showing the level's walls on black. The test plays a copy of the
// demo without enemies (a wisp would take the armour away) and with "drawfps" on.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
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

// The demo's data without Courtyard's enemies, and the demo's settings with the frame rate shown
// in "Config.ini" of the working folder, where the game reads it; false when a file did not read
// or write whole.
bool DemoCopyShowingTheFrameRate(const std::filesystem::path& folder)
{
    if (!DemoCopyWithout(folder, {kEnemyObject}))
        return false;
    std::string config = ReadFileBytes(folder / "Config.ini");
    const std::size_t at = config.find("drawfps=0");
    if (at == std::string::npos)
        return false;
    config.replace(at, 9, "drawfps=1");
    WriteFileBytes("Config.ini", config);
    return true;
}

// Mean luminance of column x from row top to row bottom (exclusive).
float ColumnLuminance(const sf::Image& shot, int x, int top, int bottom)
{
    float sum = 0.0f;
    for (int y = top; y < bottom; ++y)
        sum += Luminance(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
    return sum / static_cast<float>(bottom - top);
}

// Share of the columns from left to left + width in which the rows top to bottom are much darker
// than the rows of the same height above and below them: what a dark bar laid over the view
// leaves.
float DarkBarShare(const sf::Image& shot, int left, int width, int top, int bottom)
{
    const int height = bottom - top;
    int darker = 0;
    for (int x = left; x < left + width; ++x) {
        const float in = ColumnLuminance(shot, x, top, bottom);
        const float above = ColumnLuminance(shot, x, top - height, top);
        const float below = ColumnLuminance(shot, x, bottom, bottom + height);
        darker += in < 0.75f * std::min(above, below);
    }
    return static_cast<float>(darker) / static_cast<float>(width);
}

// The cells of the level's ground storey whose tile is a solid block: a map names a tile by its
// "Textures.dat" id plus 1, and kind 2 is the solid block. Indexed [row][column].
std::vector<std::vector<bool>> GroundWalls(const std::filesystem::path& data, const std::string& level)
{
    std::set<int> wallIds;
    std::ifstream textures(data / "Textures.dat");
    for (std::string line; std::getline(textures, line);) {
        std::istringstream words(line);
        int id = 0, kind = 0;
        if (words >> id >> kind && kind == 2)
            wallIds.insert(id);
    }
    MapWords map(data / "Maps" / (level + ".map"));
    std::vector<std::vector<bool>> walls(64, std::vector<bool>(64, false));
    if (!map.Whole())
        return walls;
    for (int row = 0; row < std::min(map.Height(), 64); ++row)
        for (int column = 0; column < std::min(map.Width(), 64); ++column) {
            const int tile = map.At(0, 0, column, row);
            walls[row][column] = tile > 0 && wallIds.count(tile - 1) > 0;
        }
    return walls;
}

}  // namespace

TEST(StoreyHudLayout, NumbersIconsTextsAndAutomapSitWhereNothingCoversThem)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyShowingTheFrameRate(data));
    sf::Image digits, armourIcon;
    ASSERT_TRUE(digits.loadFromFile((data / "HUD" / "Numbers.png").string()));
    ASSERT_TRUE(armourIcon.loadFromFile((data / "HUD" / "Armour.png").string()));
    const sf::Color ink = InkOf(digits);
    const sf::Color armourBlue = InkOf(armourIcon);

    StoreyProcess storey({"-data", data.string(), "-map", "0"});
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();

    // The armour pickup lies two cells ahead: walking into it brings the armour number and icon.
    // The health number's three columns (100) stand from 68 to 261 pixels right of its point at
    // 16, from 630 down; its ones and tens digits are both zeros.
    const sf::IntRect health(84, 630, 193, 73);
    const sf::IntRect tens(144, 630, 60, 73);
    const sf::IntRect ones(204, 630, 60, 73);
    const sf::IntRect armourBand(280, 620, 400, 100);
    EXPECT_TRUE(WindowAction(*window, "keydown w"));
    const auto armourShown = [&](const sf::Image& shot) { return CountNear(shot, armourBand, armourBlue, 3) > 100; };
    const sf::Image armed = ShotWhen(*window, 10s, armourShown);
    EXPECT_TRUE(WindowAction(*window, "keyup w"));
    ASSERT_TRUE(armourShown(armed)) << "no armour icon after walking into the pickup";
    EXPECT_EQ(CountNear(armed, health, armourBlue, 3), 0) << "the armour icon covers the health number";
    EXPECT_GE(CountNear(armed, ones, ink, 3), CountNear(armed, tens, ink, 3) * 95 / 100);

    // Nothing darkens a band of the view that holds nothing.
    EXPECT_LT(DarkBarShare(armed, 0, 320, 102, 126), 0.25f);

    // The corner that the frame rate, the automap and build mode's list use holds no shadowed
    // text of the layout; the title shows elsewhere along the top.
    const sf::IntRect corner(0, 0, 230, 230);
    const sf::IntRect top(230, 0, 1050, 60);
    EXPECT_EQ(ShadowedTextPixels(armed, corner), 0);
    EXPECT_GT(ShadowedTextPixels(armed, top), 40);

    // The automap: the level's walls white over black, three pixels a cell of the 64 x 64 grid from
    // (25, 25): the 20 x 16 cells of Courtyard in the box's top-left corner, the cells beyond them
    // empty and black.
    // Tab is held until the map shows: one press, however slow the frames.
    const sf::IntRect level(25, 25, 60, 48);
    const sf::IntRect beyond(121, 121, 96, 96);
    // A white speck of the level's own view in the same corner is not the map: wait for its black box.
    const sf::Image mapShown = HoldKeyUntilShot(*window, "Tab", 30s, [&](const sf::Image& shot) {
        return CountNear(shot, level, sf::Color::White, 8) > 0 &&
               CountNear(shot, beyond, sf::Color::Black, 8) == beyond.width * beyond.height;
    });
    EXPECT_GT(CountNear(mapShown, level, sf::Color::White, 8), 100) << "no automap";
    EXPECT_EQ(CountNear(mapShown, beyond, sf::Color::White, 8), 0) << "cells beyond the level show as walls";
    EXPECT_EQ(CountNear(mapShown, beyond, sf::Color::Black, 8), beyond.width * beyond.height)
        << "the automap's box is not black beyond the level";
    // Cell by cell, the map as the level's ground storey lays it out: the middle of each cell's
    // three-pixel square white for a solid block, else black, or green for the player's cell. The
    // frame rate's digits are drawn last, from (0, 0), and may cover the cells under them.
    const std::vector<std::vector<bool>> walls = GroundWalls(data, "Courtyard");
    const sf::IntRect frameRate(0, 0, 70, 36);
    int green = 0;
    std::string wrong;
    for (int row = 0; row < 64; ++row)
        for (int column = 0; column < 64; ++column) {
            const sf::Vector2i middle(26 + 3 * column, 26 + 3 * row);
            if (frameRate.contains(middle))
                continue;
            const sf::Color shown = mapShown.getPixel(static_cast<unsigned>(middle.x), static_cast<unsigned>(middle.y));
            if (Near(shown, sf::Color::Green, 8))
                ++green;
            else if (!Near(shown, walls[row][column] ? sf::Color::White : sf::Color::Black, 8))
                wrong += " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
        }
    EXPECT_EQ(wrong, "") << "cells the automap shows otherwise than the level lays them out";
    EXPECT_LE(green, 1) << "more than the player's cell is green";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    const std::string log = LogText();
    EXPECT_EQ(log.find("Uniform \""), std::string::npos) << log;
}
