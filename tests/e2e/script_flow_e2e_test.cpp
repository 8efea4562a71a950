// The real executable playing scripts added to a copy of the demo: Courtyard's scene script prints
// through "if", "else" and "call", counts its runs in a "db." variable and starts the level with
// "map start"; Courtyard's loop script goes on to the next level with "map goto 1" once; Cellars'
// loop script ends the game with "quit".
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "map_words.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

const char* const kCourtyardScene = R"(procedure Mark
print $_parameter1
end
print "scene start"
if 1 == 1 {
print "if taken"
} else {
print "else wrongly taken"
}
if abc == ABC {
print "if wrongly taken"
} else {
print "else taken"
}
call Mark "called"
db.runs++
print "db.runs $db.runs"
if 1 ==
{
print "malformed if block"
}
map start
)";

const char* const kCourtyardLoop = R"(if $map.left == 0 {
map.left=1
print "level 0"
map goto 1
}
)";

const char* const kCellarsLoop = R"(print "level 1"
quit
)";

// Runs the game on the copy into its first level; its standard output, or nothing when it did not
// end by itself with status 0.
std::optional<std::string> PlayToQuit()
{
    StoreyProcess storey({"-data", "Data", "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<int> status = storey.WaitForExit(60s);
    EXPECT_EQ(status, std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    if (status != 0)
        return std::nullopt;
    return ReadFileBytes("stdout.txt");
}

TEST(StoreyScriptFlow, SceneBranchesCallsCountsRunsAndTheLoopScriptsChangeLevelAndQuit)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    WriteFileBytes("Data/Scripts/Courtyard.script", kCourtyardScene);
    WriteFileBytes("Data/Scripts/Courtyard_loop.script", kCourtyardLoop);
    WriteFileBytes("Data/Scripts/Cellars_loop.script", kCellarsLoop);
    // Cellars straight into its level: its opening scene would wait for a click.
    std::filesystem::remove("Data/Scripts/Cellars.script");

    const std::optional<std::string> first = PlayToQuit();
    ASSERT_TRUE(first);
    // Start-up's own diagnostics come first on standard output; the scripts' lines follow in order.
    EXPECT_EQ(first->substr(std::min(first->find("scene start\n"), first->size())),
              "scene start\nif taken\nelse taken\ncalled\ndb.runs 1\nmalformed if block\nlevel 0\nlevel 1\n")
        << *first;
    EXPECT_NE(
        LogText().find("[Script Error] Courtyard.script Line 18: Not enough parameters specified with 'if' command\n"),
        std::string::npos)
        << LogText();
    EXPECT_EQ(ReadFileBytes("Saves/db.txt"), "1\ndb.runs 1\n");

    const std::optional<std::string> second = PlayToQuit();
    ASSERT_TRUE(second);
    EXPECT_NE(second->find("db.runs 2\n"), std::string::npos) << *second;
    EXPECT_EQ(ReadFileBytes("Saves/db.txt"), "1\ndb.runs 2\n");
}

}  // namespace
