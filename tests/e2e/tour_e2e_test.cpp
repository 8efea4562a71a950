// The demo played from its main menu as a newcomer plays it, with the keyboard and the mouse only.
// After the credits, "New game" enters Courtyard behind its title card. The start faces north, so
// walking right (strafing east) picks up the key on the way, the use key opens the key door, and
// walking on reaches the stairs at the row's east end, whose trigger starts the scene that leads
// down to Cellars. Cellars' opening scene types its text, a key advances it, and of the two keys
// it offers the one clicked is given before the level starts. There F5 quick-saves and a key bound
// in "Config.ini" runs a script that quits. A second run loads the quick save from the menu's load
// page: the level looks as it did when it was saved and the heads-up display shows the same
// numbers. Neither run logs a script error, a refused path or a failed GL call. The levels' loop
// scripts print where the player is and the game time (level_walker.h): each walk goes on until the
// player has stood still for a while of game time, and each key is held until the game shows it.
//
// The test plays a copy of the demo without enemies: they would walk into the way, and move and
// hurt the player between the shot before the save and the save itself.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "demo_menu_places.h"
#include "game_time.h"
#include "level_walker.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;

// Cellars' opening scene (demo/tools/make_scenes.py): the green key's button, 240 x 64 at (700, 360),
// its rim the green metal at the resting frame's tint (the vault behind holds no green).
const sf::IntRect kGreenKeyButton{700, 360, 240, 64};
const sf::Color kGreenRim{45, 150, 45};

// The heads-up display's bottom band: health, armour, magazine, ammunition ("HUD.dat").
const sf::IntRect kHudBand{0, 624, 1280, 96};

// The keys in the top right corner ("HUD.dat": x 0.965, y 0.01, 0.06 and 0.11): per key, how many
// pixels show its bright red. Counted, not compared pixel by pixel: the lit wall behind them
// differs a little from run to run.
std::array<int, 3> KeysShown(const sf::Image& shot)
{
    std::array<int, 3> shown{};
    for (int key = 0; key < 3; ++key)
        for (int y = 4 + 36 * key; y < 34 + 36 * key; ++y)
            for (int x = 1230; x < 1280; ++x) {
                const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                shown[static_cast<std::size_t>(key)] += c.r > 150 && c.g < 110 && c.b < 110;
            }
    return shown;
}

// Copies the demo without enemies in either level; the game's "Config.ini" binds F2 to a script
// that quits.
bool MakeTourData(const std::filesystem::path& data)
{
    if (!DemoCopyWithout(data, {kEnemyObject}))
        return false;
    MapWords cellars(data / "Maps" / "Cellars.map");
    if (!cellars.Whole() || cellars.ClearObjects(kEnemyObject) == 0 || !cellars.Save())
        return false;
    if (!PrintPlaceInLoop(data, "Courtyard") || !PrintPlaceInLoop(data, "Cellars"))
        return false;
    WriteFileBytes(data / "Scripts" / "Quit.script", "quit\n");
    std::string config = ReadFileBytes(data / "Config.ini");
    const std::string bound = "Night.script=f10\n";
    const std::size_t at = config.find(bound);
    if (at == std::string::npos)
        return false;
    config.insert(at + bound.size(), "Quit.script=f2\n");
    WriteFileBytes("Config.ini", config);
    return true;
}

// The level with its crosshair whole at the centre, once the weapon is in the hand: the first
// frames still raise the weapon and fade the level in, for two seconds of game time.
sf::Image LevelWhenShown(const std::string& window, const std::string& data, const std::string& output)
{
    sf::Image crosshair;
    EXPECT_TRUE(crosshair.loadFromFile(data + "/HUD/Crosshair.png"));
    ShotWhen(window, 20s, [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); });
    GameTime time(output);
    const bool twoSeconds = time.Wait(2000ms);
    const std::string printed = ReadFileBytes(output);
    EXPECT_TRUE(twoSeconds) << "the level's frames stopped in " << output << " after " << time.Now().frames
                            << " frames and " << time.Now().total << " ms of game time, ending: "
                            << printed.substr(printed.size() - std::min<std::size_t>(printed.size(), 600));
    sf::Image settled;
    EXPECT_TRUE(SaveWindowShot(window, "settled.bmp") && settled.loadFromFile("settled.bmp"));
    return settled;
}

::testing::AssertionResult CleanLog(const std::string& log)
{
    for (const char* bad : {"[Script Error]", "Refused", "An internal OpenGL call failed"})
        if (log.find(bad) != std::string::npos)
            return ::testing::AssertionFailure() << "\"" << bad << "\" in:\n" << log;
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(StoreyTour, FromTheMenuThroughCourtyardAndCellarsSceneToAQuickSaveThatTheLoadPageRestores)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(MakeTourData(data));

    sf::Image saved;
    {
        StoreyProcess storey({"-data", data.string()}, {}, "stderr.txt", "stdout.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        // The credits first, then the main page.
        ASSERT_TRUE(ClickLabelUntilGone(*window, kNewGame, "New game", 40s));
        ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();
        LevelWalker walker(*window, "stdout.txt");
        ASSERT_TRUE(walker.WaitForLevel("Courtyard", 30s)) << ReadFileBytes("stdout.txt");

        // East along the start's row: the key, then the key door in the way.
        walker.HoldUntil(
            "d", [] { return false; }, 60s);
        ASSERT_TRUE(walker.Place()->key1) << "no key on the way: " << ReadFileBytes("stdout.txt");
        // The use key, held until the door lets the player on east (it is taken once); on through
        // the door to the stairs down, whose scene takes the player to Cellars: the level's view
        // goes.
        ASSERT_TRUE(WindowAction(*window, "keydown d"));
        const bool through = HoldKeyUntil(
            *window, "e", [&] { return walker.Place("Courtyard")->column >= 9.0f; }, 60s);
        EXPECT_TRUE(WindowAction(*window, "keyup d"));
        ASSERT_TRUE(through) << "the key door did not let the player through: " << ReadFileBytes("stdout.txt");
        sf::Image crosshair;
        ASSERT_TRUE(crosshair.loadFromFile(data.string() + "/HUD/Crosshair.png"));
        walker.HoldUntil(
            "d",
            [&] {
                return walker.Place("Courtyard")->column >= 18.0f
                       || !ShotHolds(*window, [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); });
            },
            60s);

        // Cellars' opening scene, made by demo/tools/make_scenes.py: keys type out and advance its
        // text until the two keys are offered; the green one is taken.
        {
            // No picture yet (or a cut one) offers nothing: the count reads inside the window only.
            const auto offered = [](const sf::Image& shot) {
                // With the red key's rim beside it: Courtyard's own view near the stairs showed
                // green enough in the green key's place (its loop printed on after it was seen).
                const sf::IntRect redKeyTop{340, 360, 240, 2};
                return shot.getSize() == sf::Vector2u(1280, 720)
                       && CountNear(shot, kGreenKeyButton, kGreenRim, 60) > 200
                       && CountNear(shot, redKeyTop, sf::Color(172, 45, 45), 8)
                                  + CountNear(shot, redKeyTop, sf::Color(230, 60, 60), 8)
                              > 400;
            };
            sf::Image scene;
            for (int i = 0; i < 8 && !offered(scene); ++i) {
                PressKey(*window, "space");
                scene = ShotWhen(*window, 3s, offered);
            }
            ASSERT_TRUE(offered(scene)) << LogText();
            ASSERT_TRUE(WindowAction(*window, "mousemove --window " + *window + " 820 392"));
            std::this_thread::sleep_for(300ms);
            // Again until the level runs (its loop script prints its frames): a click between two
            // slow frames is not seen, and a slow frame of the scene can show no keys for a moment.
            GameTime time("stdout.txt");
            const std::size_t framesBefore = time.Now().frames;
            const auto levelRuns = [&] { return time.Now().frames > framesBefore + 1; };
            const LoadScaledDeadline deadline(30s);
            while (!levelRuns() && !deadline.Passed()) {
                if (offered(scene))
                    ClickMouse(*window, 1);
                const LoadScaledDeadline frames(3s);
                while (!levelRuns() && !frames.Passed())
                    std::this_thread::sleep_for(100ms);
                if (!levelRuns())
                    scene = ShotWhen(*window, 3s, offered);
            }
            ASSERT_TRUE(levelRuns()) << "the green key's click did not start the level: " << LogText();
        }

        ASSERT_EQ(LevelWhenShown(*window, data.string(), "stdout.txt").getSize(), sf::Vector2u(1280, 720)) << LogText();
        // West from the start (which faces west) onto Cellars' own key: the save finds the player
        // away from the start, with one more key, standing still.
        ASSERT_TRUE(walker.WaitForLevel("Cellars", 30s)) << ReadFileBytes("stdout.txt");
        walker.HoldUntil(
            "w", [] { return false; }, 60s);
        ASSERT_TRUE(walker.Settle());
        ASSERT_TRUE(SaveWindowShot(*window, "saved.bmp") && saved.loadFromFile("saved.bmp"));
        // The game polls the keyboard once a frame: a press shorter than a slow frame goes unseen,
        // and is pressed again. The player stands still, so a second save holds the same.
        ASSERT_TRUE(PressKeyUntil(
            *window, "F5", []() { return std::filesystem::exists("Saves/SlotQuick.save"); }, 30s))
            << LogText();
        EXPECT_TRUE(PressKeyUntil(
            *window, "F2", [&]() { return storey.Ended(); }, 30s))
            << LogText();
        EXPECT_EQ(storey.WaitForExit(30s), std::optional<int>(0)) << LogText();
        EXPECT_TRUE(CleanLog(LogText()));
    }

    StoreyProcess storey({"-data", data.string()}, {}, "stderr.txt", "restored.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    // Load again until the load page shows (its Slot 1 where no main page label reaches, and its
    // Quick), then Quick until the menu fades.
    const auto loadPage = [](const sf::Image& shot) {
        return InkMiddle(shot, kSlot1Alone).has_value() && LabelInkShown(shot, kLoadQuick);
    };
    ASSERT_TRUE(ClickInkUntil(
        *window, kLoad, "Load", [&] { return ShotHolds(*window, loadPage); }, 40s));
    ASSERT_TRUE(ClickLabelUntilGone(*window, kLoadQuick, "the load page's Quick"));
    const sf::Image restored = LevelWhenShown(*window, data.string(), "restored.txt");
    ASSERT_EQ(restored.getSize(), sf::Vector2u(1280, 720)) << LogText();
    EXPECT_LT(LargestDifference(RegionMeans(saved), RegionMeans(restored)), 12.0f);
    EXPECT_LT(MeanDifference(saved, restored, kHudBand), 3.0f);
    const std::array<int, 3> keysSaved = KeysShown(saved), keysRestored = KeysShown(restored);
    EXPECT_GT(keysSaved[0] + keysSaved[1] + keysSaved[2], 0) << "no key in the heads-up display";
    EXPECT_EQ(keysSaved, keysRestored);
    EXPECT_TRUE(PressKeyUntil(
        *window, "F2", [&]() { return storey.Ended(); }, 30s))
        << LogText();
    EXPECT_EQ(storey.WaitForExit(30s), std::optional<int>(0)) << LogText();
    EXPECT_TRUE(CleanLog(LogText()));
}
