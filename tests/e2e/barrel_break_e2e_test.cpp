// The hatchet breaks the demo's barrel: in a copy of the second level whose start faces the barrel
// two cells west (its wood painted green, the key between them and the enemies cleared), the player
// walks up to it and swings twice. Two blows of 35 (each 26 to 43 as the target varies them) are
// more than its 40 health, so it breaks and leaves the view. The level's loop script prints where the
// player is and the game time, for the walk to stop where the barrel stops it and for each swing to
// be held for a frame and to end before the next.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "game_time.h"
#include "level_walker.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr uint16_t kEnemy = 7, kKey1 = 10;

bool MakeCopy(const fs::path& folder)
{
    if (!DemoCopyWithHarmlessEnemies(folder))
        return false;
    MapWords map(folder / "Maps" / "Cellars.map");
    if (!map.Whole() || map.ClearObjects(kEnemy) == 0 || map.ClearObjects(kKey1) == 0 || !map.Save())
        return false;
    // Cellars' start faces west, across the vault toward the barrel.
    return PrintPlaceInLoop(folder, "Cellars")
           && PaintPictures(
               {(folder / "Models" / "Barrel.png").string(), (folder / "Models" / "Barrel_Wood.png").string()},
               sf::Color::Green);
}

// The barrel's green in the middle of the view, whatever the light does to it.
int GreenPixels(const sf::Image& shot)
{
    int count = 0;
    for (unsigned y = 200; y < 520; ++y)
        for (unsigned x = 440; x < 840; ++x) {
            const sf::Color c = shot.getPixel(x, y);
            count += c.g > c.r + 40 && c.g > c.b + 40;
        }
    return count;
}

void Swing(const std::string& window, GameTime& time)
{
    // Down until a frame has seen it, less than one swing (0.31 s of game time); then the swing
    // ends and the hatchet is ready again.
    EXPECT_TRUE(
        HoldForGameTime(window, "mousemove --window " + window + " 640 360 mousedown 1", "mouseup 1", time, 0ms));
    EXPECT_TRUE(time.Wait(600ms));
}

}  // namespace

TEST(StoreyBarrel, BreaksUnderTwoHatchetBlows)
{
    ScopedWorkDir dir;
    const fs::path copy = fs::absolute("Data");
    ASSERT_TRUE(MakeCopy(copy));
    StoreyProcess storey({"-data", copy.string(), "-map", "1"}, {}, "stderr.txt", "stdout.txt");
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    WindowAction(*window, "mousemove --window " + *window + " 640 360");
    ASSERT_EQ(PassTitleIntoLevel(*window, copy.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();

    // Up to the barrel: the walk ends against it, which then fills the middle of the view.
    LevelWalker walker(*window, "stdout.txt");
    ASSERT_TRUE(walker.WaitForLevel("Cellars", 30s)) << ReadFileBytes("stdout.txt");
    walker.HoldForwardUntil([] { return false; }, 60s);
    EXPECT_TRUE(walker.Settle());
    const sf::Image close = ShotWhen(*window, 5s, [](const sf::Image& shot) { return GreenPixels(shot) > 40000; });
    ASSERT_GT(GreenPixels(close), 40000) << "the barrel is not ahead";

    GameTime time("stdout.txt");
    Swing(*window, time);
    Swing(*window, time);
    const sf::Image after = ShotWhen(*window, 5s, [](const sf::Image& shot) { return GreenPixels(shot) == 0; });
    EXPECT_EQ(GreenPixels(after), 0) << "the barrel still stands after two blows";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
}
