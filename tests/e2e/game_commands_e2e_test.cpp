// The demo's key-bound gate script and a key bound by a level's loop script, in the real game:
// Courtyard's start stands three cells west of its key door (8, 3), facing it (from nearer, the use
// prompt of the door's alcove would take the crosshair's place). F8 runs the demo's
// "Gate.script" (bound in its "Config.ini"), which unlocks the door and opens it for good, so the
// room behind it shows; the loop script's first run binds F2 to "Help.script", is refused a save
// slot that leaves "Saves/" and prints "bound".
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

const char* const kCourtyardLoop = R"(if $map.bound == 0 {
map.bound=1
bind f2 Help
game save slot ../x
print bound
}
)";

}  // namespace

TEST(StoreyGameCommands, F8OpensTheKeyDoorAndTheLoopScriptBindsAKeyAndIsRefusedASlotOutsideSaves)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyStartingAt(data, 5, 3, 0));
    WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", kCourtyardLoop);
    WriteFileBytes(data / "Scripts" / "Help.script", "print help\n");
    WriteFileBytes("Config.ini", ReadFileBytes(data / "Config.ini"));

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    const sf::Image closed = PassTitleIntoLevel(*window, data.string());
    ASSERT_EQ(closed.getSize(), sf::Vector2u(1280, 720)) << LogText();

    // The leaf fills the middle of the view; once it has slid aside the room beyond shows there.
    const sf::IntRect leaf(580, 300, 120, 120);
    // F8 stays down until the door shows open (the script it runs again meanwhile opens it again).
    const auto opened = [&](const sf::Image& shot) { return MeanDifference(closed, shot, leaf) > 20.0f; };
    const sf::Image after = HoldKeyUntilShot(*window, "F8", 30s, opened);
    EXPECT_TRUE(opened(after)) << MeanDifference(closed, after, leaf);

    storey.Signal(SIGTERM);
    EXPECT_TRUE(storey.WaitForExit(20s));
    const std::string output = ReadFileBytes("stdout.txt");
    EXPECT_NE(output.find("bound\n"), std::string::npos) << output;
    EXPECT_NE(
        LogText().find("[Script Error] Courtyard_loop.script Line 4: Invalid slot specified with 'game save slot' "
                       "command\n"),
        std::string::npos)
        << LogText();
    EXPECT_FALSE(std::filesystem::exists("x.save"));
    EXPECT_TRUE(NoGlErrorsLogged());
}
