// The real executable started straight into the demo's first level with "-map 0": Courtyard's
// title card, a key, the fade into the level, which then shows its lit walls and its
// heads-up display.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector3.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <map>
#include <thread>
#include <utility>

#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr int kGrid = 4;
using Means = std::array<sf::Vector3f, kGrid * kGrid>;

// The mean colour of each of kGrid x kGrid equal regions of the picture.
Means RegionMeans(const sf::Image& image)
{
    Means means{};
    std::array<int, kGrid * kGrid> counts{};
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            const int region = static_cast<int>(y * kGrid / size.y) * kGrid + static_cast<int>(x * kGrid / size.x);
            const sf::Color c = image.getPixel(x, y);
            means[region] += sf::Vector3f(c.r, c.g, c.b);
            ++counts[region];
        }
    for (int i = 0; i < kGrid * kGrid; ++i)
        means[i] /= static_cast<float>(std::max(counts[i], 1));
    return means;
}

float LargestDifference(const Means& a, const Means& b)
{
    float largest = 0.0f;
    for (int i = 0; i < kGrid * kGrid; ++i)
        for (float d : {a[i].x - b[i].x, a[i].y - b[i].y, a[i].z - b[i].z})
            largest = std::max(largest, std::abs(d));
    return largest;
}

// Within `tolerance` of this colour in every channel.
bool Near(sf::Color a, sf::Color b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// How many pixels of the rectangle are near this colour.
int CountNear(const sf::Image& image, const sf::IntRect& area, sf::Color colour, int tolerance)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            count += Near(image.getPixel(x, y), colour, tolerance);
    return count;
}

float Luminance(sf::Color c)
{
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Mean and standard deviation of the luminance over the rectangle.
std::pair<float, float> LuminanceSpread(const sf::Image& image, const sf::IntRect& area)
{
    double sum = 0.0, squares = 0.0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const double l = Luminance(image.getPixel(x, y));
            sum += l;
            squares += l * l;
        }
    const double n = std::max(area.width * area.height, 1);
    const double mean = sum / n;
    return {static_cast<float>(mean), static_cast<float>(std::sqrt(std::max(squares / n - mean * mean, 0.0)))};
}

// The colour most of the picture's opaque pixels have: a digit strip's ink.
sf::Color InkOf(const sf::Image& image)
{
    std::map<uint32_t, int> counts;
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            if (const sf::Color c = image.getPixel(x, y); c.a == 255)
                ++counts[c.toInteger()];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? sf::Color::Transparent : sf::Color(most->first);
}

// Screenshots until the test holds for one, up to the timeout; the last shot.
template <typename Test>
sf::Image ShotWhen(const std::string& window, std::chrono::seconds timeout, Test test)
{
    sf::Image shot;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (SaveWindowShot(window, "shot.png") && shot.loadFromFile("shot.png") && test(shot))
            break;
        std::this_thread::sleep_for(200ms);
    }
    return shot;
}

}  // namespace

TEST(StoreyMapOption, ShowsTheTitleCardAndAfterAKeyTheLevelWithItsSkyWallsAndHeadsUpDisplay)
{
    ScopedWorkDir dir;
    StoreyProcess storey({"-data", STOREY_DEMO_DATA_DIR, "-map", "0"});
    std::optional<std::string> window = WaitForWindow("Storey Demo", 30s);
    ASSERT_TRUE(window) << LogText();
    const std::string data = std::string(STOREY_DEMO_DATA_DIR) + "/";

    // The title card stretched over the window, once it has faded in.
    sf::Image card;
    ASSERT_TRUE(card.loadFromFile(data + "Titles/Courtyard.png"));
    const Means cardMeans = RegionMeans(card);
    const sf::Image title = ShotWhen(
        *window, 20s, [&](const sf::Image& shot) { return LargestDifference(RegionMeans(shot), cardMeans) < 8; });
    ASSERT_EQ(title.getSize(), sf::Vector2u(1280, 720));
    EXPECT_LT(LargestDifference(RegionMeans(title), cardMeans), 8.0f) << LogText();

    // A key starts the level. The player starts facing a lit wall, which fills the view.
    sf::Image digits, crosshair;
    ASSERT_TRUE(digits.loadFromFile(data + "HUD/Numbers.png"));
    ASSERT_TRUE(crosshair.loadFromFile(data + "HUD/Crosshair.png"));
    const sf::Color fog(40, 44, 52);
    const sf::IntRect middleBand(0, 300, 1280, 120);
    const sf::IntRect healthArea(0, 600, 320, 120);
    const sf::IntRect titleArea(0, 0, 200, 45);
    const sf::Color ink = InkOf(digits);
    // The white crosshair in the middle of the window, unscaled at 1280 wide: how many of its pixels
    // (86 % opaque) are at least that white over whatever lies behind, of how many.
    const auto crosshairShown = [&](const sf::Image& shot) {
        const sf::Vector2u cross = crosshair.getSize();
        int pixels = 0, shown = 0;
        for (unsigned y = 0; y < cross.y; ++y)
            for (unsigned x = 0; x < cross.x; ++x)
                if (const sf::Color c = crosshair.getPixel(x, y); c.a > 0) {
                    ++pixels;
                    const sf::Color at = shot.getPixel(640 - cross.x / 2 + x, 360 - cross.y / 2 + y);
                    const int least = c.a - 4;  // white at that opacity, over anything
                    shown += at.r >= least && at.g >= least && at.b >= least;
                }
        return std::pair{shown, pixels};
    };
    // The weapon comes into the hand a little after the level shows, and the crosshair with it.
    const auto levelShown = [&](const sf::Image& shot) {
        const auto [shown, pixels] = crosshairShown(shot);
        return LuminanceSpread(shot, middleBand).first > Luminance(fog) + 60.0f
               && CountNear(shot, healthArea, ink, 3) > 500 && shown == pixels;
    };
    // On a busy machine a key may fall between two frames the title card looks at: press again.
    sf::Image level;
    for (int attempt = 0; attempt < 3; ++attempt) {
        PressKey(*window, "space");
        level = ShotWhen(*window, 10s, levelShown);
        if (levelShown(level))
            break;
    }

    // Textured and lit walls across the middle.
    const auto [mean, spread] = LuminanceSpread(level, middleBand);
    EXPECT_GT(mean, Luminance(fog) + 60.0f);
    EXPECT_GT(spread, 15.0f);
    // The health digits in the digit strip's ink at the bottom left.
    EXPECT_GT(CountNear(level, healthArea, ink, 3), 500);
    const auto [crossShown, crossPixels] = crosshairShown(level);
    EXPECT_GT(crossPixels, 0);
    EXPECT_EQ(crossShown, crossPixels);
    // "Storey demo" top left: white letters over their black shadow, which nothing else there has.
    EXPECT_GT(CountNear(level, titleArea, sf::Color::Black, 20), 60);
    EXPECT_GT(CountNear(level, titleArea, sf::Color::White, 3), 60);

    storey.Signal(SIGTERM);
    std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << "no orderly exit after the signal";
    EXPECT_EQ(*status, 0);

    const std::string log = LogText();
    for (const char* line : {"Initialising steam interface...\n", "Global game resources were loaded successfully\n",
                             "Loading map info for map \"Courtyard.map\"...\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    EXPECT_EQ(log.find("Refused"), std::string::npos) << log;
    EXPECT_EQ(log.find("Failed to load image"), std::string::npos) << log;
}
