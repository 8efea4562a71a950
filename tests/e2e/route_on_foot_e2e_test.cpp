// The demo played on foot from its main menu to its end, with the keys and the mouse only (no
// teleport, no cheat, no console): in Courtyard through the plain door into the south yard and back,
// over the key and through the key door to the stairs down; in Cellars, after its opening scene,
// over both keys, up the stairs onto the loft and back, and through every door, each opened with the
// use key, to the exit, which ends the game: the main menu shows again. The levels' loop scripts
// only print where the player is, for the walk to steer by. The copy has no enemies in either level.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "demo_menu_places.h"
#include "level_walker.h"
#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

enum class Move { Walk, Door };

struct Step {
    Move move;
    int column, row;  // the cell to reach: for a door, the cell behind it
    const char* what;
};

const Step kCourtyard[] = {
    {Move::Walk, 3, 3, "east over the key"},
    {Move::Walk, 3, 6, "south to the plain door"},
    {Move::Door, 3, 8, "through the plain door into the south yard"},
    {Move::Door, 3, 6, "back through the plain door"},
    {Move::Walk, 3, 3, "north"},
    {Move::Walk, 7, 3, "east into the key door's alcove"},
    {Move::Door, 9, 3, "through the key door"},
    {Move::Walk, 17, 3, "east to the stairs down"},
};

const Step kCellars[] = {
    {Move::Walk, 2, 3, "west over the red key"},
    {Move::Door, 2, 5, "south through the start vault's door"},
    {Move::Walk, 2, 6, "over the green key"},
    {Move::Walk, 1, 6, "west"},
    {Move::Walk, 1, 10, "south to the foot of the stairs"},
    {Move::Walk, 4, 10, "east up the stairs onto the loft"},
    {Move::Walk, 5, 10, "over the Blaster"},
    {Move::Walk, 1, 10, "back down the stairs"},
    {Move::Walk, 1, 6, "north"},
    {Move::Walk, 3, 6, "east to the red key's door"},
    {Move::Door, 5, 6, "through the red key's door"},
    {Move::Walk, 5, 2, "north across the hall"},
    {Move::Door, 3, 2, "west through the start vault's east door"},
    {Move::Door, 5, 2, "back through it"},
    {Move::Walk, 8, 2, "east"},
    {Move::Door, 10, 2, "through the door to the lava room"},
    {Move::Walk, 10, 3, "south"},
    {Move::Walk, 13, 3, "east past the lava"},
    {Move::Door, 13, 5, "through the green key's door"},
    {Move::Walk, 13, 9, "south into the lower hall"},
    {Move::Walk, 8, 9, "west"},
    {Move::Door, 8, 7, "north through the lower hall's door"},
    {Move::Door, 8, 9, "back through it"},
    {Move::Walk, 13, 9, "east"},
    {Move::Walk, 13, 7, "north to the cell beside the exit"},
};

::testing::AssertionResult Walk(LevelWalker& walker, const Step& step)
{
    walker.ForgetTrail();
    const bool done =
        step.move == Move::Walk ? walker.WalkTo(step.column, step.row) : walker.PassDoor(step.column, step.row);
    if (done)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << step.what << " (" << step.column << ", " << step.row << ")\n"
                                         << walker.Trail();
}

}  // namespace

TEST(StoreyRouteOnFoot, ThroughEveryDoorOfBothLevelsOverTheKeysToCellarsExit)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithoutEnemies(data));
    ASSERT_TRUE(PrintPlaceInLoop(data, "Courtyard"));
    ASSERT_TRUE(PrintPlaceInLoop(data, "Cellars"));
    WriteFileBytes("Config.ini", ReadFileBytes(data / "Config.ini"));

    StoreyProcess storey({"-data", data.string()}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_TRUE(ClickInk(*window, kNewGame, "New game", 40s));
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();
    LevelWalker walker(*window, "stdout.txt");
    ASSERT_TRUE(walker.WaitForLevel("Courtyard", 30s)) << ReadFileBytes("stdout.txt");

    for (const Step& step : kCourtyard)
        ASSERT_TRUE(Walk(walker, step));
    EXPECT_TRUE(walker.Place()->key1) << "Courtyard's key";
    // The stairs' trigger at the row's east end starts the scene that leads down to Cellars, whose
    // own scene offers two keys (the first is clicked) before the level shows.
    walker.HoldForwardUntil([&]() { return walker.Place("Courtyard")->column >= 18.0f; }, 30s);
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string()).getSize(), sf::Vector2u(1280, 720)) << LogText();
    ASSERT_TRUE(walker.WaitForLevel("Cellars", 60s)) << walker.Trail();

    for (const Step& step : kCellars) {
        ASSERT_TRUE(Walk(walker, step));
        if (step.column == 2 && step.row == 6) {
            EXPECT_TRUE(walker.Place()->key2) << "Cellars' green key";
        }
        if (step.column == 5 && step.row == 10) {
            EXPECT_EQ(walker.Place()->storey, 1) << "the loft is a storey up";
        }
    }
    // West onto the exit: the game ends and the main menu comes back.
    ASSERT_TRUE(walker.Face(Heading::West)) << walker.Trail();
    // The main page without "Return": no level is left to return to.
    const auto menuShown = [](const sf::Image& shot) {
        return shot.getSize() == sf::Vector2u(1280, 720) && InkMiddle(shot, kNewGame).has_value()
               && InkMiddle(shot, kLoad).has_value() && !InkMiddle(shot, kReturn).has_value();
    };
    // The walk goes on until the level is gone: its loop script prints no more.
    walker.HoldForwardUntil([&]() { return ShotHolds(*window, menuShown); }, 60s);
    const sf::Image menu = ShotWhen(*window, 60s, menuShown);
    EXPECT_TRUE(menuShown(menu)) << walker.Trail() << LogText();

    storey.Signal(SIGTERM);
    EXPECT_EQ(storey.WaitForExit(60s), std::optional<int>(0));
    const std::string log = LogText();
    EXPECT_EQ(log.find("[Script Error]"), std::string::npos) << log;
    EXPECT_TRUE(NoGlErrorsLogged());
}
