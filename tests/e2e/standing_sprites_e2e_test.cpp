// A wisp and an urn, drawn as sprites, stand on the floor seen whole: in a copy of the demo's first
// level the start moves back two rows from a wisp (ahead and left) and an urn (ahead and right),
// every other object cleared, and the walls and the floor are painted dark; the bright pixels below
// the horizon give each one's outline on the screen. The floor cuts a sprite that sinks into it
// flat at the floor line, so that only its upper part shows: then the outline is far flatter than
// its picture.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr uint16_t kEnemy = 7, kDecoration = 18, kStart = 9, kKey1 = 10, kArmour = 67;
constexpr uint16_t kWisp = 1, kUrn = 1;  // the "Enemies.dat" and "Decorations.dat" ids
constexpr int kStartColumn = 2, kStartRow = 6, kObjectRow = 4;
constexpr int kHorizon = 384;  // the view looks level: what lies below the eyes shows below (and the crosshair above)
constexpr int kViewBottom = 600;  // the heads-up display's digits and icons lie below
// The wisp's orb floats at a player's chest, a little below the eye: two rows ahead its top shows
// just above the horizon. Left of the crosshair the dark walls reach up to row 320 or higher, so the
// orb is sought there from a little below that line.
constexpr int kWispTop = 330, kLeftOfCrosshair = 600;
constexpr int kEyeRow = 360;

// A copy of the demo whose first level holds only what this test places; its wisp neither walks
// nor shoots (speed 0, not ranged: it never comes within its reach), so it stays where it was put.
bool MakeCopy(const fs::path& folder)
{
    if (!DemoCopyWithout(folder, {kEnemy, kDecoration, kKey1, kArmour, kStart}))
        return false;
    MapWords map(folder / "Maps" / "Courtyard.map");
    map.At(MapWords::kObjectLayer, 0, kStartColumn, kStartRow) = kStart;
    map.At(MapWords::kObjectLayer, 0, kStartColumn - 1, kObjectRow) = kEnemy;
    map.At(MapWords::kParameterLayer, 0, kStartColumn - 1, kObjectRow) = kWisp;
    map.At(MapWords::kObjectLayer, 0, kStartColumn + 1, kObjectRow) = kDecoration;
    map.At(MapWords::kParameterLayer, 0, kStartColumn + 1, kObjectRow) = kUrn;
    // "Enemies.dat": name and id, health, damage, speed, attack delay, ranged ...: the Wisp's
    // speed (its block's fourth line) and ranged flag (its sixth) become 0, so it stays put.
    std::string enemies = ReadFileBytes(folder / "Enemies.dat");
    std::size_t line = enemies.find("\nWisp 1\n");
    for (int index = 0; index < 6 && line != std::string::npos; ++index) {
        const std::size_t start = line + 1;
        const std::size_t end = enemies.find('\n', start);
        if (end == std::string::npos)
            return false;
        if (index == 3 || index == 5)
            enemies.replace(start, end - start, "0");
        line = enemies.find('\n', start);
    }
    if (line == std::string::npos)
        return false;
    WriteFileBytes(folder / "Enemies.dat", enemies);
    const fs::path textures = folder / "Textures";
    return PaintPictures({(textures / "Wall.png").string(), (textures / "Wall_emissive.png").string(),
                          (textures / "Floor.png").string()},
                         sf::Color::Black)
           && map.Save();
}

struct Outline {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool Found() const { return right >= left && bottom >= top; }
};

// The bright pixels from row fromY down to the heads-up display, within the columns given.
Outline BrightOutline(const sf::Image& shot, int fromX, int toX, int fromY)
{
    Outline o;
    for (int y = fromY; y < kViewBottom; ++y)
        for (int x = fromX; x < toX; ++x) {
            const sf::Color p = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (std::max({p.r, p.g, p.b}) < 110)
                continue;
            o.left = std::min(o.left, x);
            o.right = std::max(o.right, x);
            o.top = std::min(o.top, y);
            o.bottom = std::max(o.bottom, y);
        }
    return o;
}

}  // namespace

TEST(StoreyStandingSprites, AWispAndAnUrnStandOnTheFloorSeenWhole)
{
    ScopedWorkDir dir;
    const fs::path copy = fs::absolute("Data");
    ASSERT_TRUE(MakeCopy(copy));
    const sf::Image shown = SettledLevelView(copy.string(), "0", 2s);
    ASSERT_EQ(shown.getSize(), sf::Vector2u(1280, 720)) << LogText();

    const Outline wisp = BrightOutline(shown, 0, kLeftOfCrosshair, kWispTop);
    const Outline urn = BrightOutline(shown, 640, 1280, kHorizon);
    ASSERT_TRUE(wisp.Found() && urn.Found()) << "nothing of the two shows";
    const auto rows = [](const Outline& o) {
        return "rows " + std::to_string(o.top) + " to " + std::to_string(o.bottom) + ", columns "
               + std::to_string(o.left) + " to " + std::to_string(o.right);
    };
    // The urn's picture is a jar a little taller than wide, standing on the bottom of its picture:
    // whole, its lowest row is the floor line two rows ahead. Sunk to its middle it would show half
    // as tall as wide.
    EXPECT_GT(urn.Width(), 10) << rows(urn);
    EXPECT_GT(urn.Height(), 0.8 * urn.Width()) << rows(urn);
    // The wisp's picture is a round glow floating high above the bottom of its picture: whole, it
    // is round and its lowest row lies clearly above that floor line; sunk, the floor would cut it
    // flat at its middle, on the floor line.
    EXPECT_GT(wisp.Width(), 10) << rows(wisp);
    EXPECT_GT(wisp.Height(), 0.85 * wisp.Width()) << rows(wisp);
    EXPECT_LT(wisp.bottom, urn.bottom - 10) << "wisp " << rows(wisp) << "; urn " << rows(urn);
    // Its orb floats at a player's chest: below the eye (the crosshair's row, 360), nearer to it than
    // to the floor line.
    const int wispMiddle = (wisp.top + wisp.bottom) / 2;
    EXPECT_GT(wispMiddle, kEyeRow) << rows(wisp);
    EXPECT_LT(wispMiddle, (kEyeRow + urn.bottom) / 2) << "wisp " << rows(wisp) << "; urn " << rows(urn);
    EXPECT_GT(urn.bottom, kHorizon + 40) << "the floor two rows ahead lies well below the horizon";
}
