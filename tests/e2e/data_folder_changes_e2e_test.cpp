// Saved games against a data folder that changed after the save, in the real game. A game saved
// under "-data DataA" and loaded after the folder was renamed to "DataB" plays the level's music
// (a quick save) and shows the scene's picture and plays its music (a scene saved from the menu);
// the level's music and the scene's are tones of their own pitch, heard through OpenAL's file
// output. A slot whose map file was emptied is refused from the Load page with one log line, and
// the level the player left goes on where he stood.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "map_words.h"
#include "demo_menu_places.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"
#include "support/test_sounds.h"
#include "wave_output.h"

using namespace std::chrono_literals;

namespace {

constexpr float kLevelPitch = 220.0f;
constexpr float kScenePitch = 880.0f;
const sf::Color kProbe(230, 30, 200);                // the scene's picture, painted in one colour
const sf::IntRect kProbeInside{120, 120, 160, 160};  // inside its 200 x 200 pixels at (100, 100)

void WriteTone(const std::string& path, float pitch, float amplitude)
{
    ASSERT_TRUE(WriteTestSound(path, TestSoundFormat::OggVorbis, {1, 22050, 22050 * 30, pitch, amplitude}));
}

// The demo in `folder` with "Config.ini" in the working folder binding F2 to a script that quits,
// F3 to one that prints the player's place and F4 to `Scene.script`.
void CopyDemo(const std::string& folder)
{
    EXPECT_TRUE(DemoCopyWithHarmlessEnemies(folder));
    WriteFileBytes(folder + "/Scripts/Done.script", "quit\n");
    WriteFileBytes(folder + "/Scripts/Probe.script", "player check position px pz py\nprint \"at $px $pz $py\"\n");
    std::string config = ReadFileBytes(folder + "/Config.ini");
    const std::string bound = "Night.script=f10\n";
    ASSERT_NE(config.find(bound), std::string::npos);
    config.replace(config.find(bound), bound.size(), bound + "Done.script=f2\nProbe.script=f3\nScene.script=f4\n");
    const std::string flyover = "Flyover.script=f3\n";
    config.erase(config.find(flyover), flyover.size());
    WriteFileBytes("Config.ini", config);
    std::filesystem::create_directory("Saves");
}

// The game started in Courtyard, past its title card: its window.
std::optional<std::string> InCourtyard(const StoreyProcess& storey, const std::string& folder)
{
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    if (window && PassTitleIntoLevel(*window, folder).getSize() != sf::Vector2u(1280, 720))
        return std::nullopt;
    return window;
}

// Escape until the level's view gives way (its crosshair gone under the menu fading in).
bool OpenMenu(const std::string& window, const std::string& folder)
{
    sf::Image crosshair;
    if (!crosshair.loadFromFile(folder + "/HUD/Crosshair.png"))
        return false;
    return PressKeyUntil(
        window, "Escape",
        [&] { return ShotHolds(window, [&](const sf::Image& s) { return !CrosshairWhole(s, crosshair); }); }, 30s);
}

// The level's view shown again (its crosshair whole).
bool LevelShown(const std::string& window, const std::string& folder)
{
    sf::Image crosshair;
    if (!crosshair.loadFromFile(folder + "/HUD/Crosshair.png"))
        return false;
    const auto shown = [&](const sf::Image& s) { return CrosshairWhole(s, crosshair); };
    return shown(ShotWhen(window, 60s, shown));
}

// Whether a new shot shows no ink in the area: the page with that label gone or fading.
std::function<bool()> Gone(const std::string& window, const sf::IntRect& area)
{
    return [&window, area] { return ShotHolds(window, [&](const sf::Image& s) { return !InkMiddle(s, area); }); };
}

// A slot page (the save or the load page) in the shot: its Slot 1 (left of where the main page's
// labels start) and its Quick, not the stars of the level's sky there.
bool SlotPageIn(const sf::Image& shot)
{
    return InkMiddle(shot, kSlot1Alone).has_value() && LabelInkShown(shot, kLoadQuick);
}

// A slot page shown.
std::function<bool()> SlotPageShown(const std::string& window)
{
    return [&window] { return ShotHolds(window, SlotPageIn); };
}

struct Tones {
    double level = 0.0;
    double scene = 0.0;
};

// The power of the level's and the scene's tone in what the game plays from now on for a second
// or more; nothing when less came.
std::optional<Tones> TonesPlayed(const std::string& wave)
{
    const std::size_t from = WaveDataSize(wave);
    int rate = 0;
    std::optional<std::vector<float>> played;
    const LoadScaledDeadline deadline(10s);
    const auto enough = [&] { return played && rate > 0 && played->size() > static_cast<std::size_t>(rate); };
    do {
        std::this_thread::sleep_for(500ms);
        played = WaveSamples(wave, from, rate);
    } while (!enough() && !deadline.Passed());
    if (!enough())
        return std::nullopt;
    return Tones{PitchPower(*played, rate, kLevelPitch), PitchPower(*played, rate, kScenePitch)};
}

// The menu's Load page from its main page. A click while the menu still fades in at start-up can go
// unseen: Load is clicked again until the page shows.
bool OpenLoadPage(const std::string& window)
{
    const auto loadPage = [](const sf::Image& shot) { return InkMiddle(shot, kSlot1Alone).has_value(); };
    return ClickInkUntil(window, kLoad, "Load", [&] { return ShotHolds(window, loadPage); });
}

// Far above the power of silence (below 10) and far below that of a tone at half the full scale
// played for a second (about 1e8).
constexpr double kHeard = 1e4;

std::size_t LinesOf(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST(StoreyDataFolderChanges, AQuickSaveMadeBeforeTheFolderWasRenamedPlaysTheLevelsMusic)
{
    ScopedWorkDir dir;
    CopyDemo("DataA");
    WriteTone("DataA/Music/Courtyard.ogg", kLevelPitch, 0.5f);
    WriteTone("DataA/Music/Menu.ogg", kLevelPitch, 0.0f);  // silent: the menu's music does not count
    {
        StoreyProcess storey({"-data", "DataA", "-map", "0"}, {}, "stderr1.txt", "stdout1.txt");
        const std::optional<std::string> window = InCourtyard(storey, "DataA");
        ASSERT_TRUE(window) << LogText();
        ASSERT_TRUE(PressKeyUntil(
            *window, "F5", [] { return std::filesystem::exists("Saves/SlotQuick.save"); }, 30s))
            << LogText();
        storey.Signal(SIGTERM);
        storey.WaitForExit(20s);
    }
    std::filesystem::rename("DataA", "DataB");

    const std::string wave = std::filesystem::absolute("played.wav").string();
    StoreyProcess storey({"-data", "DataB", "-map", "0"}, WaveOutputEnvironment(wave), "stderr2.txt", "stdout2.txt");
    const std::optional<std::string> window = InCourtyard(storey, "DataB");
    ASSERT_TRUE(window) << LogText();
    // Each key and click again until the game shows it took it; then the menu fades out and the
    // level is rebuilt.
    ASSERT_TRUE(OpenMenu(*window, "DataB"));
    ASSERT_TRUE(ClickInkUntil(*window, kLoad, "Load", SlotPageShown(*window)));
    ASSERT_TRUE(ClickInkUntil(*window, kLoadQuick, "the load page's Quick", Gone(*window, kLoadQuick)));
    ASSERT_TRUE(LevelShown(*window, "DataB"));
    const std::optional<Tones> tones = TonesPlayed(wave);
    ASSERT_TRUE(tones);
    EXPECT_GT(tones->level, kHeard) << "the level's music";

    EXPECT_EQ(LogText().find("Refused"), std::string::npos) << LogText();
    EXPECT_TRUE(PressKeyUntil(
        *window, "F2", [&] { return storey.Ended(); }, 30s))
        << LogText();
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr2.txt");
    EXPECT_TRUE(NoGlErrorsLogged());
}

TEST(StoreyDataFolderChanges, ASceneSavedBeforeTheFolderWasRenamedShowsItsPictureAndPlaysItsMusic)
{
    ScopedWorkDir dir;
    CopyDemo("DataA");
    WriteTone("DataA/Music/Courtyard.ogg", kLevelPitch, 0.5f);
    WriteTone("DataA/Music/Scene.ogg", kScenePitch, 0.5f);
    WriteTone("DataA/Music/Menu.ogg", kLevelPitch, 0.0f);
    sf::Image probe;
    probe.create(200, 200, kProbe);
    ASSERT_TRUE(probe.saveToFile("DataA/Scenes/Probe.png"));
    // The text once more for each menu click that brings the scene back: a busy machine may let a
    // click's button up only after the menu's fade and the input's block, and the scene takes it
    // as a press that goes on; on to the same text, not to the end and "quit" before its music.
    WriteFileBytes("DataA/Scripts/Scene.script",
                   "play music Music/Scene.ogg\nimage Probe Scenes/Probe.png\n"
                   "show Probe 100 100\nprint scene\ntext \"Over the courtyard.\"\ntext \"Over the courtyard.\"\n"
                   "text \"Over the courtyard.\"\nprint bye\nquit\n");
    {
        StoreyProcess storey({"-data", "DataA", "-map", "0"}, {}, "stderr1.txt", "stdout1.txt");
        const std::optional<std::string> window = InCourtyard(storey, "DataA");
        ASSERT_TRUE(window) << LogText();
        ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", "stdout1.txt", "scene\n", 30s)) << LogText();
        // Each click again until the page and then the file show it was taken; Slot 1 let up at
        // once, for the scene the save returns to.
        ASSERT_TRUE(EscapeHeldUntilMenuShows(*window, kSave));
        ASSERT_TRUE(ClickInkUntil(*window, kSave, "Save", SlotPageShown(*window)));
        ASSERT_TRUE(ClickInkUntil(
            *window, kSlot1, "the save page's Slot 1", [] { return std::filesystem::exists("Saves/Slot1.save"); }, 30s,
            ClickHold::Brief))
            << LogText();
        storey.Signal(SIGTERM);
        storey.WaitForExit(20s);
    }
    std::filesystem::rename("DataA", "DataB");

    const std::string wave = std::filesystem::absolute("played.wav").string();
    StoreyProcess storey({"-data", "DataB"}, WaveOutputEnvironment(wave), "stderr2.txt", "stdout2.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ShotWhen(*window, 30s, [](const sf::Image& shot) { return InkMiddle(shot, kLoad).has_value(); });
    ASSERT_TRUE(OpenLoadPage(*window));
    // Again until the page goes; let up at once, for the scene the load brings back.
    ASSERT_TRUE(ClickInkUntil(
        *window, kSlot1, "the load page's Slot 1",
        [&] { return ShotHolds(*window, [](const sf::Image& s) { return s.getSize().x > 0 && !SlotPageIn(s); }); }, 30s,
        ClickHold::Brief));
    const auto probeShown = [](const sf::Image& shot) {
        return shot.getSize() == sf::Vector2u(1280, 720)
               && CountNear(shot, kProbeInside, kProbe, 12) > 160 * 160 * 9 / 10;
    };
    EXPECT_TRUE(probeShown(ShotWhen(*window, 30s, probeShown))) << "see shot.bmp in the test's folder";
    // The menu stopped the scene's music to save the game: it plays again once the menu returns.
    ASSERT_TRUE(MenuOpenedAndReturned(*window, kReturn));
    const std::optional<Tones> tones = TonesPlayed(wave);
    ASSERT_TRUE(tones) << "the game's output (\"bye\" when it quit):\n" << ReadFileBytes("stdout2.txt");
    EXPECT_GT(tones->scene, kHeard) << "the scene's music";

    EXPECT_EQ(LogText().find("Refused"), std::string::npos) << LogText();
    EXPECT_TRUE(PressKeyUntilOutput(*window, "space", "stdout2.txt", "bye\n", 30s)) << LogText();
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr2.txt");
    EXPECT_TRUE(NoGlErrorsLogged());
}

TEST(StoreyDataFolderChanges, ASlotWhoseMapFileWasEmptiedIsRefusedAndTheLevelGoesOn)
{
    ScopedWorkDir dir;
    CopyDemo("Data");
    StoreyProcess storey({"-data", "Data", "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = InCourtyard(storey, "Data");
    ASSERT_TRUE(window) << LogText();
    // Each key and click again until the game shows it took it: the level's view gone under the
    // menu, a slot page shown, the file written, the log's line or the page fading out.
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile("Data/HUD/Crosshair.png"));
    const auto menuShown = [&] {
        return ShotHolds(*window, [&](const sf::Image& s) { return !CrosshairWhole(s, crosshair); });
    };
    const auto otherPage = SlotPageShown(*window);
    ASSERT_TRUE(PressKeyUntil(*window, "Escape", menuShown, 30s));
    ASSERT_TRUE(ClickInkUntil(*window, kSave, "Save", otherPage));
    ASSERT_TRUE(ClickInkUntil(*window, kSlot1, "the save page's Slot 1", [] {
        return std::filesystem::exists("Saves/Slot1.save");
    })) << LogText();
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F3", "stdout.txt", "at ", 30s)) << LogText();
    const std::string before = ReadFileBytes("stdout.txt");

    WriteFileBytes("Data/Maps/Courtyard.map", "");
    const std::string logBefore = LogText();
    ASSERT_TRUE(PressKeyUntil(*window, "Escape", menuShown, 30s));
    ASSERT_TRUE(ClickInkUntil(*window, kLoad, "Load", otherPage));
    const auto fading = [&] { return ShotHolds(*window, [](const sf::Image& s) { return !InkMiddle(s, kSlot1); }); };
    ASSERT_TRUE(
        ClickInkUntil(*window, kSlot1, "the load page's Slot 1", [&] { return LogText() != logBefore || fading(); }));
    // The menu fades out, refuses the file and fades back in on its Load page.
    const LoadScaledDeadline refused(30s);
    while (LogText() == logBefore && !refused.Passed())
        std::this_thread::sleep_for(100ms);
    ShotWhen(*window, 30s, [](const sf::Image& shot) { return InkMiddle(shot, kLoadQuick).has_value(); });
    const std::string log = LogText();
    ASSERT_EQ(log.compare(0, logBefore.size(), logBefore), 0) << log;
    const std::string added = log.substr(logBefore.size());
    EXPECT_EQ(added,
              "Failed to load game from \"Saves/Slot1.save\": its map file \"Data/Maps/Courtyard.map\" is empty\n");
    EXPECT_EQ(LinesOf(added), 1u);

    // Escape goes back to the level, whole, with the player where he stood.
    const auto levelShown = [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); };
    ASSERT_TRUE(PressKeyUntil(
        *window, "Escape", [&] { return ShotHolds(*window, levelShown); }, 30s));
    const sf::Image level = ShotWhen(*window, 30s, levelShown);
    ASSERT_TRUE(levelShown(level)) << "see shot.bmp in the test's folder";
    EXPECT_GT(LuminanceSpread(level, {0, 0, 1280, 720}).first, 20.0f);
    ASSERT_TRUE(PressKeyUntil(
        *window, "F3", [&] { return LinesOf(ReadFileBytes("stdout.txt")) > LinesOf(before); }, 30s));
    const std::string after = ReadFileBytes("stdout.txt");
    const std::string probed = after.substr(before.size(), after.find('\n', before.size()) + 1 - before.size());
    EXPECT_EQ(probed, before.substr(before.rfind("at ")));

    EXPECT_TRUE(PressKeyUntil(
        *window, "F2", [&] { return storey.Ended(); }, 30s))
        << LogText();
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    EXPECT_TRUE(NoGlErrorsLogged());
}
