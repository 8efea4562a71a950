// The hatchet breaks the demo's barrel: in a copy of the second level whose start faces the barrel
// two cells west (its wood painted green, the key between them and the enemies cleared), the player
// walks up to it and swings twice. Two blows of 35 (each 26 to 43 as the target varies them) are
// more than its 40 health, so it breaks and leaves the view.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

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
    return PaintPictures({(folder / "Models" / "Barrel.png").string(), (folder / "Models" / "Barrel_Wood.png").string()},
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

void Swing(const std::string& window)
{
    EXPECT_TRUE(WindowAction(window, "mousemove --window " + window + " 640 360 mousedown 1 sleep 0.25 mouseup 1"));
    // Held for less than one swing (0.31 s of game time), long enough for a busy machine to see it.
    std::this_thread::sleep_for(900ms);  // the swing ends and the hatchet is ready again
}

}  // namespace

TEST(StoreyBarrel, BreaksUnderTwoHatchetBlows)
{
    ScopedWorkDir dir;
    const fs::path copy = fs::absolute("Data");
    ASSERT_TRUE(MakeCopy(copy));
    StoreyProcess storey({"-data", copy.string(), "-map", "1"});
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    WindowAction(*window, "mousemove --window " + *window + " 640 360");
    ASSERT_EQ(PassTitleIntoLevel(*window, copy.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();

    // Up to the barrel: the walk ends against it, which then fills the middle of the view.
    EXPECT_TRUE(WindowAction(*window, "keydown w"));
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(WindowAction(*window, "keyup w"));
    const sf::Image close = ShotWhen(*window, 5s, [](const sf::Image& shot) { return GreenPixels(shot) > 40000; });
    ASSERT_GT(GreenPixels(close), 40000) << "the barrel is not ahead";

    Swing(*window);
    Swing(*window);
    const sf::Image after = ShotWhen(*window, 5s, [](const sf::Image& shot) { return GreenPixels(shot) == 0; });
    EXPECT_EQ(GreenPixels(after), 0) << "the barrel still stands after two blows";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
}
