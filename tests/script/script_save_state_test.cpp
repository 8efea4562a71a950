/*
 * Checks how a script's running state becomes a text block and is read back. SaveState takes the
 * position, return stack and locals from the Script, but the keep, auto and timeout entries from
 * the engine's own fields, so the tests set up both. LoadState reads such a block, already split
 * into lines, into the same places. ReplayCommands, tested last, executes a script's world
 * commands again and leaves its position alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/log.h"
#include "core/text/tokenize.h"
#include "script_fixture.h"
#include "support/command_recorder.h"
#include "support/script_lines.h"

namespace {

using ScriptSaveStateTest = ScriptFixture;

std::vector<std::string> LinesOf(const std::string& block)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Pieces come without their newline, and the text after the last newline is kept even when
    // empty, so an empty block gives one empty line.
    for (size_t end; (end = block.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(block.substr(start, end - start));
    lines.push_back(block.substr(start));
    return lines;
}

TEST_F(ScriptSaveStateTest, WritesPositionStackLocalsByNameAndFlags)
{
    Script script;
    script.nextLine = 12;
    script.callStack = {7};
    // b is listed first here, but a must be written first.
    script.localVariables = {{"b", "2"}, {"a", "1"}};
    engine.continueRunning = true;
    engine.autoContinue = false;
    engine.waitTimer = 0.0f;
    EXPECT_EQ(engine.SaveState(script),
              "scriptstate\nindex 12\nreturn 7\nvariable a 1\nvariable b 2\nkeep\ntimeout 0\nend");

    script.callStack = {3, 9};
    // An empty value leaves the name and a trailing space. In the quoted value a backslash stands
    // before the opening quote and the inner ones, but not before the closing one. The keep line
    // is left out when continueRunning is false.
    script.localVariables = {{"note", "say \"hi\" now"}, {"empty", ""}};
    engine.continueRunning = false;
    engine.autoContinue = true;
    engine.waitTimer = 0.25f;
    EXPECT_EQ(engine.SaveState(script),
              "scriptstate\nindex 12\nreturn 3\nreturn 9\nvariable empty \n"
              "variable note \\\"say \\\"hi\\\" now\"\nauto\ntimeout 0.25\nend");
}

TEST_F(ScriptSaveStateTest, LoadingTheWrittenBlockGivesTheStateBack)
{
    Script saved;
    saved.nextLine = 40;
    saved.callStack = {5, 31};
    saved.localVariables = {{"plain", "7"}, {"spaced", "two words \"quoted\""}, {"empty", ""}};
    engine.continueRunning = true;
    engine.autoContinue = true;
    engine.waitTimer = 1.5f;
    const std::string block = engine.SaveState(saved);

    Script loaded;
    loaded.callStack = {99, 98, 97};  // left from the game before: replaced
    loaded.localVariables = {{"plain", "old"}, {"unnamed", "kept"}};
    // The engine fields get values other than the saved ones, so the checks below can pass only if
    // the block restores them.
    engine.continueRunning = false;
    engine.autoContinue = false;
    engine.waitTimer = 0.0f;
    engine.LoadState(loaded, LinesOf(block));

    EXPECT_EQ(loaded.nextLine, 40);
    EXPECT_EQ(loaded.callStack, (std::vector<int32_t>{5, 31}));
    EXPECT_EQ(loaded.localVariables.at("plain"), "7");
    EXPECT_EQ(loaded.localVariables.at("spaced"), "two words \"quoted\"");
    EXPECT_EQ(loaded.localVariables.at("empty"), "");
    EXPECT_EQ(loaded.localVariables.at("unnamed"), "kept");
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_TRUE(engine.autoContinue);
    EXPECT_FLOAT_EQ(engine.waitTimer, 1.5f);
    // Locals are merged, unlike the stack: a saved name overwrites, while unnamed, which the block
    // lacks, stays and is written in its sorted place.
    EXPECT_EQ(engine.SaveState(loaded), block.substr(0, block.find("variable")) + "variable empty \n"
                                            "variable plain 7\nvariable spaced \\\"two words \\\"quoted\\\"\"\n"
                                            "variable unnamed kept\nkeep\nauto\ntimeout 1.5\nend");

    // Loading twice does not stack the returns twice.
    engine.LoadState(loaded, LinesOf(block));
    EXPECT_EQ(loaded.callStack, (std::vector<int32_t>{5, 31}));
}

TEST_F(ScriptSaveStateTest, LoadReadsNumbersDownwardsAndLeavesWhatTheBlockOmits)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int32_t position;
        std::vector<int32_t> stack;
        float wait;
    };
    // The save reader says in the log which numbers it read as 0, before the load.
    const Case cases[] = {
        {"fractions floor", {"scriptstate", "index 12.75", "return -0.5", "timeout 2.5", "end"}, 12, {-1}, 2.5f},
        {"no index, no timeout", {"scriptstate", "end"}, 3, {}, 4.0f},
        {"a number without digits is 0", {"index abc", "timeout x"}, 0, {}, 0.0f},
        {"other words are skipped", {"keepgoing", "indexes 5", "return"}, 3, {0}, 4.0f},
        {"a number that is not finite is 0", {"index inf", "return nan", "timeout -inf"}, 0, {0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        Script script;
        // Position 3 and wait 4.0 stay when a block has no index or timeout, but the stack {8} and
        // both flags are cleared even when the block does not mention them. Numbers round down, so
        // a return of -0.5 gives -1 and not 0.
        script.nextLine = 3;
        script.callStack = {8};
        engine.waitTimer = 4.0f;
        engine.continueRunning = true;
        engine.autoContinue = true;
        engine.LoadState(script, c.lines);
        EXPECT_EQ(script.nextLine, c.position);
        EXPECT_EQ(script.callStack, c.stack);
        EXPECT_FLOAT_EQ(engine.waitTimer, c.wait);
        EXPECT_FALSE(engine.continueRunning);
        EXPECT_FALSE(engine.autoContinue);
        EXPECT_EQ(LogText(), "");
    }
}

TEST_F(ScriptSaveStateTest, ReplayRunsEveryWorldCommandFromTheEntryLineWithoutConditions)
{
    const std::vector<std::string> words = {"entity", "shader", "player", "door",  "sequence",
                                            "take",   "give",   "light",  "print", "mark"};
    // print and mark are recorded too, so that their absence from the expected list shows that
    // replay leaves them out.
    CommandRecorder recorder(engine, words);
    Script script = ScriptOfLines({
        "__DUMMY__",
        "procedure spawn",
        "entity Imp 1 1",  // before the entry line: not replayed
        "end",
        "give Weapon2",
        "if 1 == 2 {",
        "entity Imp $where 0",
        "}",
        "call spawn",
        "print hello",
        "shader set glow 1",
        "player heal 10",
        "door open 3",
        "sequence Intro",
        "take Key1",
        "light 1 2 3",
        "mark",
        "halt",
    });
    script.entryLine = 4;
    script.nextLine = 9;
    engine.scripts["S"] = script;
    engine.currentScript = "S";
    engine.runningLocals = &engine.scripts["S"].localVariables;
    engine.scripts["S"].localVariables["where"] = "12";

    engine.ReplayCommands(engine.scripts["S"]);

    const std::vector<ExecutedCommand> expected = {
        {"give", {"Weapon2"}, 4},       {"entity", {"Imp", "12", "0"}, 6}, {"shader", {"set", "glow", "1"}, 10},
        {"player", {"heal", "10"}, 11}, {"door", {"open", "3"}, 12},       {"sequence", {"Intro"}, 13},
        {"take", {"Key1"}, 14},         {"light", {"1", "2", "3"}, 15},
    };
    EXPECT_EQ(recorder.executed, expected);
    EXPECT_EQ(engine.scripts["S"].nextLine, 9);
    EXPECT_TRUE(engine.scripts["S"].callStack.empty());
    EXPECT_EQ(CurrentScriptLine, -1);
}

}  // namespace
