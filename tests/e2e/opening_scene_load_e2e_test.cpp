// "game load" in a level's opening scene, before its "map start", in the real game: Cellars' scene
// loads the quick save made in Courtyard at once, and the player stands in Courtyard where the
// save found him. F3 runs "Probe.script", which prints the level's number and the player's place;
// F2 runs "Done.script", which quits.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// The probe's next line (pressing its key again every two seconds); empty when none came.
std::string Probed(const std::string& window, const std::string& output)
{
    const std::size_t before = ReadFileBytes(output).size();
    if (!PressKeyUntil(
            window, "F3", [&] { return ReadFileBytes(output).find('\n', before) != std::string::npos; }, 30s))
        return {};
    const std::string text = ReadFileBytes(output);
    return text.substr(before, text.find('\n', before) - before);
}

}  // namespace

TEST(StoreyOpeningSceneLoad, CellarsOpeningSceneLoadsTheQuickSaveOfCourtyard)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    WriteFileBytes("Data/Scripts/Probe.script",
                   "player check position px pz py\nprint \"level $map.index at $px $pz $py\"\n");
    WriteFileBytes("Data/Scripts/Done.script", "quit\n");
    std::string config = ReadFileBytes("Data/Config.ini");
    const std::string flyover = "Flyover.script=f3\n";
    ASSERT_NE(config.find(flyover), std::string::npos);
    config.replace(config.find(flyover), flyover.size(), "Probe.script=f3\nDone.script=f2\n");
    WriteFileBytes("Config.ini", config);
    std::filesystem::create_directory("Saves");
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile("Data/HUD/Crosshair.png"));
    const auto levelShown = [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); };

    std::string saved;
    {
        StoreyProcess storey({"-data", "Data", "-map", "0"}, {}, "stderr1.txt", "stdout1.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();
        ASSERT_TRUE(PressKeyUntil(
            *window, "F5", [] { return std::filesystem::exists("Saves/SlotQuick.save"); }, 30s))
            << LogText();
        saved = Probed(*window, "stdout1.txt");
        ASSERT_EQ(saved.rfind("level 0 at ", 0), 0u) << saved;
        storey.Signal(SIGTERM);
        storey.WaitForExit(20s);
    }

    // Its first line after its procedure: the scene's own lines begin there.
    std::string cellars = ReadFileBytes("Data/Scripts/Cellars.script");
    const std::size_t sceneStart = cellars.find("image Cellars ");
    ASSERT_NE(sceneStart, std::string::npos);
    WriteFileBytes("Data/Scripts/Cellars.script", cellars.insert(sceneStart, "game load quick\n"));
    StoreyProcess storey({"-data", "Data", "-map", "1"}, {}, "stderr2.txt", "stdout2.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_TRUE(levelShown(ShotWhen(*window, 30s, levelShown))) << "see shot.bmp in the test's folder";
    EXPECT_EQ(Probed(*window, "stdout2.txt"), saved);
    EXPECT_EQ(LogText().find("Failed to load game"), std::string::npos) << LogText();

    EXPECT_TRUE(PressKeyUntil(
        *window, "F2", [&] { return storey.Ended(); }, 30s))
        << LogText();
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr2.txt");
    EXPECT_TRUE(NoGlErrorsLogged());
}
