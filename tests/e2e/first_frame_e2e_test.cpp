// The real executable on the demo game up to its first frame, with the GL calls counted by the
// preload library gl_census: start-up makes no GL context of its own beyond one shared loader
// context and the window's, and throws none away; the first frame is reported on the descriptor
// named by STOREY_REPORT_FIRST_FRAME.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <sstream>

#include "map_words.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {
std::map<std::string, int> ReadCensus(const std::string& text)
{
    std::map<std::string, int> counts;
    std::istringstream lines(text);
    std::string name;
    int count = 0;
    while (lines >> name >> count)
        counts[name] = count;
    return counts;
}
}  // namespace

TEST(StoreyFirstFrame, ComesFromTheWindowAndOneSharedLoaderContextAndIsReported)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string census = (dir.Path() / "census.txt").string();
    StoreyProcess storey({"-data", "Data"},
                         {std::string("LD_PRELOAD=") + STOREY_GL_CENSUS_LIBRARY, "STOREY_GL_CENSUS=" + census,
                          "STOREY_REPORT_FIRST_FRAME=" + std::to_string(fds[1])});
    close(fds[1]);
    pollfd reported{fds[0], POLLIN, 0};
    char byte = 0;
    const bool shown = poll(&reported, 1, 60000) == 1 && read(fds[0], &byte, 1) == 1;
    close(fds[0]);
    ASSERT_TRUE(shown) << "no first frame reported\n" << LogText();

    const std::string text = ReadFileBytes(census);
    const std::map<std::string, int> counts = ReadCensus(text);
    ASSERT_EQ(counts.size(), 4u) << text;
    EXPECT_GE(counts.at("contexts_created"), 1) << text;
    EXPECT_LE(counts.at("contexts_created"), 2) << text;
    EXPECT_EQ(counts.at("contexts_destroyed"), 0) << text;

    storey.Signal(SIGTERM);
    std::optional<int> status = storey.WaitForExit(20s);
    ASSERT_TRUE(status) << "no orderly exit after the signal";
    EXPECT_EQ(*status, 0);
}
