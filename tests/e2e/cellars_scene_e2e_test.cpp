// The demo's opening scene of Cellars played by the real executable from "-map 1": the vault and
// the text box show; keys type the two lines out and go on until the two key buttons show; a click
// on the red key's button builds the level, whose heads-up display then shows the red key (given
// by the button's procedure while no level was built, kept until the level stood); and a key bound
// in the copy's "Config.ini" stores a persistent variable and quits.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// As demo/tools/make_scenes.py draws them, shown in a 1280 x 720 window.
const sf::Color kBoxRim(200, 180, 140);
const sf::Color kRedKey(230, 60, 60);  // also the heads-up display's first key

// A shot of the whole window: the checks below read fixed places of it.
bool WholeWindow(const sf::Image& shot)
{
    return shot.getSize() == sf::Vector2u(1280, 720);
}

bool BoxShown(const sf::Image& shot)
{
    return WholeWindow(shot) && CountNear(shot, {140, 500, 1000, 3}, kBoxRim, 8) > 2800;
}

// The lit doorway in the middle of the vault.
bool VaultShown(const sf::Image& shot)
{
    if (!WholeWindow(shot))
        return false;
    const sf::Vector3f doorway = MeanColour(shot, {600, 260, 80, 100});
    return doorway.x > 150.0f && doorway.y > 90.0f && doorway.z < doorway.y;
}

// The top rim of the red key's button, resting (three quarters bright) or under the pointer.
bool RedButtonShown(const sf::Image& shot)
{
    const sf::IntRect rim(340, 360, 240, 2);
    return WholeWindow(shot)
           && CountNear(shot, rim, sf::Color(172, 45, 45), 8) + CountNear(shot, rim, kRedKey, 8) > 400;
}

// The red key at the display's first key place, (0.965, 0.01) of the window.
bool RedKeyOnDisplay(const sf::Image& shot)
{
    return WholeWindow(shot) && CountNear(shot, {1230, 4, 40, 36}, kRedKey, 12) > 30;
}

}  // namespace

TEST(StoreyCellarsScene, TheKeyChosenInTheSceneIsHeldInTheLevelItBuilds)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    ASSERT_TRUE(std::filesystem::exists("Data/Scripts/Cellars.script"));
    WriteFileBytes("Data/Scripts/Done.script", "db.scene=done\nquit\n");
    // The game reads "Config.ini" from its working folder, not from the data folder.
    ASSERT_TRUE(WriteConfigWithBinding("Data", "Done.script=f4"));

    StoreyProcess storey({"-data", "Data", "-map", "1"});
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    const auto opening = [](const sf::Image& shot) { return VaultShown(shot) && BoxShown(shot); };
    ASSERT_TRUE(opening(ShotWhen(*window, 30s, opening))) << "no shot of the vault with the text box\n" << LogText();
    EXPECT_FALSE(RedKeyOnDisplay(ShotWhen(*window, 1s, RedKeyOnDisplay)));

    // Each key press completes the typing or goes on to the next line, then to the buttons.
    sf::Image shot;
    for (int press = 0; press < 8 && !RedButtonShown(shot); ++press) {
        PressKey(*window, "space");
        shot = ShotWhen(*window, 2s, RedButtonShown);
    }
    ASSERT_TRUE(RedButtonShown(shot)) << "the key buttons did not show\n" << LogText();

    // The red key's button, clicked again until the level shows the key: a click between two slow
    // frames is never seen (once in the level, a click only swings the weapon).
    EXPECT_TRUE(WindowAction(*window, "mousemove --window " + *window + " 460 392"));
    const LoadScaledDeadline chosen(30s);
    sf::Image level;
    do {
        ClickMouse(*window, 1);
        level = ShotWhen(*window, 3s, RedKeyOnDisplay);
    } while (!RedKeyOnDisplay(level) && !chosen.Passed());
    EXPECT_TRUE(RedKeyOnDisplay(level)) << "the level did not show the red key\n" << LogText();

    EXPECT_TRUE(PressKeyUntilOutput(*window, "F4", "Saves/db.txt", "db.scene done", 30s)) << LogText();
    EXPECT_EQ(storey.WaitForExit(30s), std::optional<int>(0)) << LogText();
    EXPECT_TRUE(NoGlErrorsLogged());
}
