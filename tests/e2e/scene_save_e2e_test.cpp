// A scene over Courtyard saved from the menu and loaded from the menu's Load page by a new run of
// the game: the scene comes back over the level as it showed before the save, and Escape then
// "Return" plays the level's music, not the one an earlier scene played. The level's music and the
// earlier scene's are tones of their own pitch; the second run plays through OpenAL's file output,
// read back after "Return". F2 runs "Theme.script" (a scene that plays its music and ends), F4
// "Scene.script" (a picture and a text over the level, then "quit" once the text is passed). The
// earlier scene gives the level its own music back ("map return"), so the level music goes on.
// The scenes show their last text once more for each menu click that brings them back: a click
// whose button a busy machine lets up only after the menu has faded out and the input's block has
// run out counts as a press in the scene, and would end the game before it is checked; it goes on
// to the same text.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "demo_menu_places.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"
#include "support/test_sounds.h"
#include "wave_output.h"

using namespace std::chrono_literals;

namespace {

constexpr float kLevelPitch = 220.0f;
constexpr float kThemePitch = 880.0f;

void WriteTone(const std::string& path, float pitch, float amplitude)
{
    ASSERT_TRUE(WriteTestSound(path, TestSoundFormat::OggVorbis, {1, 22050, 22050 * 30, pitch, amplitude}));
}

// The window's picture once it shows the scene's text whole (typed and faded in) and the test
// holds, with the pointer (which a scene draws) at the same place in every run; saved to `path`
// for a person to compare. The pointer is moved again after each shot that does not hold: a move
// during the input's block after a load is undone, and it goes a pixel aside first, as a move to
// where it already is sends the game nothing.
sf::Image SceneShot(
    const std::string& window, const std::string& path, const WholeSceneText& text, sf::Vector2i pointer = {1200, 700},
    const std::function<bool(const sf::Image&)>& test = [](const sf::Image&) { return true; })
{
    const std::string to = "mousemove --window " + window + " ";
    const std::string move = to + std::to_string(pointer.x - 1) + " " + std::to_string(pointer.y) + " " + to
                             + std::to_string(pointer.x) + " " + std::to_string(pointer.y);
    const auto shown = [&](const sf::Image& shot) { return text.ShownIn(shot) && test(shot); };
    WindowAction(window, move);
    sf::Image shot = ShotWhen(window, 30s, [&](const sf::Image& each) {
        if (shown(each))
            return true;
        WindowAction(window, move);
        return false;
    });
    if (!shown(shot) || !shot.saveToFile(path))
        return {};
    return shot;
}

// A slot page shows: its Slot 1 (left of where the main page's labels start) and its Quick.
bool SlotPageShown(const sf::Image& shot)
{
    return InkMiddle(shot, kSlot1Alone).has_value() && LabelInkShown(shot, kLoadQuick);
}

// The "data" line of the save's scene block, split at its blanks.
std::vector<std::string> SceneDataWords(const std::string& save)
{
    const std::size_t start = save.find("\ndata ");
    std::vector<std::string> words;
    if (start == std::string::npos)
        return words;
    const std::string line = save.substr(start + 1, save.find('\n', start + 1) - start - 1);
    for (std::size_t at = 0, end; at <= line.size(); at = end + 1) {
        end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
    }
    return words;
}

// Magenta under any of the level's lights (red and blue well above green) in every other pixel of
// the weapon's picture above the text box: 512 x 384 from (704, 336), the Hatchet painted whole.
int MagentaPixels(const sf::Image& shot)
{
    const sf::IntRect area(720, 350, 480, 140);
    int count = 0;
    for (int y = area.top; y < area.top + area.height; y += 2)
        for (int x = area.left; x < area.left + area.width; x += 2) {
            const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            count += c.r > c.g + 80 && c.b > c.g + 80;
        }
    return count;
}

// In a new run's main menu: "Load", then the load page's Slot 1, each clicked again until the game
// shows it took it: the load page shown, then gone as the menu fades out. Slot 1 is let up at once:
// the scene the load brings back would take a button still down as the player going on.
::testing::AssertionResult LoadSlotOneFromTheMenu(const std::string& window)
{
    ShotWhen(window, 30s, [](const sf::Image& shot) { return InkMiddle(shot, kLoad).has_value(); });
    if (::testing::AssertionResult load =
            ClickInkUntil(window, kLoad, "Load", [&] { return ShotHolds(window, SlotPageShown); });
        !load)
        return load;
    return ClickInkUntil(
        window, kSlot1, "the load page's Slot 1",
        [&] { return ShotHolds(window, [](const sf::Image& s) { return s.getSize().x > 0 && !SlotPageShown(s); }); },
        30s, ClickHold::Brief);
}

}  // namespace

TEST(StoreySceneSave, ASceneOverTheLevelLoadedInANewRunShowsTheSameAndReturnPlaysTheLevelsMusic)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    WriteTone("Data/Music/Courtyard.ogg", kLevelPitch, 0.5f);
    WriteTone("Data/Music/Theme.ogg", kThemePitch, 0.5f);
    WriteTone("Data/Music/Menu.ogg", kLevelPitch, 0.0f);  // silent: the menu's music does not count
    WriteFileBytes("Data/Scripts/Theme.script", "play music Music/Theme.ogg\nprint theme\nmap return\n");
    WriteFileBytes("Data/Scripts/Scene.script",
                   "print scene\nimage Key Scenes/RedKey.png\nshow Key 100 100\n"
                   "text \"Over the courtyard.\"\ntext \"Over the courtyard.\"\ntext \"Over the courtyard.\"\n"
                   "print bye\nquit\n");
    ASSERT_TRUE(WriteConfigWithBinding("Data", "Theme.script=f2\nScene.script=f4"));
    std::filesystem::create_directory("Saves");
    // Without a text box the text stands at the window's top left.
    const WholeSceneText text("Data", "Over the courtyard.", {12.0f, 12.0f});
    ASSERT_TRUE(text.Loaded());

    sf::Image before;
    {
        StoreyProcess storey({"-data", "Data"}, {}, "stderr1.txt", "stdout1.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ShotWhen(*window, 30s, [](const sf::Image& shot) { return InkMiddle(shot, kNewGame).has_value(); });
        ASSERT_TRUE(ClickInkUntil(*window, kNewGame, "New game", [&] {
            return ShotHolds(*window,
                             [](const sf::Image& s) { return s.getSize().x > 0 && !LabelInkShown(s, kNewGame); });
        }));
        ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();
        // A press of F4 while the earlier scene still gives way goes to that scene: F4 again.
        ASSERT_TRUE(PressKeyUntilOutput(*window, "F2", "stdout1.txt", "theme\n", 30s)) << LogText();
        ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", "stdout1.txt", "scene\n", 30s)) << LogText();
        before = SceneShot(*window, "before.bmp", text);
        ASSERT_EQ(before.getSize(), sf::Vector2u(1280, 720)) << "the scene's text did not show whole";

        // Save and Slot 1 clicked again until the page and then the file show they were taken; Slot
        // 1 let up at once, for the scene the save returns to.
        ASSERT_TRUE(EscapeHeldUntilMenuShows(*window, kSave));
        ASSERT_TRUE(ClickInkUntil(*window, kSave, "Save", [&] { return ShotHolds(*window, SlotPageShown); }));
        ASSERT_TRUE(ClickInkUntil(
            *window, kSlot1, "the save page's Slot 1", [] { return std::filesystem::exists("Saves/Slot1.save"); }, 30s,
            ClickHold::Brief))
            << LogText();
        const std::vector<std::string> data = SceneDataWords(ReadFileBytes("Saves/Slot1.save"));
        ASSERT_GE(data.size(), 4u) << ReadFileBytes("Saves/Slot1.save");
        EXPECT_EQ(data[3], "none") << "the scene's music, ended with the earlier scene";

        EXPECT_TRUE(PressKeyUntilOutput(*window, "space", "stdout1.txt", "bye\n", 30s)) << LogText();
        EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr1.txt");
    }
    // The level around the scene's picture shows: not a black frame.
    EXPECT_GT(LuminanceSpread(before, {0, 0, 1280, 720}).first, 20.0f);

    const std::string wave = std::filesystem::absolute("played.wav").string();
    StoreyProcess storey({"-data", "Data"}, WaveOutputEnvironment(wave), "stderr2.txt", "stdout2.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_TRUE(LoadSlotOneFromTheMenu(*window)) << LogText();
    // The menu fades out, the level is rebuilt, the scene fades in with its text.
    const sf::Image after = SceneShot(*window, "after.bmp", text);
    ASSERT_EQ(after.getSize(), sf::Vector2u(1280, 720)) << "the scene's text did not show whole";
    EXPECT_LT(LargestDifference(RegionMeans(before), RegionMeans(after)), 24.0f)
        << "see before.bmp and after.bmp in the test's folder";

    ASSERT_TRUE(MenuOpenedAndReturned(*window, kReturn));
    // What the game plays from then on, once more than a second of it has been written.
    const std::size_t returned = WaveDataSize(wave);
    int rate = 0;
    std::optional<std::vector<float>> played;
    const LoadScaledDeadline heard(30s);
    do {
        std::this_thread::sleep_for(100ms);
        played = WaveSamples(wave, returned, rate);
    } while (!(played && rate > 0 && played->size() > static_cast<std::size_t>(rate)) && !heard.Passed());
    ASSERT_TRUE(played && rate > 0 && played->size() > static_cast<std::size_t>(rate))
        << "the game's output (\"bye\" when it quit):\n"
        << ReadFileBytes("stdout2.txt") << LogText();
    const double level = PitchPower(*played, rate, kLevelPitch);
    const double theme = PitchPower(*played, rate, kThemePitch);
    EXPECT_GT(level, 10.0 * theme) << "the level's tone " << level << ", the earlier scene's " << theme;

    EXPECT_TRUE(PressKeyUntilOutput(*window, "space", "stdout2.txt", "bye\n", 30s)) << LogText();
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr2.txt");
    EXPECT_TRUE(NoGlErrorsLogged());
}

// A key's scene saves the game itself ("game save slot 1") with the menu never opened, and a new run
// loads it from the menu's Load page: the scene's picture and text box show over the level, and
// behind them the Hatchet in hand (its pictures painted magenta) and the crosshair, as before the save.
TEST(StoreySceneSave, AScenesOwnSaveComesBackOverTheLevelWithTheWeaponAndCrosshair)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    std::vector<std::string> hatchet;
    for (int frame = 0; frame < 8; ++frame)
        hatchet.push_back("Data/Sprites/Weapons/Hatchet" + std::to_string(frame) + ".png");
    ASSERT_TRUE(PaintPictures(hatchet, sf::Color(255, 0, 255)));
    WriteFileBytes("Data/Scripts/Scene.script",
                   "print scene\nimage Key Scenes/RedKey.png\nshow Key 100 100\nvn 1\n"
                   "text \"Over the courtyard.\"\ngame save slot 1\nprint saved\n"
                   "text \"Over the courtyard.\"\ntext \"Over the courtyard.\"\nprint bye\nquit\n");
    ASSERT_TRUE(WriteConfigWithBinding("Data", "Scene.script=f4"));
    std::filesystem::create_directory("Saves");
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile("Data/HUD/Crosshair.png"));
    // The pointer away from the picture, the text box, the crosshair and the weapon.
    const sf::Vector2i pointer(1260, 20);
    // In the text box (1000 x 200, its bottom 20 pixels above the window's), 20 pixels in.
    const WholeSceneText text("Data", "Over the courtyard.", {162.0f, 522.0f});
    ASSERT_TRUE(text.Loaded());
    const auto crosshairShown = [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); };

    sf::Image before;
    {
        StoreyProcess storey({"-data", "Data"}, {}, "stderr1.txt", "stdout1.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ShotWhen(*window, 30s, [](const sf::Image& shot) { return InkMiddle(shot, kNewGame).has_value(); });
        ASSERT_TRUE(ClickInkUntil(*window, kNewGame, "New game", [&] {
            return ShotHolds(*window,
                             [](const sf::Image& s) { return s.getSize().x > 0 && !LabelInkShown(s, kNewGame); });
        }));
        ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();
        const auto raised = [](const sf::Image& shot) { return MagentaPixels(shot) > 1000; };
        ASSERT_TRUE(raised(ShotWhen(*window, 10s, raised))) << "the weapon was not raised";
        ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", "stdout1.txt", "scene\n", 30s)) << LogText();
        // The pointer drawn off the crosshair once the game has taken its move.
        before = SceneShot(*window, "before.bmp", text, pointer, crosshairShown);
        ASSERT_EQ(before.getSize(), sf::Vector2u(1280, 720))
            << "the scene's text or the crosshair did not show whole: see shot.bmp in the test's folder";

        ASSERT_TRUE(PressKeyUntilOutput(*window, "space", "stdout1.txt", "saved\n", 30s)) << LogText();
        const std::string saved = ReadFileBytes("Saves/Slot1.save");
        EXPECT_NE(saved.find("\n1\nvnstate\nScene\n"), std::string::npos) << saved.substr(0, 200);
        // The first press shows the text whole, the next goes on.
        EXPECT_TRUE(PressKeyUntilOutput(*window, "space", "stdout1.txt", "bye\n", 30s)) << LogText();
        EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr1.txt");
    }
    ASSERT_TRUE(CrosshairWhole(before, crosshair)) << "see before.bmp in the test's folder";
    const int weaponBefore = MagentaPixels(before);
    ASSERT_GT(weaponBefore, 1000) << "see before.bmp in the test's folder";

    StoreyProcess storey({"-data", "Data"}, {}, "stderr2.txt", "stdout2.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_TRUE(LoadSlotOneFromTheMenu(*window)) << LogText();
    // The loaded scene runs on from its save: the same text again.
    ASSERT_TRUE(WaitForOutput("stdout2.txt", "saved\n", 30s)) << LogText();
    const sf::Image after = SceneShot(*window, "after.bmp", text, pointer, crosshairShown);
    ASSERT_EQ(after.getSize(), sf::Vector2u(1280, 720))
        << "the scene's text or the crosshair did not show whole: see shot.bmp in the test's folder";

    const struct {
        const char* what;
        sf::IntRect area;
    } parts[] = {
        {"the scene's picture", {100, 100, 720, 64}},
        {"the text box", {140, 500, 1000, 200}},
    };
    for (const auto& part : parts)
        EXPECT_LT(MeanDifference(before, after, part.area), 12.0f)
            << part.what << ": see before.bmp and after.bmp in the test's folder";
    EXPECT_GT(MagentaPixels(after), weaponBefore * 9 / 10) << "the weapon: see after.bmp in the test's folder";
    EXPECT_TRUE(CrosshairWhole(after, crosshair)) << "see after.bmp in the test's folder";

    EXPECT_TRUE(PressKeyUntilOutput(*window, "space", "stdout2.txt", "bye\n", 30s)) << LogText();
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr2.txt");
    EXPECT_TRUE(NoGlErrorsLogged());
}

// A key's scene given a script's 0/0 for its picture's place, its move, a label and a click area,
// then saving the game itself: each of those lines is refused with one line in the log, nothing
// that is not a number reaches the file, and a new run loads it from the menu and goes on after the
// save line.
TEST(StoreySceneSave, AScenesOwnSaveAfterNumbersThatAreNotFiniteLoadsInANewRunAndGoesOn)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    WriteFileBytes("Data/Scripts/Scene.script",
                   "procedure Look\nend\nprint scene\nglobal.n=0\nglobal.n/=0\nimage Key Scenes/RedKey.png\n"
                   "show Key $global.n 100\nshow Key 100 100\nmove Key 300 $global.n\n"
                   "label Note $global.n 40 \"A note\"\ncarea Spot 10 $global.n 50 50 Look\ngame save slot 1\n"
                   "print saved\ntext \"After the save.\"\nprint bye\nquit\n");
    ASSERT_TRUE(WriteConfigWithBinding("Data", "Scene.script=f4"));
    std::filesystem::create_directory("Saves");
    {
        StoreyProcess storey({"-data", "Data", "-map", "0"}, {}, "stderr1.txt", "stdout1.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();
        ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", "stdout1.txt", "saved\n", 30s)) << LogText();
        const std::string log = LogText();
        for (const char* command : {"show", "move", "label", "carea"})
            EXPECT_NE(log.find(std::string("Invalid number specified with '") + command + "' command"),
                      std::string::npos)
                << command << "\n"
                << log;
        const std::string saved = ReadFileBytes("Saves/Slot1.save");
        EXPECT_NE(saved.find("\n1\nvnstate\nScene\n"), std::string::npos) << saved.substr(0, 200);
        // The variable keeps its text "-nan"; no object or component of the scene holds it.
        for (std::size_t at = saved.find("\nobject "); at != std::string::npos; at = saved.find('\n', at + 1))
            if (saved.compare(at + 1, 7, "object ") == 0 || saved.compare(at + 1, 11, "controller ") == 0)
                EXPECT_EQ(saved.substr(at + 1, saved.find('\n', at + 1) - at - 1).find("nan"), std::string::npos)
                    << saved;
        EXPECT_EQ(log.find("no finite number"), std::string::npos) << log;
        EXPECT_TRUE(PressKeyUntilOutput(*window, "space", "stdout1.txt", "bye\n", 30s)) << LogText();
        EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr1.txt");
    }

    StoreyProcess storey({"-data", "Data"}, {}, "stderr2.txt", "stdout2.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_TRUE(LoadSlotOneFromTheMenu(*window)) << LogText();
    ASSERT_TRUE(WaitForOutput("stdout2.txt", "saved\n", 30s)) << LogText();
    EXPECT_TRUE(PressKeyUntilOutput(*window, "space", "stdout2.txt", "bye\n", 30s)) << LogText();
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr2.txt");
    EXPECT_EQ(LogText().find("Failed to load game"), std::string::npos) << LogText();
    EXPECT_TRUE(NoGlErrorsLogged());
}
