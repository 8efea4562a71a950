// Every door of the demo's two levels as a player meets it: stood in the middle of the cell in front
// of it, facing it, the shut door shows a picture of its own, not the wall's brick (a locked door in
// its key's colour, as the heads-up display's key icons, a plain one in wood), one press of the use
// key opens it and holding "w" walks the player into the cell behind it. A key-bound script only
// places the player (and hands over the two keys the locked doors want); the use and the walk are
// the player's keys. The copy has no enemies in either level, and its view is held still (no bob or
// idle breathing).
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game_time.h"
#include "level_walker.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// The colours of the heads-up display's key icons and of a plain door's wood.
const sf::Color kRedKey(230, 60, 60), kGreenKey(60, 200, 60), kWood(150, 108, 62);

struct DoorCase {
    const char* name;
    int frontColumn, frontRow;
    int yaw;  // facing the door
    int behindColumn, behindRow;
    sf::Color paint;  // what most of the shut leaf shows
};

struct LevelDoors {
    const char* level;
    const char* map;  // its number for "-map"
    std::vector<DoorCase> doors;
};

const LevelDoors kLevels[] = {
    {"Courtyard",
     "0",
     {
         {"the key door, from its alcove", 7, 3, -90, 9, 3, kRedKey},
         {"the plain door to the south yard", 3, 6, 180, 3, 8, kWood},
     }},
    {"Cellars",
     "1",
     {
         {"the start vault's east door", 3, 2, -90, 5, 2, kWood},
         {"the start vault's south door", 2, 3, 180, 2, 5, kWood},
         {"the red key's door", 3, 6, -90, 5, 6, kRedKey},
         {"the hall's door to the lava room", 8, 2, -90, 10, 2, kWood},
         {"the green key's door", 13, 3, 180, 13, 5, kGreenKey},
         {"the hall's door to the lower hall", 8, 7, 180, 8, 9, kWood},
     }},
};

// Each press of F4 stands the player in front of the next door; the first also gives both keys.
std::string PlacingScript(const std::vector<DoorCase>& doors)
{
    std::string script = "give key 0\ngive key 1\nglobal.door+=1\n";
    for (std::size_t i = 0; i < doors.size(); ++i) {
        const DoorCase& d = doors[i];
        script += "if $global.door == " + std::to_string(i + 1) + " {\nplayer position " + std::to_string(d.frontColumn)
                  + ".5 " + std::to_string(d.frontRow) + ".5 0\nplayer rotation 0 " + std::to_string(d.yaw)
                  + "\nprint \"placed " + std::to_string(i + 1) + "\"\n}\n";
    }
    return script;
}

}  // namespace

TEST(StoreyDoorTable, EveryDoorOfBothLevelsLetsThePlayerThroughFromTheCellInFront)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithoutEnemies(data));
    ASSERT_TRUE(WriteStillConfigWithBinding(data, "Place.script=f4"));
    // The middle of the shut leaf, panels and rails, around and above the crosshair.
    const sf::IntRect leaf(560, 240, 160, 80);

    for (const LevelDoors& level : kLevels) {
        SCOPED_TRACE(level.level);
        ASSERT_TRUE(PrintPlaceInLoop(data, level.level));
        WriteFileBytes(data / "Scripts" / "Place.script", PlacingScript(level.doors));
        const std::string output = std::string(level.level) + ".txt";
        StoreyProcess storey({"-data", data.string(), "-map", level.map}, {}, "stderr.txt", output);
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();
        LevelWalker walker(*window, output);
        ASSERT_TRUE(walker.WaitForLevel(level.level, 30s)) << ReadFileBytes(output);

        for (std::size_t i = 0; i < level.doors.size(); ++i) {
            const DoorCase& door = level.doors[i];
            SCOPED_TRACE(door.name);
            ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", output, "placed " + std::to_string(i + 1) + "\n", 60s));
            const LoadScaledDeadline deadline(20s);
            while (!deadline.Passed() && !walker.Place(level.level)->In(door.frontColumn, door.frontRow))
                std::this_thread::sleep_for(50ms);
            ASSERT_TRUE(walker.Place(level.level)->In(door.frontColumn, door.frontRow)) << walker.Trail();
            // Stood still, and a second of game time for the level's first frames to fade in.
            ASSERT_TRUE(walker.Settle()) << walker.Trail();
            GameTime time(output);
            ASSERT_TRUE(time.Wait(1000ms));
            sf::Image shut;
            ASSERT_TRUE(SaveWindowShot(*window, "shut.bmp") && shut.loadFromFile("shut.bmp"));
            SaveWindowShot(*window, std::string(level.level) + "_shut_" + std::to_string(i + 1) + ".png");
            // Its panels show its colour under the level's light (at least a third of the area: the
            // rails are darker), and no mortar line of the walls' brick crosses it.
            const int pixels = leaf.width * leaf.height;
            const int painted = CountWhere(shut, leaf, [&](sf::Color c) { return ShowsUnderLight(c, door.paint); });
            EXPECT_GT(painted, pixels / 3) << "the shut door does not show its colour";
            EXPECT_LT(CountWhere(shut, leaf, ShowsMortar), pixels / 100) << "the shut door shows the wall's brick";
            walker.ForgetTrail();
            EXPECT_TRUE(walker.PassDoor(door.behindColumn, door.behindRow)) << walker.Trail();
            SaveWindowShot(*window, std::string(level.level) + "_door_" + std::to_string(i + 1) + ".png");
        }

        storey.Signal(SIGTERM);
        EXPECT_TRUE(storey.WaitForExit(60s));
        EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
    }
    EXPECT_TRUE(NoGlErrorsLogged());
}
