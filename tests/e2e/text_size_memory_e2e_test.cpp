// A level's loop script that asks for a new text size every frame, for half a minute of game time,
// leaves the game's memory bounded: a font keeps the glyphs of every size it has drawn at.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

// The running game started by this test (the one child of this process running STOREY_EXE).
std::optional<pid_t> GameChild()
{
    const std::filesystem::path game = std::filesystem::canonical(STOREY_EXE);
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream children(task.path() / "children");
        pid_t pid = 0;
        while (children >> pid) {
            std::error_code error;
            if (std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error) == game)
                return pid;
        }
    }
    return std::nullopt;
}

// A line of /proc/PID/status in megabytes ("VmHWM": the peak resident memory).
std::optional<long> StatusMegabytes(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream words(line.substr(field.size() + 1));
            long kilobytes = 0;
            words >> kilobytes;
            return kilobytes / 1024;
        }
    return std::nullopt;
}

TEST(StoreyTextSizeMemory, AHudTextGrowingEveryFrameForThirtySecondsKeepsMemoryBounded)
{
    ScopedWorkDir dir;
    std::filesystem::copy(STOREY_DEMO_DATA_DIR, "Data", std::filesystem::copy_options::recursive);
    // Without its title card the level starts at once and its loop script with it. Armour enough to
    // outlast the level's enemies; the size climbs by 13 a frame through every size up to 2048.
    std::filesystem::remove("Data/Titles/Courtyard.png");
    WriteFileBytes("Data/Scripts/Courtyard_loop.script",
                   "player setmaxarmour 1000000\n"
                   "player setarmour 1000000\n"
                   "global.tsize+=13\n"
                   "if $global.tsize > 2048 {\n"
                   "global.tsize-=2048\n"
                   "}\n"
                   "hud text Grow \"The quick brown fox jumps over the lazy dog 0123456789\" $global.tsize 0.02 0.3\n"
                   "global.tframes++\n"
                   "global.tclock+=$global.deltaTime\n"
                   "if $global.tclock >= 30 {\n"
                   "if $global.tdone == 0 {\n"
                   "print \"frames $global.tframes\"\n"
                   "global.tdone=1\n"
                   "}\n"
                   "}\n");

    StoreyProcess storey({"-data", "Data", "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    ASSERT_TRUE(WaitForOutput("stdout.txt", "frames ", 300s)) << "no half minute of game time passed\n" << LogText();
    const std::optional<pid_t> game = GameChild();
    ASSERT_TRUE(game) << "the game is not running";
    const std::optional<long> peak = StatusMegabytes(*game, "VmHWM");
    ASSERT_TRUE(peak);
    const std::string output = ReadFileBytes("stdout.txt");
    const long frames = std::stol(output.substr(output.find("frames ") + 7));
    EXPECT_GE(frames, 20) << "too few sizes drawn to tell";
    // A fixed size holds about 250 MB; every size kept would take gigabytes by now.
    EXPECT_LT(*peak, 700) << "peak resident memory in MB after " << frames << " frames";
    std::cout << "peak resident memory " << *peak << " MB after " << frames << " frames\n";
}

}  // namespace
