// Courtyard's key door as a player meets it: the key taken on the way east, then standing in the
// cell in front of the door (its west part, a fifth of a cell from the cell before), facing the
// door, one press of the use key opens it, so the room behind it shows where its leaf stood. The
// copy has no enemies and starts one cell west of the key, facing east; its view is held still (no
// bob or idle breathing), so the wall beside the door shows the same before and after.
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

constexpr int kFacingEast = 0;

const char* const kCourtyardLoop = R"(player check key 0 k
if $k == 1 {
if $told == 0 {
told=1
print "key taken"
}
}
)";

// The cell in front of the door at column 8, row 3, a fifth into it from the west, facing east.
const char* const kStand = R"(player position 7.2 3.5 0
player rotation 0 270
print standing
)";

}  // namespace

TEST(StoreyKeyDoor, TheKeyTakenOnTheWayOpensTheDoorFromTheCellInFrontOfIt)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyStartingAt(data, 2, 3, kFacingEast));
    WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", kCourtyardLoop);
    WriteFileBytes(data / "Scripts" / "Stand.script", kStand);
    ASSERT_TRUE(WriteStillConfigWithBinding(data, "Stand.script=f4"));

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_EQ(PassTitleIntoLevel(*window, data.string() + "/").getSize(), sf::Vector2u(1280, 720)) << LogText();

    // East over the key, as a player walks to the door.
    EXPECT_TRUE(WindowAction(*window, "keydown w"));
    const bool taken = WaitForOutput("stdout.txt", "key taken\n", 60s);
    EXPECT_TRUE(WindowAction(*window, "keyup w"));
    ASSERT_TRUE(taken) << ReadFileBytes("stdout.txt") << LogText();
    ASSERT_TRUE(PressKeyUntilOutput(*window, "F4", "stdout.txt", "standing\n", 60s));

    // The leaf fills the middle of the view; once it has slid aside the room beyond shows there,
    // while the wall beside the door stays as it was.
    const sf::IntRect leaf(500, 220, 280, 110);
    const sf::IntRect wall(20, 200, 160, 120);
    const sf::Image closed = SettledShot(*window, 60s, {wall, leaf});
    // The use key is held down (one press) until the door shows it open: a tap between two slow
    // frames is never seen.
    const auto opened = [&](const sf::Image& shot) { return MeanDifference(closed, shot, leaf) > 20.0f; };
    const sf::Image after = HoldKeyUntilShot(*window, "e", 60s, opened);
    SaveWindowShot(*window, "door_after.png");
    EXPECT_TRUE(opened(after)) << MeanDifference(closed, after, leaf);
    EXPECT_LT(MeanDifference(closed, after, wall), 2.0f);

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(60s));
    EXPECT_TRUE(NoGlErrorsLogged());
}
