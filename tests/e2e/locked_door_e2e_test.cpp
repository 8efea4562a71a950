// The demo's three locked doors used without their keys, as a player meets them: stood in the cell
// in front of the door (its outer part, the way in), facing it, one press of the use key leaves the
// door shut and says in the status line which key it wants. A key-bound script only places the
// player and takes the keys away; the use is the player's key. The copy has no enemies.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

struct LockedDoor {
    const char* name;
    const char* column;  // where the player stands, in cells
    const char* row;
    int yaw;  // facing the door
};

struct LevelLocks {
    const char* map;  // its number for "-map"
    std::vector<LockedDoor> doors;
};

const LevelLocks kLevels[] = {
    {"0", {{"Courtyard's gate", "7.2", "3.5", -90}}},
    {"1", {{"Cellars' red key door", "3.2", "6.5", -90}, {"Cellars' green key door", "13.5", "3.2", 180}}},
};

// Each press of F4 takes the keys away and stands the player at the next door.
std::string PlacingScript(const std::vector<LockedDoor>& doors)
{
    std::string script = "take key 0\ntake key 1\nglobal.lock+=1\n";
    for (std::size_t i = 0; i < doors.size(); ++i) {
        const LockedDoor& d = doors[i];
        script += "if $global.lock == " + std::to_string(i + 1) + " {\nplayer position " + d.column + " " + d.row
                  + " 0\nplayer rotation 0 " + std::to_string(d.yaw) + "\nprint \"placed " + std::to_string(i + 1)
                  + "\"\n}\n";
    }
    return script;
}

}  // namespace

TEST(StoreyLockedDoor, UsedWithoutItsKeyItStaysShutAndTheStatusLineNamesTheKey)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithoutEnemies(data));
    ASSERT_TRUE(WriteConfigWithBinding(data, "Place.script=f4"));

    const sf::IntRect statusLine(300, 38, 680, 22);
    // The leaf fills the middle of the view; an opened door would show the room behind it there.
    const sf::IntRect leaf(560, 240, 160, 80);
    for (const LevelLocks& level : kLevels) {
        SCOPED_TRACE(level.map);
        WriteFileBytes(data / "Scripts" / "Place.script", PlacingScript(level.doors));
        const std::string output = std::string("level") + level.map + ".txt";
        StoreyProcess storey({"-data", data.string(), "-map", level.map}, {}, "stderr.txt", output);
        const std::optional<std::string> window = WaitForWindow("Storey Demo", 30s);
        ASSERT_TRUE(window) << LogText();
        ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();

        for (std::size_t i = 0; i < level.doors.size(); ++i) {
            const LockedDoor& door = level.doors[i];
            SCOPED_TRACE(door.name);
            ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", output, "placed " + std::to_string(i + 1) + "\n", 60s));
            // Placed and settled: the status line is clear (the opening scene's words have gone).
            const auto clear = [&](const sf::Image& shot) { return ShadowedTextPixels(shot, statusLine) < 20; };
            const sf::Image before = ShotWhen(*window, 60s, clear);
            ASSERT_TRUE(clear(before));
            PressKey(*window, "e");
            const auto told = [&](const sf::Image& shot) { return ShadowedTextPixels(shot, statusLine) > 100; };
            const sf::Image after = ShotWhen(*window, 15s, told);
            SaveWindowShot(*window, std::string("locked_") + level.map + "_" + std::to_string(i + 1) + ".png");
            EXPECT_TRUE(told(after)) << "nothing in the status line";
            EXPECT_LT(MeanDifference(before, after, leaf), 8.0f) << "the door opened without its key";
        }

        storey.Signal(SIGTERM);
        EXPECT_TRUE(storey.WaitForExit(60s));
        EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
    }
    EXPECT_TRUE(NoGlErrorsLogged());
}
