// The real executable in the demo's first level: the hatchet the player starts with stands where
// its picture belongs (offsets 0: the top-left 512 x 384, its 128 x 96 picture four times as
// large), and holding the left mouse button swings it.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <cmath>
#include <csignal>
#include <string>
#include <thread>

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

Patch PatchUnder(const sf::Image& shot, const sf::Image& picture, sf::Color source)
{
    Patch patch;
    double sum[3] = {0, 0, 0}, squares[3] = {0, 0, 0};
    const sf::Vector2u size = picture.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            if (!Near(picture.getPixel(x, y), source, 12) || !Inner(picture, x, y))
                continue;
            const sf::Color seen = shot.getPixel(x * kScale + kScale / 2, y * kScale + kScale / 2);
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
bool HatchetAtRest(const sf::Image& shot, const sf::Image& picture)
{
    const Patch haft = PatchUnder(shot, picture, sf::Color(120, 78, 40));
    const Patch head = PatchUnder(shot, picture, sf::Color(150, 160, 175));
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
    StoreyProcess storey({"-data", STOREY_DEMO_DATA_DIR, "-map", "0"});
    std::optional<std::string> window = WaitForWindow("Storey Demo", 30s);
    ASSERT_TRUE(window) << LogText();
    const std::string data = std::string(STOREY_DEMO_DATA_DIR) + "/";
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile(data + "Sprites/Weapons/Hatchet0.png"));
    ASSERT_EQ(picture.getSize(), sf::Vector2u(128, 96));

    PassTitleIntoLevel(*window, data);
    const sf::Image rest = ShotWhen(*window, 10s, [&](const sf::Image& shot) { return HatchetAtRest(shot, picture); });
    EXPECT_TRUE(HatchetAtRest(rest, picture)) << LogText();

    // The same picture one rectangle to the right is not there.
    sf::Image shifted;
    shifted.create(1280, 720, sf::Color::Black);
    shifted.copy(rest, 0, 0, sf::IntRect(512, 0, 512, 384));
    EXPECT_FALSE(HatchetAtRest(shifted, picture));

    MouseButton(*window, "mousedown");
    const sf::Image swinging =
        ShotWhen(*window, 5s, [&](const sf::Image& shot) { return !HatchetAtRest(shot, picture); });
    MouseButton(*window, "mouseup");
    EXPECT_FALSE(HatchetAtRest(swinging, picture)) << "the swing shows other pictures";

    storey.Signal(SIGTERM);
    std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << "no orderly exit after the signal";
    EXPECT_EQ(*status, 0);
}
