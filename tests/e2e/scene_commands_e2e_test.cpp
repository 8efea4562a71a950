// The real executable playing a scene script added to a copy of the demo: Courtyard's scene waits a
// second, plays the demo's clip and waits for its end, then logs a picture it was never given and
// a "vn" without its word, and quits.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "map_words.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kCourtyardScene = R"(print A
timeout 1
print B
play video Videos/Pattern.vid
timeout video
print C
show nobody
vn
quit
)";

// When each of the lines "A", "B" and "C" first showed in the file, watched until all did or the
// time ran out.
std::map<std::string, Clock::time_point> WatchLines(const std::string& path, std::chrono::seconds limit)
{
    std::map<std::string, Clock::time_point> seen;
    const Clock::time_point end = Clock::now() + limit;
    while (seen.size() < 3 && Clock::now() < end) {
        std::istringstream lines(ReadFileBytes(path));
        for (std::string line; std::getline(lines, line);)
            if ((line == "A" || line == "B" || line == "C") && seen.count(line) == 0)
                seen[line] = Clock::now();
        std::this_thread::sleep_for(5ms);
    }
    return seen;
}

double SecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

TEST(StoreySceneCommands, TheSceneWaitsItsTimeoutAndItsClipThenReportsAndQuits)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    ASSERT_TRUE(std::filesystem::exists("Data/Videos/Pattern.vid"));
    WriteFileBytes("Data/Scripts/Courtyard.script", kCourtyardScene);

    StoreyProcess storey({"-data", "Data", "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::map<std::string, Clock::time_point> seen = WatchLines("stdout.txt", 90s);
    EXPECT_EQ(storey.WaitForExit(30s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    ASSERT_EQ(seen.size(), 3u) << ReadFileBytes("stdout.txt");

    EXPECT_GE(SecondsBetween(seen.at("A"), seen.at("B")), 0.95);
    // The clip lasts 3 s; the game's clock never runs ahead of the wall clock.
    EXPECT_GE(SecondsBetween(seen.at("B"), seen.at("C")), 2.9);
    EXPECT_LT(SecondsBetween(seen.at("B"), seen.at("C")), 60.0);
    const std::string log = LogText();
    EXPECT_NE(log.find("[Script Error] Courtyard.script Line 7: Couldn't find the image specified for the 'show' "
                       "command. Make sure you load them with 'image' first\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("[Script Error] Courtyard.script Line 8: Not enough parameters specified with 'vne' command\n"),
              std::string::npos)
        << log;
}

}  // namespace
