// The real executable started straight into the demo's first level with "-map 0": Courtyard's
// title card, a key, the fade into the level. Nothing of a level is drawn yet, so the level's frame
// is the window cleared to Courtyard's fog colour.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector3.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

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

// The share of pixels of exactly this colour.
double Share(const sf::Image& image, sf::Color colour)
{
    const sf::Vector2u size = image.getSize();
    std::size_t same = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            same += image.getPixel(x, y) == colour;
    return size.x * size.y == 0 ? 0.0 : static_cast<double>(same) / (size.x * size.y);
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

TEST(StoreyMapOption, ShowsTheTitleCardAndAfterAKeyFadesIntoTheLevelsFog)
{
    ScopedWorkDir dir;
    StoreyProcess storey({"-data", STOREY_DEMO_DATA_DIR, "-map", "0"});
    std::optional<std::string> window = WaitForWindow("Storey Demo", 30s);
    ASSERT_TRUE(window) << LogText();

    // The title card stretched over the window, once it has faded in.
    sf::Image card;
    ASSERT_TRUE(card.loadFromFile(std::string(STOREY_DEMO_DATA_DIR) + "/Titles/Courtyard.png"));
    const Means cardMeans = RegionMeans(card);
    const sf::Image title = ShotWhen(
        *window, 20s, [&](const sf::Image& shot) { return LargestDifference(RegionMeans(shot), cardMeans) < 8; });
    ASSERT_EQ(title.getSize(), sf::Vector2u(1280, 720));
    EXPECT_LT(LargestDifference(RegionMeans(title), cardMeans), 8.0f) << LogText();

    // A key starts the level; once faded in, the empty level is the fog colour (a heads-up display
    // may cover a little of it).
    PressKey(*window, "space");
    const sf::Color fog(40, 44, 52);
    const sf::Image level = ShotWhen(*window, 20s, [&](const sf::Image& shot) { return Share(shot, fog) > 0.9; });
    EXPECT_GT(Share(level, fog), 0.9) << "centre " << static_cast<int>(level.getPixel(640, 360).r) << ", "
                                      << static_cast<int>(level.getPixel(640, 360).g) << ", "
                                      << static_cast<int>(level.getPixel(640, 360).b) << "\n"
                                      << LogText();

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
