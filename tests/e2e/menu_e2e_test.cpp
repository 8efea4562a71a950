// The demo's menu in the real executable: started into the first level with "-map 0" (the credits
// skipped), Escape opens the main page, whose buttons the demo's menu script lays out; the pointer
// on a button makes it grow; Escape goes back to the level, where a key bound in "Config.ini" runs
// a script that prints a line, stores a persistent variable and quits.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {
struct MainButton {
    const char* label;
    int x;
    int y;
};
// As demo/tools/make_menu.py places them on the 1280 x 720 reference screen (the window's size).
const MainButton kMainButtons[] = {
    {"New game", 120, 250}, {"Load", 120, 310}, {"Settings", 120, 370}, {"About", 120, 430},
    {"Exit", 120, 490},     {"Save", 480, 250}, {"Return", 480, 310},
};

// Around a label: its left edge at x, its middle at y, 28 pixels high.
sf::IntRect LabelArea(const MainButton& button)
{
    return {button.x - 20, button.y - 30, 300, 60};
}

// The columns the label's white ink spans.
int InkWidth(const sf::Image& shot, const sf::IntRect& area)
{
    int left = area.left + area.width, right = area.left - 1;
    for (int y = area.top; y < area.top + area.height; ++y)
        for (int x = area.left; x < area.left + area.width; ++x)
            if (Near(shot.getPixel(x, y), sf::Color::White, 40)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

bool AllLabelsInked(const sf::Image& shot)
{
    for (const MainButton& button : kMainButtons)
        if (CountNear(shot, LabelArea(button), sf::Color::White, 40) < 40)
            return false;
    return true;
}

// The demo as "Data" in the working folder, with "Scripts/Done.script" holding the lines and bound
// to F2 in "Config.ini" (written where the settings writer puts it, so that a rewrite changes no
// other line); the configuration written.
std::string CopyDemoWithF2Running(const std::string& lines)
{
    EXPECT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    WriteFileBytes("Data/Scripts/Done.script", lines);
    std::string config = ReadFileBytes(std::string(STOREY_DEMO_DATA_DIR) + "/Config.ini");
    config.replace(config.find("altfire=1\n"), 10, "altfire=1\nDone.script=f2\n");
    WriteFileBytes("Config.ini", config);
    return config;
}

}  // namespace

TEST(StoreyMenu, EscapeShowsTheMainPageWithItsButtonsTheHoverGrowsALabelAndABoundScriptQuits)
{
    ScopedWorkDir dir;
    // "print" writes its first argument only: the two words are one argument in quotes.
    CopyDemoWithF2Running("print \"menu done\"\ndb.menu=done\nquit\n");

    StoreyProcess storey({"-data", "Data", "-map", "0"}, {}, "", "stdout.txt");
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    PassTitleIntoLevel(*window, "Data");

    // The main page over its picture, "Save" and "Return" shown since a level runs. Escape again
    // until the level's view gives way (its crosshair gone under the menu fading in).
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile("Data/HUD/Crosshair.png"));
    const auto levelGone = [&](const sf::Image& shot) { return !CrosshairWhole(shot, crosshair); };
    ASSERT_TRUE(PressKeyUntil(
        *window, "Escape", [&] { return ShotHolds(*window, levelGone); }, 30s));
    const sf::Image page = ShotWhen(*window, 10s, AllLabelsInked);
    for (const MainButton& button : kMainButtons)
        EXPECT_GE(CountNear(page, LabelArea(button), sf::Color::White, 40), 40) << button.label;

    // The pointer on "New game" scales its label by 1.15 about its middle.
    const int plain = InkWidth(page, LabelArea(kMainButtons[0]));
    ASSERT_TRUE(WindowAction(*window, "mousemove --window " + *window + " 130 250"));
    const sf::Image hovered = ShotWhen(
        *window, 10s, [&](const sf::Image& shot) { return InkWidth(shot, LabelArea(kMainButtons[0])) > plain + 4; });
    EXPECT_NEAR(static_cast<float>(InkWidth(hovered, LabelArea(kMainButtons[0]))) / static_cast<float>(plain), 1.15f,
                0.05f)
        << plain;

    // Back in the level (the menu's labels fading out), F2 runs "Done.script"; each key again until
    // the game shows it took it.
    ASSERT_TRUE(PressKeyUntil(
        *window, "Escape",
        [&] { return ShotHolds(*window, [](const sf::Image& shot) { return !AllLabelsInked(shot); }); }, 30s));
    ASSERT_TRUE(PressKeyUntil(
        *window, "F2", [&] { return storey.Ended(); }, 30s));
    const std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << LogText();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(ReadFileBytes("Saves/db.txt"), "1\ndb.menu done\n");
    const std::string printed = ReadFileBytes("stdout.txt");
    EXPECT_NE(printed.find("\nmenu done\n"), std::string::npos) << printed;
}

TEST(StoreyMenu, TheAudioPageLowersTheSoundsAndApplyStoresThemBesideTheOtherSettings)
{
    ScopedWorkDir dir;
    const std::string config = CopyDemoWithF2Running("quit\n");

    StoreyProcess storey({"-data", "Data", "-map", "0"});
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    PassTitleIntoLevel(*window, "Data");
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile("Data/HUD/Crosshair.png"));
    const auto levelGone = [&](const sf::Image& shot) { return !CrosshairWhole(shot, crosshair); };
    ASSERT_TRUE(PressKeyUntil(
        *window, "Escape", [&] { return ShotHolds(*window, levelGone); }, 30s));
    ShotWhen(*window, 10s, AllLabelsInked);

    // Areas on the 1280 x 720 window, as demo/tools/make_menu.py places the elements. Each click
    // again until the game shows it took it: the settings' tabs, then the audio page (the only
    // settings page without a fourth row: the video page's range at the same place as the sounds'
    // would take the next click), then the sounds' value changed, then the file written.
    const auto settingsShown = [](const sf::Image& shot) { return LabelInkShown(shot, {710, 170, 120, 40}); };
    const auto audioShown = [&](const sf::Image& shot) {
        return settingsShown(shot) && !LabelInkShown(shot, {110, 415, 400, 40});
    };
    ASSERT_TRUE(ClickInkUntil(*window, LabelArea(kMainButtons[2]), "Settings",
                              [&] { return ShotHolds(*window, settingsShown); }));
    ASSERT_TRUE(
        ClickInkUntil(*window, {510, 170, 100, 40}, "the Audio tab", [&] { return ShotHolds(*window, audioShown); }));
    const sf::IntRect soundValue(615, 250, 50, 40);
    const sf::Image before = ShotWhen(*window, 10s, audioShown);
    ASSERT_TRUE(audioShown(before));
    ASSERT_TRUE(ClickInkUntil(*window, {570, 250, 40, 40}, "the sound range's \"<\"", [&] {
        return ShotHolds(*window, [&](const sf::Image& shot) {
            return audioShown(shot) && MeanDifference(before, shot, soundValue) > 3.0f;
        });
    }));
    ASSERT_TRUE(ClickInkUntil(*window, {110, 600, 120, 40}, "Apply",
                              [] { return ReadFileBytes("Config.ini").find("sounds=70\n") != std::string::npos; }));
    ShotWhen(*window, 10s, AllLabelsInked);
    ASSERT_TRUE(ClickInkUntil(*window, LabelArea(kMainButtons[6]), "Return", [&] {
        return ShotHolds(*window, [](const sf::Image& shot) { return !AllLabelsInked(shot); });
    }));
    ASSERT_TRUE(PressKeyUntil(
        *window, "F2", [&] { return storey.Ended(); }, 30s));
    const std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << LogText();
    EXPECT_EQ(*status, 0);

    std::string expected = config;
    expected.replace(expected.find("sounds=75\n"), 10, "sounds=70\n");
    EXPECT_EQ(ReadFileBytes("Config.ini"), expected);
}
