// Cellars' loft seen as a player on it sees it: its floor, the top of the solid blocks it lies on,
// shows the grey floor tiles of the rooms below, not the red brick of the walls. The test plays a
// copy of the demo without enemies whose start stands on the loft, and looks down at its floor.
// Cellars is lit through its vertex colours, so its run also shows whether the lighting shader
// takes every value the engine gives it.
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
constexpr uint16_t kStartObject = 9;

// The demo's data with Cellars' enemies gone and its start on the loft, storey 1, cell (4, 9);
// false when the map did not read or write whole.
bool DemoCopyStartingOnTheLoft(const std::filesystem::path& folder)
{
    std::filesystem::copy(STOREY_DEMO_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    MapWords map(folder / "Maps" / "Cellars.map");
    if (!map.Whole() || map.ClearObjects(kEnemyObject) == 0 || map.ClearObjects(kStartObject) != 1)
        return false;
    map.At(MapWords::kObjectLayer, 1, 4, 9) = kStartObject;
    return map.Save();
}

// Share of the pixels whose red stands well above green: the brick and its lit windows have
// it, the grey floor tiles under any of the level's lights do not.
float RedShare(const sf::Image& shot, const sf::IntRect& area)
{
    int red = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            red += c.r > 1.4f * c.g + 4.0f;
        }
    return static_cast<float>(red) / static_cast<float>(area.width * area.height);
}

}  // namespace

TEST(StoreyLoft, TheLoftFloorShowsFloorTilesAndTheLevelsShaderTakesItsUniforms)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyStartingOnTheLoft(data));

    StoreyProcess storey({"-data", data.string(), "-map", "1"});
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    const sf::Image start = PassTitleIntoLevel(*window, data.string());
    ASSERT_EQ(start.getSize(), sf::Vector2u(1280, 720)) << LogText();

    // Looking down, the loft's floor fills the view between the crosshair and the heads-up display.
    EXPECT_TRUE(WindowAction(*window, "mousemove_relative 0 400"));
    const sf::IntRect floor(240, 400, 800, 180);
    SettledShot(*window, 30s, {floor});  // the turn done
    const sf::Image down =
        ShotWhen(*window, 5s, [&](const sf::Image& shot) { return LuminanceSpread(shot, floor).first > 10.0f; });
    const sf::Vector3f mean = MeanColour(down, floor);
    EXPECT_GT(mean.y, 10.0f) << "the floor is too dark to tell";
    EXPECT_LT(RedShare(down, floor), 0.05f) << mean.x << " " << mean.y << " " << mean.z;

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    const std::string log = LogText();
    EXPECT_EQ(log.find("Uniform \""), std::string::npos) << log;
}
