// The menu's save and load slots in the real game, from its main menu: "New game", the player
// walks, the game is saved in slot 1 from the menu, the player walks on, slot 1 is loaded from the
// menu, and the player stands where the save found him. F3 runs "Probe.script", which prints the
// player's position; F2 runs "Done.script", which quits.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "map_words.h"
#include "demo_menu_places.h"
#include "game_clock.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// The probe's lines printed so far ("at" and the position), oldest first.
std::vector<std::string> Positions()
{
    std::vector<std::string> positions;
    const std::string output = ReadFileBytes("stdout.txt");
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        if (output.compare(start, 3, "at ") == 0)
            positions.push_back(output.substr(start, end - start));
    return positions;
}

// The position the probe prints next, pressing its key again while none comes (a press between
// two of the level's frames may go unseen).
std::optional<std::string> ProbedPosition(const std::string& window)
{
    const std::size_t before = Positions().size();
    if (!PressKeyUntil(
            window, "F3", [&] { return Positions().size() > before; }, 30s))
        return std::nullopt;
    return Positions()[before];
}

// Walks ahead for 1.2 s of the game's time and waits until the player stands still.
void Walk(const std::string& window)
{
    EXPECT_TRUE(WalkUntilStill(window, "w", "stdout.txt")) << ReadFileBytes("stdout.txt");
}

}  // namespace

TEST(StoreySaveSlots, SlotOneSavedFromTheMenuLoadsBackWhereThePlayerStood)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    WriteFileBytes("Data/Scripts/Probe.script", "player check position px pz py\nprint \"at $px $pz\"\n");
    WriteFileBytes("Data/Scripts/Done.script", "quit\n");
    std::string config = ReadFileBytes("Data/Config.ini");
    const std::string bound = "Flyover.script=f3\n";
    ASSERT_NE(config.find(bound), std::string::npos);
    config.replace(config.find(bound), bound.size(), "Done.script=f2\n");
    config.replace(config.find("Night.script=f10\n"), 17, "Night.script=f10\nProbe.script=f3\n");
    WriteFileBytes("Config.ini", config);
    WriteFileBytes("Data/Scripts/Courtyard_loop.script",
                   ReadFileBytes("Data/Scripts/Courtyard_loop.script") + PrintWalkedAndStill(1.2, 0.3));
    std::filesystem::create_directory("Saves");

    StoreyProcess storey({"-data", "Data"}, {}, "stderr.txt", "stdout.txt");
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    // The credits run before the main page shows its buttons.
    ASSERT_TRUE(ClickLabelUntilGone(*window, kNewGame, "New game"));
    ASSERT_EQ(PassTitleIntoLevel(*window, "Data").getSize(), sf::Vector2u(1280, 720)) << LogText();

    Walk(*window);
    const std::optional<std::string> first = ProbedPosition(*window);
    ASSERT_TRUE(first) << LogText();

    // Each key and click again until the game shows it took it: the level's view gone under the
    // menu, a slot page shown, the file written, the level's view back.
    sf::Image crosshair;
    ASSERT_TRUE(crosshair.loadFromFile("Data/HUD/Crosshair.png"));
    const auto levelShown = [&](const sf::Image& shot) { return CrosshairWhole(shot, crosshair); };
    const auto menuShown = [&] { return ShotHolds(*window, [&](const sf::Image& s) { return !levelShown(s); }); };
    const auto otherPage = [&] {
        return ShotHolds(*window, [](const sf::Image& s) { return InkMiddle(s, kSlot1Alone).has_value(); });
    };
    ASSERT_TRUE(PressKeyUntil(*window, "Escape", menuShown, 30s));
    ASSERT_TRUE(ClickInkUntil(*window, kSave, "Save", otherPage));
    ASSERT_TRUE(ClickInkUntil(*window, kSlot1, "the save page's Slot 1", [] {
        return std::filesystem::exists("Saves/Slot1.save");
    })) << LogText();
    // The menu fades back into the game.
    ASSERT_TRUE(levelShown(ShotWhen(*window, 30s, levelShown)));

    Walk(*window);
    const std::optional<std::string> walkedOn = ProbedPosition(*window);
    ASSERT_TRUE(walkedOn) << LogText();
    EXPECT_NE(*walkedOn, *first) << "the player did not walk on after the save";

    ASSERT_TRUE(PressKeyUntil(*window, "Escape", menuShown, 30s));
    ASSERT_TRUE(ClickInkUntil(*window, kLoad, "Load", otherPage));
    // The menu fades out (the slot's label with it), the level is rebuilt, the game shows.
    const auto fading = [&] { return ShotHolds(*window, [](const sf::Image& s) { return !InkMiddle(s, kSlot1); }); };
    ASSERT_TRUE(ClickInkUntil(*window, kSlot1, "the load page's Slot 1", fading)) << LogText();
    ASSERT_TRUE(levelShown(ShotWhen(*window, 30s, levelShown))) << LogText();
    const std::optional<std::string> loaded = ProbedPosition(*window);
    ASSERT_TRUE(loaded) << LogText();
    EXPECT_EQ(*loaded, *first) << ReadFileBytes("stdout.txt");

    EXPECT_TRUE(PressKeyUntil(
        *window, "F2", [&] { return storey.Ended(); }, 30s));
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    EXPECT_TRUE(NoGlErrorsLogged());
}
