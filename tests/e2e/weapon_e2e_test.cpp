// The real executable in the demo's first level: the hatchet the player starts with stands where
// its picture belongs, at the picture offsets of "Weapons.dat" (its 128 x 96 picture four times as
// large), wholly in the lower half of the window, and holding the left mouse button swings it.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr int kScale = 4;  // the picture's pixels on a 1280 x 720 window
constexpr int kEdge = 4;   // picture pixels near the outline, where the view's bob may move it, are left out

// The mean colour and spread (largest channel deviation) of the window pixels under the picture's
// pixels whose colour is close to `source`, away from the outline.
struct Patch {
    float r = 0, g = 0, b = 0, spread = 0;
    int count = 0;
};

bool Inner(const sf::Image& picture, unsigned x, unsigned y)
{
    const sf::Vector2u size = picture.getSize();
    for (int dy = -kEdge; dy <= kEdge; ++dy)
        for (int dx = -kEdge; dx <= kEdge; ++dx) {
            const int px = static_cast<int>(x) + dx / kScale, py = static_cast<int>(y) + dy / kScale;
            if (px < 0 || py < 0 || px >= static_cast<int>(size.x) || py >= static_cast<int>(size.y)
                || picture.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py)).a < 255)
                return false;
        }
    return true;
}

// Where the picture's top-left corner lies on the window.
struct Place {
    int x = 0, y = 0;
};

// The Hatchet block's picture offsets ("Weapons.dat": the name line, then offset x and offset y).
Place HatchetPlace(const std::string& data)
{
    std::ifstream in(data + "Weapons.dat");
    Place place;
    for (std::string line; std::getline(in, line);)
        if (line == "Hatchet") {
            in >> place.x >> place.y;
            break;
        }
    return place;
}

Patch PatchUnder(const sf::Image& shot, const sf::Image& picture, Place place, sf::Color source)
{
    Patch patch;
    double sum[3] = {0, 0, 0}, squares[3] = {0, 0, 0};
    const sf::Vector2u size = picture.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            if (!Near(picture.getPixel(x, y), source, 12) || !Inner(picture, x, y))
                continue;
            const int sx = place.x + static_cast<int>(x) * kScale + kScale / 2;
            const int sy = place.y + static_cast<int>(y) * kScale + kScale / 2;
            if (sx < 0 || sy < 0 || sx >= static_cast<int>(shot.getSize().x)
                || sy >= static_cast<int>(shot.getSize().y))
                continue;
            const sf::Color seen = shot.getPixel(static_cast<unsigned>(sx), static_cast<unsigned>(sy));
            const double channels[3] = {static_cast<double>(seen.r), static_cast<double>(seen.g),
                                        static_cast<double>(seen.b)};
            for (int c = 0; c < 3; ++c) {
                sum[c] += channels[c];
                squares[c] += channels[c] * channels[c];
            }
            ++patch.count;
        }
    if (patch.count == 0)
        return patch;
    const double n = patch.count;
    patch.r = static_cast<float>(sum[0] / n);
    patch.g = static_cast<float>(sum[1] / n);
    patch.b = static_cast<float>(sum[2] / n);
    for (int c = 0; c < 3; ++c)
        patch.spread =
            std::max(patch.spread, static_cast<float>(std::sqrt(squares[c] / n - (sum[c] / n) * (sum[c] / n))));
    return patch;
}

// The hatchet at rest: its brown haft and grey steel head show as such under the level's light,
// each of one even colour.
bool HatchetAtRest(const sf::Image& shot, const sf::Image& picture, Place place)
{
    const Patch haft = PatchUnder(shot, picture, place, sf::Color(120, 78, 40));
    const Patch head = PatchUnder(shot, picture, place, sf::Color(150, 160, 175));
    return haft.count > 50 && head.count > 5 && haft.r > haft.b + 20.0f && head.b + 10.0f > head.r
           && haft.spread < 12.0f && head.spread < 12.0f;
}

void MouseButton(const std::string& window, const char* action)
{
    EXPECT_TRUE(WindowAction(window, "mousemove --window " + window + " 640 360 " + action + " 1")) << action;
}

}  // namespace

TEST(WeaponInHand, StandsInItsRectangleAndSwingsWhileTheButtonIsHeld)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    StoreyProcess storey({"-data", "Data", "-map", "0"});
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    const std::string data = std::string(STOREY_DEMO_DATA_DIR) + "/";
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile(data + "Sprites/Weapons/Hatchet0.png"));
    ASSERT_EQ(picture.getSize(), sf::Vector2u(128, 96));

    // The picture's opaque rows all fall in the window's lower half.
    const Place place = HatchetPlace(data);
    int topRow = -1;
    for (unsigned y = 0; y < picture.getSize().y && topRow < 0; ++y)
        for (unsigned x = 0; x < picture.getSize().x; ++x)
            if (picture.getPixel(x, y).a > 0) {
                topRow = static_cast<int>(y);
                break;
            }
    ASSERT_GE(topRow, 0);
    EXPECT_GE(place.y + topRow * kScale, 360) << "the hatchet's top at " << place.y + topRow * kScale;
    EXPECT_LE(place.y + static_cast<int>(picture.getSize().y) * kScale, 720);
    EXPECT_LE(place.x + static_cast<int>(picture.getSize().x) * kScale, 1280);

    PassTitleIntoLevel(*window, data);
    const auto atRest = [&](const sf::Image& shot) { return HatchetAtRest(shot, picture, place); };
    const sf::Image rest = ShotWhen(*window, 10s, atRest);
    EXPECT_TRUE(atRest(rest)) << LogText();

    // The same picture one rectangle higher up is not there.
    EXPECT_FALSE(HatchetAtRest(rest, picture, {place.x, place.y - 384}));

    MouseButton(*window, "mousedown");
    const sf::Image swinging = ShotWhen(*window, 5s, [&](const sf::Image& shot) { return !atRest(shot); });
    MouseButton(*window, "mouseup");
    EXPECT_FALSE(atRest(swinging)) << "the swing shows other pictures";

    storey.Signal(SIGTERM);
    std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << "no orderly exit after the signal";
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(NoGlErrorsLogged());
}
