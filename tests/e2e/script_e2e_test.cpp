// The real executable runs the scripts it loaded at start-up on copies of the demo: the level's
// map script, or its loop script once the level runs, stores a persistent variable and ends the
// game with "quit" (status 0, no signal).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "map_words.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;

namespace {

struct ScriptCase {
    std::string name;
    bool mapScript;
    bool loopScript;
    bool extras;  // "Urn.script" and a "Config.ini" binding "Help.script=f1"
    std::string database;
};

class StoreyScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(StoreyScripts, RunTheLevelsScriptWhichQuitsTheGame)
{
    const ScriptCase& c = GetParam();
    ScopedWorkDir dir;
    ASSERT_TRUE(DemoCopyWithHarmlessEnemies("Data"));
    if (c.mapScript)
        WriteFileBytes("Data/Scripts/Courtyard.script", "db.e2e=map\nquit\n");
    if (c.loopScript) {
        WriteFileBytes("Data/Scripts/Courtyard_loop.script", "db.e2e=loop\nquit\n");
        // Without its title card the level starts at once and its loop script with it.
        std::filesystem::remove("Data/Titles/Courtyard.png");
    }
    if (c.extras) {
        WriteFileBytes("Data/Scripts/Urn.script", "print urn\n");
        WriteFileBytes("Data/Scripts/Help.script", "print help\n");
        std::ofstream("Config.ini", std::ios::trunc) << "[Input]\nHelp.script=f1\n";
    }

    StoreyProcess storey({"-data", "Data", "-map", "0"});
    const std::optional<int> status = storey.WaitForExit(60s);
    const std::string log = LogText();
    ASSERT_TRUE(status) << "the game did not end by itself\n" << log;
    EXPECT_EQ(*status, 0) << log;
    EXPECT_EQ(ReadFileBytes("Saves/db.txt"), c.database) << log;

    std::vector<std::string> lines{"[Loading scripts]\n"};
    if (c.mapScript)
        lines.push_back("Script Courtyard was loaded successfully\n");
    if (c.loopScript)
        lines.push_back("Script Courtyard_loop was loaded successfully\n");
    if (c.extras) {
        lines.push_back("Script Urn was loaded successfully\n");
        lines.push_back("Script Help was loaded successfully\n");
    }
    lines.push_back("Scripts loaded!\n");
    size_t from = 0;
    for (const std::string& line : lines) {
        const size_t at = log.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << "log:\n" << log;
        from = at + line.size();
    }
}

INSTANTIATE_TEST_SUITE_P(Quit, StoreyScripts,
                         ::testing::Values(ScriptCase{"MapScript", true, false, false, "1\ndb.e2e map\n"},
                                           ScriptCase{"LoopScript", false, true, false, "1\ndb.e2e loop\n"},
                                           ScriptCase{"Both", true, true, true, "1\ndb.e2e map\n"}),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

}  // namespace
