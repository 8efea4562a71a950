// Courtyard's plain door, used as a player uses it: standing in the cell in front of it, facing
// it, one press of the use key opens it, so the room behind it shows where its leaf stood. The
// test plays a copy of the demo without enemies, with the start moved to that cell and turned
// toward the door.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <cstdlib>
#include <csignal>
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
constexpr uint16_t kStartObject = 9;

// The mean difference of the two pictures' channels, pixel by pixel, over the rectangle.
float MeanDifference(const sf::Image& a, const sf::Image& b, const sf::IntRect& area)
{
    long total = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Color p = a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const sf::Color q = b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return static_cast<float>(total) / static_cast<float>(3 * area.width * area.height);
}

// The demo's data with Courtyard's start moved to the cell north of its plain door (3, 7),
// facing south; false when a file did not read or write whole.
bool DemoCopyFacingTheDoor(const std::filesystem::path& folder)
{
    if (!DemoCopyWithout(folder, {kEnemyObject}))
        return false;
    MapWords map(folder / "Maps" / "Courtyard.map");
    if (!map.Whole() || map.ClearObjects(kStartObject) != 1)
        return false;
    map.At(MapWords::kObjectLayer, 0, 3, 6) = kStartObject;
    // The fifth word of the level's last line turns the start: 3 faces south.
    std::string levels = ReadFileBytes(folder / "Maps.dat");
    const std::string options = "0 None None None None 1 1 0";
    const std::size_t at = levels.find(options);
    if (at == std::string::npos)
        return false;
    levels.replace(at, options.size(), "0 None None None None 3 1 0");
    WriteFileBytes(folder / "Maps.dat", levels);
    return map.Save();
}

}  // namespace

TEST(StoreyDoorUse, OnePressOfUseInTheCellInFrontOfAPlainDoorOpensIt)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyFacingTheDoor(data));

    StoreyProcess storey({"-data", data.string(), "-map", "0"});
    std::optional<std::string> window = WaitForWindow("Storey Demo", 30s);
    ASSERT_TRUE(window) << LogText();
    const sf::Image closed = PassTitleIntoLevel(*window, data.string());
    ASSERT_EQ(closed.getSize(), sf::Vector2u(1280, 720)) << LogText();

    // The leaf fills the middle of the view, above the crosshair; once it has slid aside, the room
    // beyond shows there, while the wall beside the door stays as it was (the view has not moved).
    const sf::IntRect leaf(500, 220, 280, 110);
    const sf::IntRect wall(60, 420, 200, 120);
    PressKey(*window, "e");
    const auto opened = [&](const sf::Image& shot) { return MeanDifference(closed, shot, leaf) > 20.0f; };
    const sf::Image after = ShotWhen(*window, 5s, opened);
    EXPECT_TRUE(opened(after)) << MeanDifference(closed, after, leaf);
    EXPECT_LT(MeanDifference(closed, after, wall), 8.0f);

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
}
