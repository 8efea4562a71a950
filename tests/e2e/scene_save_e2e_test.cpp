// A scene over Courtyard saved from the menu and loaded from the menu's Load page by a new run of
// the game: the scene comes back over the level as it showed before the save, and Escape then
// "Return" plays the level's music, not the one an earlier scene played. The level's music and the
// earlier scene's are tones of their own pitch; the second run plays through OpenAL's file output,
// read back after "Return". F2 runs "Theme.script" (a scene that plays its music and ends), F4
// "Scene.script" (a picture and a text over the level, then "quit" once the text is passed). The
// earlier scene gives the level its own music back ("map return"), so the level music goes on.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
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

// The window's picture, with the pointer (which a scene draws) at the same place in every run.
sf::Image SceneShot(const std::string& window, const std::string& path, const std::string& pointer = "1200 700")
{
    WindowAction(window, "mousemove --window " + window + " " + pointer);
    std::this_thread::sleep_for(500ms);
    sf::Image shot;
    if (SaveWindowShot(window, path))
        shot.loadFromFile(path);
    return shot;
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

// In a new run's main menu: "Load", then the load page's Slot 1.
bool LoadSlotOneFromTheMenu(const std::string& window)
{
    ShotWhen(window, 30s, [](const sf::Image& shot) { return InkMiddle(shot, kLoad).has_value(); });
    return ClickInk(window, kLoad, "Load") && ClickInk(window, kSlot1, "the load page's Slot 1");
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
                   "text \"Over the courtyard.\"\nprint bye\nquit\n");
    ASSERT_TRUE(WriteConfigWithBinding("Data", "Theme.script=f2\nScene.script=f4"));
    std::filesystem::create_directory("Saves");

    sf::Image before;
    {
        StoreyProcess storey({"-data", "Data"}, {}, "stderr1.txt", "stdout1.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ShotWhen(*window, 30s, [](const sf::Image& shot) { return InkMiddle(shot, kNewGame).has_value(); });
        ASSERT_TRUE(ClickInk(*window, kNewGame, "New game"));
        ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();
        ASSERT_TRUE(PressKeyUntilOutput(*window, "F2", "stdout1.txt", "theme\n", 30s)) << LogText();
        std::this_thread::sleep_for(1s);  // the scene gives way to the level
        ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", "stdout1.txt", "scene\n", 30s)) << LogText();
        std::this_thread::sleep_for(2s);  // the scene fades in and types its text
        before = SceneShot(*window, "before.bmp");
        ASSERT_EQ(before.getSize(), sf::Vector2u(1280, 720));

        PressKey(*window, "Escape");
        ASSERT_TRUE(ClickInk(*window, kSave, "Save"));
        ASSERT_TRUE(ClickInk(*window, kSlot1, "the save page's Slot 1"));
        for (int i = 0; i < 50 && !std::filesystem::exists("Saves/Slot1.save"); ++i)
            std::this_thread::sleep_for(100ms);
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
    std::this_thread::sleep_for(3s);  // the menu fades out, the level is rebuilt, the scene fades in
    const sf::Image after = SceneShot(*window, "after.bmp");
    ASSERT_EQ(after.getSize(), sf::Vector2u(1280, 720));
    EXPECT_LT(LargestDifference(RegionMeans(before), RegionMeans(after)), 24.0f)
        << "see before.bmp and after.bmp in the test's folder";

    PressKey(*window, "Escape");
    ASSERT_TRUE(ClickInk(*window, kReturn, "Return"));
    const std::size_t returned = WaveDataSize(wave);
    std::this_thread::sleep_for(2s);
    int rate = 0;
    const std::optional<std::vector<float>> played = WaveSamples(wave, returned, rate);
    ASSERT_TRUE(played && rate > 0 && played->size() > static_cast<std::size_t>(rate)) << LogText();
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
                   "text \"Over the courtyard.\"\nprint bye\nquit\n");
    ASSERT_TRUE(WriteConfigWithBinding("Data", "Scene.script=f4"));
    std::filesystem::create_directory("Saves");
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile("Data/HUD/Crosshair.png"));
    // The pointer away from the picture, the text box, the crosshair and the weapon.
    const std::string pointer = "1260 20";

    sf::Image before;
    {
        StoreyProcess storey({"-data", "Data"}, {}, "stderr1.txt", "stdout1.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ShotWhen(*window, 30s, [](const sf::Image& shot) { return InkMiddle(shot, kNewGame).has_value(); });
        ASSERT_TRUE(ClickInk(*window, kNewGame, "New game"));
        ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();
        const auto raised = [](const sf::Image& shot) { return MagentaPixels(shot) > 1000; };
        ASSERT_TRUE(raised(ShotWhen(*window, 10s, raised))) << "the weapon was not raised";
        ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", "stdout1.txt", "scene\n", 30s)) << LogText();
        std::this_thread::sleep_for(2s);  // the text is typed
        before = SceneShot(*window, "before.bmp", pointer);
        ASSERT_EQ(before.getSize(), sf::Vector2u(1280, 720));

        ASSERT_TRUE(PressKeyUntilOutput(*window, "space", "stdout1.txt", "saved\n", 30s)) << LogText();
        const std::string saved = ReadFileBytes("Saves/Slot1.save");
        EXPECT_NE(saved.find("\n1\nvnstate\nScene\n"), std::string::npos) << saved.substr(0, 200);
        std::this_thread::sleep_for(1s);  // the same text typed again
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
    std::this_thread::sleep_for(2s);  // the text is typed
    const sf::Image after = SceneShot(*window, "after.bmp", pointer);
    ASSERT_EQ(after.getSize(), sf::Vector2u(1280, 720));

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
