#pragma once
// Reading the running game's window in end-to-end tests: region means, luminance, colour counts,
// shots taken until a condition holds, getting from a level's title card into the level, and the
// graphics errors a played level must not leave in "Startup.log".
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

constexpr int kRegionGrid = 4;
using RegionMeanColours = std::array<sf::Vector3f, kRegionGrid * kRegionGrid>;

// The mean colour of each of kRegionGrid x kRegionGrid equal regions of the picture.
RegionMeanColours RegionMeans(const sf::Image& image);
// The largest difference of one channel of one region between the two.
float LargestDifference(const RegionMeanColours& a, const RegionMeanColours& b);

// The mean colour of the rectangle.
sf::Vector3f MeanColour(const sf::Image& image, const sf::IntRect& area);
// The mean difference of the two pictures' channels, pixel by pixel, over the rectangle of the
// first and the same rectangle moved by the offset in the second (which must stay inside it).
float MeanDifference(const sf::Image& a, const sf::Image& b, const sf::IntRect& area, sf::Vector2i offsetInB = {});

// Within `tolerance` of this colour in every channel.
bool Near(sf::Color a, sf::Color b, int tolerance);
// How many pixels of the rectangle are near this colour.
int CountNear(const sf::Image& image, const sf::IntRect& area, sf::Color colour, int tolerance);
// How many pixels of the rectangle pass the test.
int CountWhere(const sf::Image& image, const sf::IntRect& area, const std::function<bool(sf::Color)>& test);
float Luminance(sf::Color c);
// Mean and standard deviation of the luminance over the rectangle.
std::pair<float, float> LuminanceSpread(const sf::Image& image, const sf::IntRect& area);
// The colour most of the picture's opaque pixels have: a digit strip's ink.
sf::Color InkOf(const sf::Image& image);
// Pixels of a shadowed text in the rectangle: white over the black copy drawn 2 pixels up and
// left of it, as the heads-up display draws its texts.
int ShadowedTextPixels(const sf::Image& image, const sf::IntRect& area);
// The view (a 1280 x 720 shot with the status line clear) with `text` in its status line as the
// heads-up display draws it with the demo's layout ("HUD.dat": centred, 5 % down): the data
// folder's "Fonts/HUD.ttf" at the engine's 18 pixels, centred at (640, 36), white over its black copy
// 2 pixels up and left. An empty picture when the font did not load.
sf::Image StatusLinePicture(const std::string& dataFolder, const std::string& text, const sf::Image& view);
// How alike two pictures' shadowed texts are over the rectangle: the pixels of shadowed text in
// both, of those in either; 1 for the same text at the same place, near 0 for another text.
float ShadowedTextLikeness(const sf::Image& a, const sf::Image& b, const sf::IntRect& area);

// Whether the pixel shows the colour under a light between 0.6 and 1.4 times as bright (its hue,
// within 24 per channel): a surface's picture as a level's lights may draw it.
bool ShowsUnderLight(sf::Color pixel, sf::Color colour);
// Whether the pixel shows one of the demo's brick shades ("Textures/Wall.png", without its
// mortar) under some light.
bool ShowsBrick(sf::Color pixel);
// Whether the pixel shows the grey mortar between those bricks under some light: a lit brick wall
// shows it in lines across and along, whatever the bricks' shade.
bool ShowsMortar(sf::Color pixel);
// The luminance of the 5th and the 95th percentile of the rectangle's pixels that have the
// colour's hue (any brightness, not washed out): its darker and lighter shades; (0, 0) when none.
std::pair<float, float> LuminanceRange(const sf::Image& image, const sf::IntRect& area, sf::Color hueOf);

// Screenshots (to "shot.bmp" in the working folder) until the test holds for one, up to the
// timeout (a LoadScaledDeadline); the last shot.
sf::Image ShotWhen(const std::string& window, std::chrono::seconds timeout,
                   const std::function<bool(const sf::Image&)>& test);

// The console's white bar across the window's top.
bool ConsoleBarShown(const sf::Image& shot);

// One screenshot (to "shot.bmp"), and whether the test holds for it.
bool ShotHolds(const std::string& window, const std::function<bool(const sf::Image&)>& test);

// Holds the key down while screenshots are taken until the test holds for one (ShotWhen), then
// lets it go: the game sees the key in whichever frame comes, as one press. The last shot.
sf::Image HoldKeyUntilShot(const std::string& window, const std::string& key, std::chrono::seconds timeout,
                           const std::function<bool(const sf::Image&)>& test);

// The view once it has settled (a level's first frames still fade and ease): two shots at least a
// second apart whose areas differ by less than 1 on average. On a busy machine frames come slowly,
// and two shots close together may both fall between two frames. The last shot after the timeout.
sf::Image SettledShot(const std::string& window, std::chrono::seconds timeout, const std::vector<sf::IntRect>& areas);

// More white ink in the area than a few stray pixels (the stars of a level's sky): a label shows.
bool LabelInkShown(const sf::Image& shot, const sf::IntRect& area);

// Holds Escape until the menu shows the label (LabelInkShown): over a level or a scene a second
// press would close the menu again. True once shown.
bool EscapeHeldUntilMenuShows(const std::string& window, const sf::IntRect& label);

// The middle of the white ink in the area: a menu label's hit rectangle is the text as drawn.
std::optional<std::pair<int, int>> InkMiddle(const sf::Image& shot, const sf::IntRect& area);
// How the mouse button goes down and up for a click: held for some frames (ClickMouse), or let up
// at once (ClickMouseBriefly) where the click leads to a state that would take it again.
enum class ClickHold { ForFrames, Brief };

// Waits until the area holds ink (up to the timeout), then clicks its middle. Whether the game took
// the click is the caller's to wait on (ClickInkUntil).
::testing::AssertionResult ClickInk(const std::string& window, const sf::IntRect& area, const char* what,
                                    std::chrono::seconds timeout = std::chrono::seconds(10),
                                    ClickHold hold = ClickHold::ForFrames);

// Clicks the middle of the area's ink (ClickInk) until `taken` answers true, again whenever it has
// not within a few seconds (stretched with the load): a menu drops clicks while it fades. True
// once taken, up to the timeout (a LoadScaledDeadline).
::testing::AssertionResult ClickInkUntil(const std::string& window, const sf::IntRect& area, const char* what,
                                         const std::function<bool()>& taken,
                                         std::chrono::seconds timeout = std::chrono::seconds(30),
                                         ClickHold hold = ClickHold::ForFrames);

// Clicks the label's ink (ClickInkUntil) until a shot no longer shows it: the menu moved to
// another page or faded out. `timeout` also covers the wait for the label to show.
::testing::AssertionResult ClickLabelUntilGone(const std::string& window, const sf::IntRect& label, const char* what,
                                               std::chrono::seconds timeout = std::chrono::seconds(30));

// Opens the menu over a level or scene (EscapeHeldUntilMenuShows) and clicks its Return label until
// the menu goes, each click let up at once: a scene would take a button still down as the player
// going on.
::testing::AssertionResult MenuOpenedAndReturned(const std::string& window, const sf::IntRect& returnLabel);

// A scene's text as the game draws it once typed whole and faded in: the data folder's
// "Fonts/Cutscenes.ttf" at 32 pixels, its white copy's top-left corner at `corner` (over the black
// copy 2 pixels up and left). Made once; then each shot is asked whether it shows it.
class WholeSceneText {
public:
    WholeSceneText(const std::string& dataFolder, const std::string& text, sf::Vector2f corner);
    // Nine in ten of the glyphs' solid pixels show white, over the whole text and over its last
    // letter: a text still being typed misses its end, one fading in its white.
    bool ShownIn(const sf::Image& shot) const;
    // False when the font did not load.
    bool Loaded() const { return !solid_.empty(); }

private:
    std::vector<sf::Vector2u> solid_;
    std::vector<sf::Vector2u> lastLetter_;
};

// Whole-crosshair check: how many of "HUD/Crosshair.png"'s pixels show at the window's centre at
// least as white as their opacity, of how many it has.
std::pair<int, int> CrosshairShown(const sf::Image& shot, const sf::Image& crosshair);
// Every pixel of the crosshair shows: the player's view, not a cutscene's camera.
bool CrosshairWhole(const sf::Image& shot, const sf::Image& crosshair);

// Repaints each picture file in one colour, keeping its size; false when one did not load or save.
bool PaintPictures(const std::vector<std::string>& paths, sf::Color colour);

// Starts the game on the data folder's level `map` with the pointer at the window's centre (so that
// runs look the same way), passes the title card, lets the level run for `settle` of the game's time
// and returns its view; an empty picture when the game did not come that far. The folder's loop
// scripts count that time: they get lines that print "settled" (PrintEachSpan).
sf::Image SettledLevelView(const std::string& dataFolder, const std::string& map, std::chrono::milliseconds settle);

// A level opening with a scene of choices (Cellars' keys, demo/tools/make_scenes.py) goes on once
// one is clicked: clicks the first, as a player would, when the shot shows it. Whether it clicked.
bool ClickFirstChoiceIfShown(const std::string& window, const sf::Image& shot);
// Moves a level's opening scene on: clicks its first choice when shown, else presses space to read
// on. The crosshair can show behind such a scene, so a level seen is not yet a level running.
void NudgeOpeningScene(const std::string& window);

// From a level's title card into the level: presses space (again, for a busy machine where a key
// may fall between two frames, or to read an opening scene's text, whose first choice is then
// clicked) until the crosshair of the data folder's "HUD/Crosshair.png" shows whole at the centre;
// the last shot.
sf::Image PassTitleIntoLevel(const std::string& window, const std::string& dataFolder);

// Every test that plays a level ends with EXPECT_TRUE(NoGlErrorsLogged()): the graphics library
// writes a failed GL call into "Startup.log" of the working folder, and the game goes on drawing
// as if nothing happened. Fails with the number of such blocks and the first of them.
::testing::AssertionResult NoGlErrorsLogged();
