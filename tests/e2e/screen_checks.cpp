/*
 * Judges screenshots of a running game by their pixels and drives its window by keys and clicks
 * until those pixels look right. The measuring functions take pictures already in memory and keep
 * nothing between calls. The waiting functions build on ShotWhen and ShotHolds, which write a shot
 * to "shot.bmp" in the working folder, load it back and hand it to a test, so two of them must not
 * run in one folder at once. Clicking goes the same way: find white ink in a shot, click its
 * middle, then take new shots to see whether the game reacted. SettledLevelView joins these steps
 * into a whole run, from preparing the scripts to checking the log.
 */
#include "screen_checks.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "game_clock.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

// Each pixel adds to the sum of its region, and the sums are divided at the end. Regions are
// numbered row by row, so region 5 is the second of the second row.
RegionMeanColours RegionMeans(const sf::Image& image)
{
    RegionMeanColours means{};
    std::array<int, kRegionGrid * kRegionGrid> counts{};
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            // Multiplying before dividing keeps the integer result between 0 and kRegionGrid - 1
            // and spreads sizes that do not divide evenly. In a 1280 x 720 picture the pixel (700,
            // 400) gives row 1600 / 720 = 2 and column 2800 / 1280 = 2, so region 10.
            const int region =
                static_cast<int>(y * kRegionGrid / size.y) * kRegionGrid + static_cast<int>(x * kRegionGrid / size.x);
            const sf::Color c = image.getPixel(x, y);
            means[region] += sf::Vector3f(c.r, c.g, c.b);
            ++counts[region];
        }
    // A picture under four pixels wide or high leaves some regions without a pixel; the divisor 1
    // keeps their mean at zero.
    for (int i = 0; i < kRegionGrid * kRegionGrid; ++i)
        means[i] /= static_cast<float>(std::max(counts[i], 1));
    return means;
}

float LargestDifference(const RegionMeanColours& a, const RegionMeanColours& b)
{
    float largest = 0.0f;
    for (int i = 0; i < kRegionGrid * kRegionGrid; ++i)
        for (float d : {a[i].x - b[i].x, a[i].y - b[i].y, a[i].z - b[i].z})
            largest = std::max(largest, std::abs(d));
    return largest;
}

// The area must lie inside the picture, here and in the other functions that walk a rectangle,
// because getPixel does not check its coordinates. An empty area gives a zero colour.
sf::Vector3f MeanColour(const sf::Image& image, const sf::IntRect& area)
{
    sf::Vector3f sum;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Color c = image.getPixel(x, y);
            sum += sf::Vector3f(c.r, c.g, c.b);
        }
    return sum / static_cast<float>(std::max(area.width * area.height, 1));
}

// Averages over pixels and channels together: a single pixel that differs by 3, 0 and 6 gives 9 /
// 3 = 3. A small change in a large area is therefore thinned out, so thresholds depend on how
// tightly the area is chosen.
float MeanDifference(const sf::Image& a, const sf::Image& b, const sf::IntRect& area, sf::Vector2i offsetInB)
{
    long total = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Color p = a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const sf::Color q =
                b.getPixel(static_cast<unsigned>(x + offsetInB.x), static_cast<unsigned>(y + offsetInB.y));
            total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return static_cast<float>(total) / static_cast<float>(3 * area.width * area.height);
}

// The limit itself still counts as near, and alpha is not compared. The channels are widened to
// int before the subtraction, so a darker first colour gives a negative difference and does not
// wrap.
bool Near(sf::Color a, sf::Color b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int CountNear(const sf::Image& image, const sf::IntRect& area, sf::Color colour, int tolerance)
{
    return CountWhere(image, area, [&](sf::Color c) { return Near(c, colour, tolerance); });
}

int CountWhere(const sf::Image& image, const sf::IntRect& area, const std::function<bool(sf::Color)>& test)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            count += test(image.getPixel(x, y));
    return count;
}

float Luminance(sf::Color c)
{
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Finds the brightness factor k that brings `colour` closest to the pixel (the projection of one
// on the other), limits it to the allowed range and measures what is left over in each channel.
bool ShowsUnderLight(sf::Color pixel, sf::Color colour)
{
    constexpr float kDarkest = 0.6f, kBrightest = 1.4f, kTolerance = 24.0f;
    const sf::Vector3f p(pixel.r, pixel.g, pixel.b), c(colour.r, colour.g, colour.b);
    const float length = c.x * c.x + c.y * c.y + c.z * c.z;
    // Black has no hue to scale and would make the division below one by zero, so it matches
    // nothing.
    if (length == 0.0f)
        return false;
    // The limit on k is softened by the tolerance. For the pixel (75, 30, 22) and the colour (150,
    // 60, 45), k comes out near 0.5 and is raised to 0.6; the scaled colour is (90, 36, 27), 15
    // away at most, so the pixel still passes.
    const float k = std::clamp((p.x * c.x + p.y * c.y + p.z * c.z) / length, kDarkest, kBrightest);
    const sf::Vector3f d = p - c * k;
    return std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}) <= kTolerance;
}

bool ShowsBrick(sf::Color pixel)
{
    for (const sf::Color shade : {sf::Color(150, 60, 45), sf::Color(170, 70, 45), sf::Color(130, 50, 45)})
        if (ShowsUnderLight(pixel, shade))
            return true;
    return false;
}

bool ShowsMortar(sf::Color pixel)
{
    return ShowsUnderLight(pixel, sf::Color(150, 145, 135));
}

namespace {

// Hue in degrees and saturation 0 to 1 of a colour.
std::pair<float, float> HueAndSaturation(sf::Color c)
{
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // Greys have no hue and get 0, the same as pure red; only their saturation of 0 tells them
    // apart, so callers have to compare both values.
    if (hi <= 0.0f || hi == lo)
        return {0.0f, 0.0f};
    const float span = hi - lo;
    float hue = 0.0f;
    // The exact comparison holds because a float stores the channel values 0 to 255 without
    // rounding. Adding 6 before fmod keeps reds that lean to blue positive: (200, 0, 50) gives
    // -0.25 + 6 = 5.75, so 345 degrees.
    if (hi == c.r)
        hue = 60.0f * std::fmod((c.g - c.b) / span + 6.0f, 6.0f);
    else if (hi == c.g)
        hue = 60.0f * ((c.b - c.r) / span + 2.0f);
    else
        hue = 60.0f * ((c.r - c.g) / span + 4.0f);
    return {hue, span / hi};
}

}  // namespace

// Collects the luminance of the pixels matching in hue and saturation, sorts them and reads the
// range near both ends, so a few stray pixels do not set it.
std::pair<float, float> LuminanceRange(const sf::Image& image, const sf::IntRect& area, sf::Color hueOf)
{
    constexpr float kHueTolerance = 12.0f, kSaturationTolerance = 0.2f, kWashedOut = 250.0f;
    const auto [hue, saturation] = HueAndSaturation(hueOf);
    std::vector<float> shades;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Color c = image.getPixel(x, y);
            const auto [h, s] = HueAndSaturation(c);
            // Hue is a circle, so the shorter way round counts: 355 and 3 degrees are 352 apart by
            // subtraction but 8 apart here, within the tolerance.
            const float turn = std::abs(h - hue);
            if (std::min(turn, 360.0f - turn) <= kHueTolerance && std::abs(s - saturation) <= kSaturationTolerance
                && std::max({c.r, c.g, c.b}) < kWashedOut)
                shades.push_back(Luminance(c));
        }
    if (shades.empty())
        return {0.0f, 0.0f};
    std::sort(shades.begin(), shades.end());
    // Both indexes stay below the size for any count of at least one: 100 shades give the indexes
    // 5 and 95, a single shade gives 0 twice.
    return {shades[shades.size() / 20], shades[shades.size() * 19 / 20]};
}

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
    // The variance is the mean of the squares less the square of the mean. In an evenly coloured
    // area rounding can push it just below zero, where sqrt would give NaN, hence the lower bound.
    return {static_cast<float>(mean), static_cast<float>(std::sqrt(std::max(squares / n - mean * mean, 0.0)))};
}

// Counts whole colours packed into integers, so shades that differ by one step are counted apart.
// On a tie the smallest packed value wins, as the map is ordered and max_element keeps the first;
// a picture without opaque pixels gives Transparent.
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

namespace {

// A pixel of a shadowed text: white over the black copy 2 pixels up and left (x, y at least 2).
bool ShadowedText(const sf::Image& image, int x, int y)
{
    const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    const sf::Color shadow = image.getPixel(static_cast<unsigned>(x - 2), static_cast<unsigned>(y - 2));
    return Near(c, sf::Color::White, 15) && Near(shadow, sf::Color::Black, 30);
}

}  // namespace

int ShadowedTextPixels(const sf::Image& image, const sf::IntRect& area)
{
    int count = 0;
    // Starting at 2 keeps the shadow's pixel, 2 up and left, inside the picture; in ShadowedText a
    // smaller coordinate would become a huge unsigned one.
    for (int y = std::max(area.top, 2); y < area.top + area.height; ++y)
        for (int x = std::max(area.left, 2); x < area.left + area.width; ++x)
            count += ShadowedText(image, x, y);
    return count;
}

sf::Image StatusLinePicture(const std::string& dataFolder, const std::string& text, const sf::Image& view)
{
    sf::Font font;
    sf::Texture background;
    sf::RenderTexture target;
    if (!font.loadFromFile(dataFolder + "/Fonts/HUD.ttf") || !background.loadFromImage(view)
        || !target.create(view.getSize().x, view.getSize().y))
        return {};
    target.draw(sf::Sprite(background));
    sf::Text line(sf::String::fromUtf8(text.begin(), text.end()), font, 18);
    // With the origin at half the width, the x given to setPosition is the text's middle. The
    // width is the same for both copies, so it is set once.
    line.setOrigin(line.getGlobalBounds().width * 0.5f, 0.0f);
    line.setFillColor(sf::Color::Black);
    line.setPosition(640.0f, 36.0f);
    target.draw(line);
    // The white copy is drawn second because it has to cover the black one where they overlap;
    // ShadowedText looks for white at a pixel and black 2 pixels up and left.
    line.setFillColor(sf::Color::White);
    line.setPosition(642.0f, 38.0f);
    target.draw(line);
    // The texture holds the finished drawing only after display(), so this must come before the
    // copy.
    target.display();
    return target.getTexture().copyToImage();
}

float ShadowedTextLikeness(const sf::Image& a, const sf::Image& b, const sf::IntRect& area)
{
    int both = 0, either = 0;
    for (int y = std::max(area.top, 2); y < area.top + area.height; ++y)
        for (int x = std::max(area.left, 2); x < area.left + area.width; ++x) {
            const bool inA = ShadowedText(a, x, y), inB = ShadowedText(b, x, y);
            both += inA && inB;
            either += inA || inB;
        }
    // With 90 pixels in both and 120 in either, the likeness is 0.75. Two pictures without any
    // shadowed text give 0, not 1, so a missing text cannot pass for a matching one.
    return either == 0 ? 0.0f : static_cast<float>(both) / static_cast<float>(either);
}

// The shot comes back whether the test held or time ran out, and nothing in it says which. A
// caller that must know runs its test again on the result, as ClickInk and PassTitleIntoLevel do.
sf::Image ShotWhen(const std::string& window, std::chrono::seconds timeout,
                   const std::function<bool(const sf::Image&)>& test)
{
    sf::Image shot;
    const LoadScaledDeadline deadline(timeout);
    while (!deadline.Passed()) {
        if (SaveWindowShot(window, "shot.bmp") && shot.loadFromFile("shot.bmp") && test(shot))
            break;
        std::this_thread::sleep_for(100ms);
    }
    return shot;
}

bool ConsoleBarShown(const sf::Image& shot)
{
    // The strip has 900 * 18 = 16200 pixels, and more than 14580 of them must be near white, which
    // leaves room for text on the bar. The shot has to be at least 1200 pixels wide.
    return CountNear(shot, {300, 2, 900, 18}, sf::Color::White, 25) > 900 * 18 * 9 / 10;
}

// False also means that no shot could be taken or loaded. A caller waiting for something to vanish
// must therefore ask for a readable shot without it, not for a false answer here.
bool ShotHolds(const std::string& window, const std::function<bool(const sf::Image&)>& test)
{
    sf::Image shot;
    return SaveWindowShot(window, "shot.bmp") && shot.loadFromFile("shot.bmp") && test(shot);
}

sf::Image HoldKeyUntilShot(const std::string& window, const std::string& key, std::chrono::seconds timeout,
                           const std::function<bool(const sf::Image&)>& test)
{
    WindowAction(window, "keydown " + key);
    sf::Image shot = ShotWhen(window, timeout, test);
    // Sent after a timeout as well, so the key does not stay down for the steps that follow.
    WindowAction(window, "keyup " + key);
    return shot;
}

sf::Image SettledShot(const std::string& window, std::chrono::seconds timeout, const std::vector<sf::IntRect>& areas)
{
    std::optional<sf::Image> last;
    auto lastAt = std::chrono::steady_clock::now();
    // This test keeps state between the calls of ShotWhen: the reference shot and its time.
    const auto settled = [&](const sf::Image& shot) {
        const auto now = std::chrono::steady_clock::now();
        // A shot too soon after the reference is passed over without replacing it. With shots at
        // 0, 0.4 and 1.1 seconds, the third is compared with the first; replacing the reference
        // each time would leave only shots close together to compare.
        if (last && now - lastAt < 1s)
            return false;
        // The first shot has nothing to compare with and only becomes the reference. As `same` is
        // then false, the loop does not touch the empty `last`.
        bool same = last.has_value();
        for (const sf::IntRect& area : areas)
            same = same && MeanDifference(*last, shot, area) < 1.0f;
        last = shot;
        lastAt = now;
        return same;
    };
    return ShotWhen(window, timeout, settled);
}

bool LabelInkShown(const sf::Image& shot, const sf::IntRect& area)
{
    // The size is checked first, so that an empty or differently sized shot counts as not showing
    // the label and its pixels are not read.
    return shot.getSize() == sf::Vector2u(1280, 720) && CountNear(shot, area, sf::Color::White, 40) > 60;
}

bool EscapeHeldUntilMenuShows(const std::string& window, const sf::IntRect& label)
{
    return HoldKeyUntil(
        window, "Escape",
        [&] { return ShotHolds(window, [&](const sf::Image& s) { return LabelInkShown(s, label); }); }, 30s);
}

// Takes the middle of the box around the ink, not the ink's average, so one stray white pixel in
// the area shifts the result. Ink from x 600 to 679 gives 639.
std::optional<std::pair<int, int>> InkMiddle(const sf::Image& shot, const sf::IntRect& area)
{
    // The limits start inside out so that the first ink pixel sets all four; `right` still at -1
    // means there was none.
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (Near(shot.getPixel(x, y), sf::Color::White, 40)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    return std::make_pair((left + right) / 2, (top + bottom) / 2);
}

::testing::AssertionResult ClickInk(const std::string& window, const sf::IntRect& area, const char* what,
                                    std::chrono::seconds timeout, ClickHold hold)
{
    const sf::Image shot =
        ShotWhen(window, timeout, [&](const sf::Image& s) { return InkMiddle(s, area).has_value(); });
    // The shot may be the last one before the timeout, without ink, so the search is repeated on
    // it and its result checked.
    const std::optional<std::pair<int, int>> middle = InkMiddle(shot, area);
    if (!middle)
        return ::testing::AssertionFailure() << "no ink for " << what;
    if (!WindowAction(window, "mousemove --window " + window + " " + std::to_string(middle->first) + " "
                                  + std::to_string(middle->second)))
        return ::testing::AssertionFailure() << "no pointer move for " << what;
    if (hold == ClickHold::Brief)
        ClickMouseBriefly(window, 1);
    else
        ClickMouse(window, 1);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClickInkUntil(const std::string& window, const sf::IntRect& area, const char* what,
                                         const std::function<bool()>& taken, std::chrono::seconds timeout,
                                         ClickHold hold)
{
    const LoadScaledDeadline deadline(timeout);
    // `taken` is asked before each click, so nothing is clicked when the goal is already reached,
    // and a late success still counts after the deadline.
    while (!taken()) {
        if (deadline.Passed())
            return ::testing::AssertionFailure() << "the click on " << what << " was not taken";
        if (const ::testing::AssertionResult clicked = ClickInk(window, area, what, timeout, hold); !clicked)
            return clicked;
        // Gives the game time to react before clicking again; a second click sent at once could
        // land on whatever the first one opened.
        const LoadScaledDeadline again(3s);
        while (!taken() && !again.Passed())
            std::this_thread::sleep_for(100ms);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClickLabelUntilGone(const std::string& window, const sf::IntRect& label, const char* what,
                                               std::chrono::seconds timeout)
{
    const auto shown = [&](const sf::Image& s) { return LabelInkShown(s, label); };
    if (!shown(ShotWhen(window, timeout, shown)))
        return ::testing::AssertionFailure() << what << " did not show";
    return ClickInkUntil(
        window, label, what,
        [&] { return ShotHolds(window, [&](const sf::Image& s) { return s.getSize().x > 0 && !shown(s); }); }, timeout);
}

// Draws the text alone on a transparent picture of the window's size and keeps the places of its
// solid pixels. When it returns early both lists stay empty, and ShownIn then answers false for
// every shot.
WholeSceneText::WholeSceneText(const std::string& dataFolder, const std::string& text, sf::Vector2f corner)
{
    sf::Font font;
    sf::RenderTexture target;
    if (text.empty() || !font.loadFromFile(dataFolder + "/Fonts/Cutscenes.ttf") || !target.create(1280, 720))
        return;
    target.clear(sf::Color::Transparent);
    sf::Text drawn(sf::String::fromUtf8(text.begin(), text.end()), font, 32);
    drawn.setFillColor(sf::Color::White);
    drawn.setPosition(corner);
    target.draw(drawn);
    target.display();
    const sf::Image mask = target.getTexture().copyToImage();
    // The position includes the corner, so it can be compared directly with the picture's x. The
    // check for an empty text above keeps the index from wrapping below zero.
    const float lastLeft = drawn.findCharacterPos(text.size() - 1).x;
    for (unsigned y = 0; y < mask.getSize().y; ++y)
        for (unsigned x = 0; x < mask.getSize().x; ++x)
            if (mask.getPixel(x, y).a == 255) {
                solid_.push_back({x, y});
                if (static_cast<float>(x) >= lastLeft)
                    lastLetter_.push_back({x, y});
            }
}

bool WholeSceneText::ShownIn(const sf::Image& shot) const
{
    if (shot.getSize() != sf::Vector2u(1280, 720))
        return false;
    // Compares in whole numbers: of 200 pixels at least 180 must be white. An empty list fails.
    const auto mostlyWhite = [&](const std::vector<sf::Vector2u>& pixels) {
        const auto white = std::count_if(pixels.begin(), pixels.end(), [&](const sf::Vector2u& at) {
            return Near(shot.getPixel(at.x, at.y), sf::Color::White, 25);
        });
        return !pixels.empty() && white * 10 >= static_cast<long>(pixels.size()) * 9;
    };
    // The last letter is asked separately because in a long text it is far less than a tenth of
    // the pixels, so the whole text would pass without it.
    return mostlyWhite(solid_) && mostlyWhite(lastLetter_);
}

// Places the crosshair picture by its middle: one 32 pixels wide starts at x 640 - 16 = 624 in a
// shot 1280 wide. A shot smaller than the crosshair gives (0, 0), which CrosshairWhole refuses.
std::pair<int, int> CrosshairShown(const sf::Image& shot, const sf::Image& crosshair)
{
    const sf::Vector2u cross = crosshair.getSize();
    const sf::Vector2u size = shot.getSize();
    if (size.x < cross.x || size.y < cross.y)
        return {0, 0};
    int pixels = 0, shown = 0;
    for (unsigned y = 0; y < cross.y; ++y)
        for (unsigned x = 0; x < cross.x; ++x)
            if (const sf::Color c = crosshair.getPixel(x, y); c.a > 0) {
                ++pixels;
                const sf::Color at = shot.getPixel(size.x / 2 - cross.x / 2 + x, size.y / 2 - cross.y / 2 + y);
                // White at opacity a over black gives a in each channel, and over anything
                // brighter it gives more, so this is a lower bound, with 4 to spare for rounding:
                // alpha 128 asks for at least 124. A bright background passes too.
                const int least = c.a - 4;  // white at that opacity, over anything
                shown += at.r >= least && at.g >= least && at.b >= least;
            }
    return {shown, pixels};
}

bool CrosshairWhole(const sf::Image& shot, const sf::Image& crosshair)
{
    const auto [shown, pixels] = CrosshairShown(shot, crosshair);
    return pixels > 0 && shown == pixels;
}

bool ClickFirstChoiceIfShown(const std::string& window, const sf::Image& shot)
{
    const sf::IntRect firstChoiceTop{340, 360, 240, 2};
    if (shot.getSize() != sf::Vector2u(1280, 720))
        return false;
    // The strip has 240 * 2 = 480 pixels, and more than 400 must have one of the two reds. The
    // reds are 58 apart in the red channel, so with a tolerance of 8 no pixel is counted twice.
    const int rim = CountNear(shot, firstChoiceTop, sf::Color(172, 45, 45), 8)
                    + CountNear(shot, firstChoiceTop, sf::Color(230, 60, 60), 8);
    if (rim <= 400)
        return false;
    // The pointer goes back to the middle while the scene still holds the level, which so sees no turn.
    WindowAction(window, "mousemove --window " + window + " 460 392");
    ClickMouse(window, 1);
    WindowAction(window, "mousemove --window " + window + " 640 360");
    return true;
}

// Uses a file of its own, so "shot.bmp" from an earlier call stays as it was. Space is pressed
// when no choice was clicked, which includes a failed shot.
void NudgeOpeningScene(const std::string& window)
{
    sf::Image shot;
    if (SaveWindowShot(window, "nudge.bmp") && shot.loadFromFile("nudge.bmp") && ClickFirstChoiceIfShown(window, shot))
        return;
    PressKey(window, "space");
}

sf::Image PassTitleIntoLevel(const std::string& window, const std::string& dataFolder)
{
    sf::Image crosshair;
    if (!crosshair.loadFromFile(dataFolder + "/HUD/Crosshair.png"))
        return {};
    // The weapon comes into the hand a little after the level shows, and the crosshair with it.
    const auto levelShown = [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); };
    // Pressed until a deadline, not a count of presses: on a busy machine presses fall between
    // frames, and an opening scene takes one for each of its lines.
    const LoadScaledDeadline deadline(120s);
    sf::Image level;
    do {
        PressKey(window, "space");
        level = ShotWhen(window, 5s, levelShown);
        // A choice is looked for only after a press has not led into the level. Once it is
        // clicked, the level gets a longer wait before space is pressed again.
        if (!levelShown(level) && ClickFirstChoiceIfShown(window, level))
            level = ShotWhen(window, 10s, levelShown);
    } while (!levelShown(level) && !deadline.Passed());
    // After the deadline this is a shot that does not show the level, so the caller has to check
    // it where that matters.
    return level;
}

// Each picture is loaded only for its size, then filled anew and saved over itself. It stops at
// the first failure, with the pictures before it already repainted.
bool PaintPictures(const std::vector<std::string>& paths, sf::Color colour)
{
    for (const std::string& path : paths) {
        sf::Image picture;
        if (!picture.loadFromFile(path))
            return false;
        const sf::Vector2u size = picture.getSize();
        picture.create(size.x, size.y, colour);
        if (!picture.saveToFile(path))
            return false;
    }
    return true;
}

namespace {
// Every loop script of the data folder prints "settled" each `settle` of the game's time, once
// however often asked; false when the folder has none.
bool LoopScriptsCountSettle(const std::string& dataFolder, std::chrono::milliseconds settle)
{
    const std::string lines = PrintEachSpan(std::chrono::duration<double>(settle).count(), "settled");
    std::error_code error;
    bool any = false;
    // With the error code, a missing Scripts folder ends the loop at once and gives false instead
    // of throwing.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(dataFolder) / "Scripts", error)) {
        const std::string name = entry.path().filename().string();
        // "_loop.script" has 12 characters; shorter names are dropped first because the
        // subtraction would wrap.
        if (name.size() < 12 || name.compare(name.size() - 12, 12, "_loop.script") != 0)
            continue;
        const std::string script = ReadFileBytes(entry.path());
        // Looks for the exact lines, so preparing a folder again with the same `settle` does not
        // add them twice. The scripts are changed in place and stay so after the run.
        if (script.find(lines) == std::string::npos)
            WriteFileBytes(entry.path(), script + "\n" + lines);
        any = true;
    }
    return any;
}
}  // namespace

sf::Image SettledLevelView(const std::string& dataFolder, const std::string& map, std::chrono::milliseconds settle)
{
    // The scripts have to be prepared before the game starts, since SpanPasses below waits for
    // what they print.
    if (!LoopScriptsCountSettle(dataFolder, settle)) {
        ADD_FAILURE() << "no loop script in " << dataFolder << " to count the game's time";
        return {};
    }
    StoreyProcess storey({"-data", dataFolder, "-map", map}, {}, {}, "settle.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    if (!window)
        return {};
    WindowAction(*window, "mousemove --window " + *window + " 640 360");
    sf::Image level = PassTitleIntoLevel(*window, dataFolder);
    // The level runs `settle` of its own time after its view showed.
    if (!SpanPasses("settle.txt", "settled")) {
        ADD_FAILURE() << "the level's loop script did not count " << settle.count() << " ms of the game's time";
        // The view taken earlier is thrown away, so the caller gets an empty picture and not one
        // from before the level settled.
        level = {};
    } else if (SaveWindowShot(*window, "view.bmp")) {
        level.loadFromFile("view.bmp");
    }
    // The game is ended and waited for before the log is read, so that errors written on its way
    // out are counted too.
    storey.Signal(SIGTERM);
    storey.WaitForExit(20s);
    EXPECT_TRUE(NoGlErrorsLogged());
    return level;
}

::testing::AssertionResult NoGlErrorsLogged()
{
    static const std::string kFailed = "An internal OpenGL call failed";
    const std::string log = LogText();
    std::size_t first = log.find(kFailed);
    if (first == std::string::npos)
        return ::testing::AssertionSuccess();
    int blocks = 0;
    for (std::size_t at = first; at != std::string::npos; at = log.find(kFailed, at + kFailed.size()))
        ++blocks;
    // The block: its line and the two the library writes after it (expression and error).
    std::size_t end = first;
    // Steps over three line ends from the start of the first message. If the log stops sooner,
    // `end` becomes npos and the rest of the log is shown.
    for (int line = 0; line < 3 && end != std::string::npos; ++line)
        end = log.find('\n', end + 1);
    return ::testing::AssertionFailure() << blocks << " failed GL calls in \"Startup.log\", the first:\n"
                                         << log.substr(first, end == std::string::npos ? end : end - first);
}

::testing::AssertionResult MenuOpenedAndReturned(const std::string& window, const sf::IntRect& returnLabel)
{
    if (!EscapeHeldUntilMenuShows(window, returnLabel))
        return ::testing::AssertionFailure() << "the menu did not open";
    return ClickInkUntil(
        window, returnLabel, "Return",
        [&] {
            // As in ClickLabelUntilGone, an empty shot does not count as a closed menu.
            return ShotHolds(window,
                             [&](const sf::Image& s) { return s.getSize().x > 0 && !LabelInkShown(s, returnLabel); });
        },
        std::chrono::seconds(30), ClickHold::Brief);
}
