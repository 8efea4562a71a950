// The demo's three locked doors used without their keys, as a player meets them: stood in the cell
// in front of the door (its outer part, the way in; its middle; and in the door's cell, close against
// the leaf), facing it, one press of the use key leaves the door shut and says in the status line
// which key it wants. The status line is read as text: it must show the door's own message, as the
// game's font draws it, and not either of the other doors'. A key-bound script only places the
// player and takes the keys away; the use is the player's key. The copy has no enemies, and its
// view is held still (no bob or idle breathing), so that the shut leaf shows the same before and after.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

const std::string kGateMessage = "Locked: the gate opens with the red key from the start room.";
const std::string kRedMessage = "Locked: this door opens with the red key.";
const std::string kGreenMessage = "Locked: this door opens with the green key.";

struct Spot {
    const char* name;
    const char* column;  // where the player stands, in cells
    const char* row;
};

struct LockedDoor {
    const char* name;
    const std::string* message;
    int yaw;  // facing the door
    std::vector<Spot> spots;
};

struct LevelLocks {
    const char* map;  // its number for "-map"
    std::vector<LockedDoor> doors;
};

// A leaf lies 4 units either side of its door's middle; the player's radius is 16, so close against
// it the player's middle is 20 units (0.31 of a cell) from the door's: the spots "close" stand 0.35
// of a cell from it, inside the door's cell.
const LevelLocks kLevels[] = {
    {"0",
     {{"Courtyard's gate (column 8, row 3), from its alcove",
       &kGateMessage,
       -90,
       {{"outer part", "7.2", "3.5"}, {"middle", "7.5", "3.5"}, {"close", "8.15", "3.5"}}}}},
    {"1",
     {{"Cellars' red key door (column 4, row 6)",
       &kRedMessage,
       -90,
       {{"outer part", "3.2", "6.5"}, {"middle", "3.5", "6.5"}, {"close", "4.15", "6.5"}}},
      {"Cellars' green key door (column 13, row 4)",
       &kGreenMessage,
       180,
       {{"outer part", "13.5", "3.2"}, {"middle", "13.5", "3.5"}, {"close", "13.5", "4.15"}}}}},
};

// Each press of F4 takes the keys away and stands the player at the next spot.
std::string PlacingScript(const std::vector<LockedDoor>& doors)
{
    std::string script = "take key 0\ntake key 1\nglobal.lock+=1\n";
    int placed = 0;
    for (const LockedDoor& d : doors)
        for (const Spot& spot : d.spots) {
            const std::string n = std::to_string(++placed);
            script += "if $global.lock == " + n + " {\nplayer position " + spot.column + " " + spot.row
                      + " 0\nplayer rotation 0 " + std::to_string(d.yaw) + "\nprint \"placed " + n + "\"\n}\n";
        }
    return script;
}

}  // namespace

TEST(StoreyLockedDoor, UsedWithoutItsKeyItStaysShutAndTheStatusLineNamesTheKey)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithoutEnemies(data));
    ASSERT_TRUE(WriteStillConfigWithBinding(data, "Place.script=f4"));

    // The status line's rows, below the heads-up display's other text.
    const sf::IntRect statusLine(160, 36, 960, 34);
    const std::vector<const std::string*> messages = {&kGateMessage, &kRedMessage, &kGreenMessage};
    // The leaf fills the middle of the view; an opened door would show the room behind it there.
    const sf::IntRect leaf(560, 240, 160, 80);
    for (const LevelLocks& level : kLevels) {
        SCOPED_TRACE(level.map);
        WriteFileBytes(data / "Scripts" / "Place.script", PlacingScript(level.doors));
        const std::string output = std::string("level") + level.map + ".txt";
        StoreyProcess storey({"-data", data.string(), "-map", level.map}, {}, "stderr.txt", output);
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();

        int placed = 0;
        for (const LockedDoor& door : level.doors) {
            SCOPED_TRACE(door.name);
            for (const Spot& spot : door.spots) {
                SCOPED_TRACE(spot.name);
                const std::string n = std::to_string(++placed);
                ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", output, "placed " + n + "\n", 60s));
                // Placed and settled: the status line is clear (the opening scene's words, or the
                // last spot's, have gone) and the view is still.
                const auto clear = [&](const sf::Image& shot) { return ShadowedTextPixels(shot, statusLine) < 20; };
                ASSERT_TRUE(clear(ShotWhen(*window, 60s, clear)));
                const sf::Image before = SettledShot(*window, 60s, {leaf});
                ASSERT_TRUE(clear(before));
                // What each door's words look like over this view, and the door's own.
                std::vector<sf::Image> told;
                for (const std::string* message : messages) {
                    told.push_back(StatusLinePicture(data.string(), *message, before));
                    ASSERT_GT(ShadowedTextPixels(told.back(), statusLine), 300) << *message;
                }
                const sf::Image& own = told[static_cast<std::size_t>(
                    std::find(messages.begin(), messages.end(), door.message) - messages.begin())];
                const auto saysItsKey = [&](const sf::Image& shot) {
                    return ShadowedTextLikeness(shot, own, statusLine) > 0.9f;
                };
                // Pressed again only when a busy frame missed the press: a press while the words
                // show only shows them anew.
                sf::Image after;
                const bool answered = PressKeyUntil(
                    *window, "e", [&] { return saysItsKey(after = ShotWhen(*window, 3s, saysItsKey)); }, 30s);
                SaveWindowShot(*window, std::string("locked_") + level.map + "_" + n + ".png");
                EXPECT_TRUE(answered) << "the status line does not show the door's words: likeness "
                                      << ShadowedTextLikeness(after, own, statusLine);
                for (std::size_t i = 0; i < messages.size(); ++i)
                    if (messages[i] != door.message)
                        EXPECT_LT(ShadowedTextLikeness(after, told[i], statusLine), 0.5f) << *messages[i];
                EXPECT_LT(MeanDifference(before, after, leaf), 2.0f) << "the door opened without its key";
            }
        }

        storey.Signal(SIGTERM);
        EXPECT_TRUE(storey.WaitForExit(60s));
        EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
    }
    EXPECT_TRUE(NoGlErrorsLogged());
}
