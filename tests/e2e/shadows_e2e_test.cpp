// The real executable in the demo's first level with shadows on: a decoration drawn with a model
// stands in view of the start, and the floor round its base comes out darker than with
// "drawshadows" off, while nothing in the picture comes out lighter. The demo's barrel is wider than
// its radius, so its blob lies hidden under it: the test plays a copy of the demo whose Courtyard
// has an urn drawn as the lamp model (a thin post) two cells ahead of the start, its lights, and
// nothing that moves or is picked up; the heads-up display's corner glow holds still.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <optional>
#include <vector>

#include "game_clock.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kStart = 9;
constexpr uint16_t kDecoration = 18;
constexpr uint16_t kUrn = 1;
constexpr uint16_t kLights[] = {56, 61, 62};
constexpr int kStartColumn = 4, kStartRow = 5;  // facing the lower rows, a wall five cells ahead
constexpr int kUrnColumn = 3, kUrnRow = 3;      // two cells ahead, one to the left

// The demo's data in the working folder, its Courtyard laid out for the test.
std::string PrepareData()
{
    const std::filesystem::path data = std::filesystem::current_path() / "Data";
    EXPECT_TRUE(DemoCopyWithHarmlessEnemies(data));
    const std::filesystem::path loop = data / "Scripts" / "Courtyard_loop.script";
    WriteFileBytes(loop, ReadFileBytes(loop) + "\n" + kPrintFrame);
    std::ofstream(data / "Models.dat", std::ios::app) << "Urn Lamp 0 0 0 0 0 1 1 1 1 48 1 0 1 0 0 0 0 0 .gltf\n";
    // The corner glow of the heads-up display stays on its first image: animated, it would make the
    // two pictures differ by the moment each was taken.
    std::ofstream(data / "HUD.dat", std::ios::app) << "\nforeground 0 0 0\n";
    MapWords map(data / "Maps" / "Courtyard.map");
    for (int storey = 0; storey < map.Storeys(); ++storey)
        for (int row = 0; row < map.Height(); ++row)
            for (int column = 0; column < map.Width(); ++column) {
                uint16_t& object = map.At(MapWords::kObjectLayer, storey, column, row);
                if (std::find(std::begin(kLights), std::end(kLights), object) == std::end(kLights)) {
                    object = 0;
                    map.At(MapWords::kParameterLayer, storey, column, row) = 0;
                }
            }
    map.At(MapWords::kObjectLayer, 0, kStartColumn, kStartRow) = kStart;
    map.At(MapWords::kObjectLayer, 0, kUrnColumn, kUrnRow) = kDecoration;
    map.At(MapWords::kParameterLayer, 0, kUrnColumn, kUrnRow) = kUrn;
    EXPECT_TRUE(map.Save());
    return data.string();
}

// Objects cast blobs only with "shadowstype" 2 and "simpleenemiesshadows": with type 0 the level
// chooses no casters and only the player has its blob.
void WriteConfig(bool drawShadows, bool blobs)
{
    std::ofstream("Config.ini", std::ios::trunc)
        << "[Video]\ndrawshadows=" << (drawShadows ? 1 : 0)
        << "\nshadowstype=2\nsimpleenemiesshadows=" << (blobs ? 1 : 0) << "\n\n[Game]\nweaponbob=0\nmovebob=0\n";
}

float MeanLuminance(const sf::Image& image, const sf::IntRect& area)
{
    return LuminanceSpread(image, area).first;
}

bool SamePixels(const sf::Image& a, const sf::Image& b)
{
    const sf::Vector2u size = a.getSize();
    return size == b.getSize()
           && std::equal(a.getPixelsPtr(), a.getPixelsPtr() + size.x * size.y * 4, b.getPixelsPtr());
}

// The level with the given settings, once the weapon is in hand and the picture holds still.
sf::Image LevelShot(const std::string& data, bool drawShadows, bool blobs)
{
    WriteConfig(drawShadows, blobs);
    StoreyProcess storey({"-data", data, "-map", "0"}, {}, {}, "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    EXPECT_TRUE(window) << LogText();
    if (!window)
        return {};
    sf::Image earlier = PassTitleIntoLevel(*window, data);
    sf::Image shot;
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Frames between the two shots: the same pixels then mean the picture holds still.
        if (!FramesPass("stdout.txt") || !FramesPass("stdout.txt"))
            break;
        shot = ShotWhen(*window, 5s, [](const sf::Image&) { return true; });
        if (SamePixels(earlier, shot))
            break;
        earlier = shot;
    }
    EXPECT_TRUE(SamePixels(earlier, shot)) << "the picture never held still";
    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    EXPECT_TRUE(NoGlErrorsLogged());
    return shot;
}

// The parameter: blobs (true) or towels (false).
class ShadowsEndToEnd : public ::testing::TestWithParam<bool> {};

TEST_P(ShadowsEndToEnd, TheFloorRoundTheDecorationsBaseIsDarkerAndNothingIsLighter)
{
    ScopedWorkDir dir;
    const std::string data = PrepareData();
    const sf::Image plain = LevelShot(data, false, GetParam());
    const sf::Image shadowed = LevelShot(data, true, GetParam());
    ASSERT_EQ(plain.getSize(), sf::Vector2u(1280, 720));
    ASSERT_EQ(shadowed.getSize(), sf::Vector2u(1280, 720));

    // The urn stands 128 ahead and 64 to the left of the eye, 32 above the floor: its base is near
    // (406, 477) of the 1280 x 720 picture. The floor round it, in front and to both sides.
    const sf::IntRect base(330, 455, 150, 45);
    EXPECT_LT(MeanLuminance(shadowed, base), MeanLuminance(plain, base) - 3.0f);

    // Nowhere lighter: no block of the picture gets a brighter mean.
    constexpr int kBlock = 40;
    for (int y = 0; y < 720; y += kBlock)
        for (int x = 0; x < 1280; x += kBlock) {
            const sf::IntRect block(x, y, kBlock, kBlock);
            EXPECT_LE(MeanLuminance(shadowed, block), MeanLuminance(plain, block) + 1.0f) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(BlobsOrTowels, ShadowsEndToEnd, ::testing::Bool());

}  // namespace
