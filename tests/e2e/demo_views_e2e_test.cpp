// What a player sees of the demo's places: the exit's floor carries a green mark of its own,
// Cellars starts looking across its vault, not at a wall at arm's length, its loft and the foot of
// its stairs are lit, and a decoration takes the light of the lamp beside it, not only the level's
// ambient light.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// The mark's green: green well above red and blue, which no other floor, wall or object of
// the copies has.
// Where the crate three cells ahead shows, between the north wall on the left and the yard beyond.
const sf::IntRect kCrate(560, 370, 70, 70);

bool MarkGreen(sf::Color c)
{
    return c.g > c.r + 70 && c.g > c.b + 50;
}

constexpr uint16_t kStartObject = 9;

// The demo copy without enemies whose Cellars start stands in (column, row) of the storey, facing
// as the level's start code says (0 east, 1 north, 2 west, 3 south).
bool CellarsCopyStartingAt(const std::filesystem::path& data, int storey, int column, int row, int facing)
{
    if (!DemoCopyWithoutEnemies(data))
        return false;
    MapWords map(data / "Maps" / "Cellars.map");
    if (!map.Whole() || map.ClearObjects(kStartObject) != 1)
        return false;
    map.At(MapWords::kObjectLayer, storey, column, row) = kStartObject;
    // "Maps.dat", Cellars' line 34: its sixth word is the start's facing.
    std::string levels = ReadFileBytes(data / "Maps.dat");
    const std::string options = "2 None None None None ";
    const std::size_t at = levels.find(options);
    if (at == std::string::npos)
        return false;
    levels[at + options.size()] = static_cast<char>('0' + facing);
    WriteFileBytes(data / "Maps.dat", levels);
    return map.Save();
}

// The mean luminance of the floor ahead, between the crosshair and the heads-up display.
float FloorAheadLuminance(const sf::Image& view)
{
    return LuminanceSpread(view, {320, 380, 640, 200}).first;
}

}  // namespace

TEST(DemoViews, CourtyardsExitShowsItsMarkOnTheFloor)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    constexpr int kFacingEast = 0;
    // Two cells west of the exit (column 15, row 12), facing it.
    ASSERT_TRUE(DemoCopyStartingAt(data, 13, 12, kFacingEast));
    const sf::Image view = SettledLevelView(data.string() + "/", "0", 1000ms);
    ASSERT_EQ(view.getSize(), sf::Vector2u(1280, 720)) << LogText();
    // The floor two cells ahead lies between the crosshair and the heads-up display.
    EXPECT_GT(CountWhere(view, {300, 380, 680, 220}, MarkGreen), 300) << "no mark on the exit's floor";
}

TEST(DemoViews, CellarsStartsLookingAcrossItsVault)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithoutEnemies(data));
    const sf::Image view = SettledLevelView(data.string() + "/", "1", 1000ms);
    ASSERT_EQ(view.getSize(), sf::Vector2u(1280, 720)) << LogText();
    // Below the crosshair and left of the red key, the vault's grey floor shows; a wall at arm's
    // length would fill that place with its red bricks down to the heads-up display.
    const sf::IntRect floor(300, 480, 300, 100);
    const auto red = [](sf::Color c) { return c.r > 1.4f * c.g + 4.0f; };
    const float share = static_cast<float>(CountWhere(view, floor, red)) / (300.0f * 100.0f);
    EXPECT_LT(share, 0.5f) << "a wall fills the view";
}

// Cellars is dark (its ambient light is 48): the foot of the stairs and the loft have lamps of their
// own. Without them the first steps and the loft's floor show at about half these values.
TEST(DemoViews, CellarsStairsFootIsLit)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    constexpr int kFacingSouth = 3;
    ASSERT_TRUE(CellarsCopyStartingAt(data, 0, 1, 8, kFacingSouth));  // the stairs begin at row 10
    const sf::Image view = SettledLevelView(data.string() + "/", "1", 1000ms);
    ASSERT_EQ(view.getSize(), sf::Vector2u(1280, 720)) << LogText();
    EXPECT_GT(FloorAheadLuminance(view), 110.0f) << "the stairs' first steps are dark";
}

TEST(DemoViews, CellarsLoftIsLit)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    constexpr int kFacingEast = 0;
    ASSERT_TRUE(CellarsCopyStartingAt(data, 1, 4, 10, kFacingEast));
    const sf::Image view = SettledLevelView(data.string() + "/", "1", 1000ms);
    ASSERT_EQ(view.getSize(), sf::Vector2u(1280, 720)) << LogText();
    EXPECT_GT(FloorAheadLuminance(view), 62.0f) << "the loft's floor is dark";
}

// Courtyard's crate, a cell ahead of the start with the lamp behind it, seen with the level's
// ambient light and with a seventh of it: lit by the lamp, it keeps far more than a seventh of its
// brightness.
TEST(DemoViews, ADecorationTakesTheLightOfTheLampBesideIt)
{
    float brightness[2] = {};
    const char* ambients[2] = {"210 200 185\n", "30 29 26\n"};
    for (int i = 0; i < 2; ++i) {
        ScopedWorkDir dir;
        const std::filesystem::path data = std::filesystem::absolute("Data");
        constexpr int kFacingEast = 0;
        ASSERT_TRUE(DemoCopyStartingAt(data, 4, 1, kFacingEast));  // the crate at column 5, the lamp at 3
        std::string levels = ReadFileBytes(data / "Maps.dat");
        const std::size_t at = levels.find(ambients[0]);
        ASSERT_NE(at, std::string::npos);
        WriteFileBytes(data / "Maps.dat", levels.replace(at, std::string(ambients[0]).size(), ambients[i]));
        const sf::Image view = SettledLevelView(data.string() + "/", "0", 1000ms);
        ASSERT_EQ(view.getSize(), sf::Vector2u(1280, 720)) << LogText();
        brightness[i] = LuminanceSpread(view, kCrate).first;
    }
    EXPECT_GT(brightness[1], 0.35f * brightness[0]) << brightness[0] << " with the level's ambient light";
}
