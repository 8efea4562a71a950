// The Blaster lying in the demo's first level is the player's once walked onto, even mid-swing: in
// a copy whose start stands two cells west of it facing east (the enemies and the Blaster's
// ammunition cleared), the player walks across it while holding the hatchet's swing, lets go,
// and key 2 brings the Blaster's picture into the hand. The level's loop script prints when the
// Blaster is owned and counts game time, for the swing to go on a while after it and then end.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "game_time.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr uint16_t kEnemy = 7, kStart = 9, kBlasterAmmo = 19;

bool MakeCopy(const fs::path& folder)
{
    if (!DemoCopyWithout(folder, {kEnemy, kStart, kBlasterAmmo}))
        return false;
    MapWords map(folder / "Maps" / "Courtyard.map");
    map.At(MapWords::kObjectLayer, 0, 2, 8) = kStart;  // the Blaster lies at column 4, row 8
    // "Maps.dat", the level's line 34: its sixth word 0 turns the start to face east.
    std::string levels = ReadFileBytes(folder / "Maps.dat");
    const std::string north = "0 None None None None 1 1 0";
    const std::size_t at = levels.find(north);
    if (at == std::string::npos)
        return false;
    levels.replace(at, north.size(), "0 None None None None 0 1 0");
    WriteFileBytes(folder / "Maps.dat", levels);
    const fs::path loop = folder / "Scripts" / "Courtyard_loop.script";
    WriteFileBytes(loop, ReadFileBytes(loop)
                             + "player check weapon 2 blasterowned\nif $blasterowned == 1 {\nprint owned\n}\n"
                             + PrintGameTime());
    return map.Save();
}

// The Blaster's glowing coil where the weapon in hand is drawn (the bottom right, above the
// heads-up display's corner).
int CoilPixels(const sf::Image& shot)
{
    int count = 0;
    for (unsigned y = 336; y < 620; ++y)
        for (unsigned x = 704; x < 1100; ++x) {
            const sf::Color c = shot.getPixel(x, y);
            count += c.b > c.r + 80 && c.g > c.r + 60;
        }
    return count;
}

}  // namespace

TEST(StoreyWeaponPickup, TheBlasterWalkedOntoMidSwingIsTheOneKey2Brings)
{
    ScopedWorkDir dir;
    const fs::path copy = fs::absolute("Data");
    ASSERT_TRUE(MakeCopy(copy));
    StoreyProcess storey({"-data", copy.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    WindowAction(*window, "mousemove --window " + *window + " 640 360");
    const sf::Image start = PassTitleIntoLevel(*window, copy.string());
    ASSERT_EQ(start.getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_LT(CoilPixels(start), 50) << "the hatchet is in hand";

    // Across the Blaster, swinging: past it by a cell's walk of game time, the swing held half a
    // second of game time more, then a second for the last swing to end.
    GameTime time("stdout.txt");
    ASSERT_TRUE(WindowAction(*window, "mousedown 1 keydown w"));
    const bool owned = WaitForOutput("stdout.txt", "owned\n", 60s) && time.Wait(500ms);
    EXPECT_TRUE(WindowAction(*window, "keyup w"));
    EXPECT_TRUE(time.Wait(500ms));
    EXPECT_TRUE(WindowAction(*window, "mouseup 1"));
    ASSERT_TRUE(owned) << "the Blaster was not picked up\n" << LogText();
    ASSERT_TRUE(time.Wait(1000ms));
    const sf::Image armed =
        HoldKeyUntilShot(*window, "2", 30s, [](const sf::Image& shot) { return CoilPixels(shot) > 500; });
    EXPECT_GT(CoilPixels(armed), 500) << "no Blaster in hand after key 2";

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
}
