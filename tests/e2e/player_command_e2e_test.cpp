// The script command "player" in the real executable, on a copy of the demo without enemies:
// Courtyard's scene sets the player's health before the level is built (the line waits for the
// build), its loop script reports the health once, and the demo's F6 script "Lookout" teleports
// the player to cell (18, 5); once the loop script sees the player there it prints the row and
// quits.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "map_words.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

constexpr uint16_t kEnemyObject = 7;

const char* const kCourtyardScene = R"(player sethp 50
map start
)";

const char* const kCourtyardLoop = R"(if $reported == 0 {
reported=1
player check hp hp
print $hp
}
runs++
if $runs == 40 {
print settled
}
player check position x row storey
if $x == 18.5 {
print $row
quit
}
)";
}  // namespace

TEST(StoreyPlayerCommand, DeferredHealthAndTheBoundTeleportReachTheLoopScript)
{
    ScopedWorkDir dir;
    const std::filesystem::path data = std::filesystem::absolute("Data");
    ASSERT_TRUE(DemoCopyWithout(data, {kEnemyObject}));
    WriteFileBytes(data / "Scripts" / "Courtyard.script", kCourtyardScene);
    WriteFileBytes(data / "Scripts" / "Courtyard_loop.script", kCourtyardLoop);
    // The game reads its settings, the script bindings among them, from its working folder.
    std::filesystem::copy_file(data / "Config.ini", "Config.ini");

    StoreyProcess storey({"-data", data.string(), "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    // The loop script runs only in the built level: its first line means F6 reaches the bindings.
    ASSERT_TRUE(WaitForOutput("stdout.txt", "\n50\n", 30s)) << ReadFileBytes("stdout.txt") << LogText();
    // The level settles for 40 loop runs; input may still be blocked for a moment after that:
    // press until the loop script answers.
    ASSERT_TRUE(WaitForOutput("stdout.txt", "\nsettled\n", 30s)) << ReadFileBytes("stdout.txt");
    for (int attempt = 0; attempt < 10; ++attempt) {
        PressKey(*window, "F6");
        if (WaitForOutput("stdout.txt", "\n5.5\n", 2s))
            break;
    }

    EXPECT_EQ(storey.WaitForExit(30s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    const std::string out = ReadFileBytes("stdout.txt");
    EXPECT_NE(out.find("\n50\nsettled\n5.5\n"), std::string::npos) << out;
    EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
}
