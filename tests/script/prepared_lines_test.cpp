// Lines run from what was worked out when their script first ran: these tests change, between two
// runs of the same lines, what that work depended on (the variable tables, the command table, the
// engine) and check that the lines behave as if read afresh.
#include <cstdint>
#include <string>
#include <vector>

#include "core/vars/numbers.h"
#include "frontend/game_state_vn.h"
#include "script_fixture.h"
#include "support/captured_stdout.h"
#include "support/command_recorder.h"
#include "support/script_lines.h"

namespace {

size_t TimesSaid(const std::string& log, const std::string& words)
{
    size_t times = 0;
    for (size_t at = log.find(words); at != std::string::npos; at = log.find(words, at + 1))
        ++times;
    return times;
}

// Lines run one by one, as any script steps them, or in a loop script's run, which runs the lines
// that cannot stop it without looking at the engine in between: both must give the same.
enum class RunWay { Stepped, AsLoopScript };

class PreparedLinesTest : public ScriptFixture, public ::testing::WithParamInterface<RunWay> {
protected:
    // Runs the script from its first line to its end as the current script.
    void RunThrough(const std::string& name)
    {
        Script& script = engine.scripts.at(name);
        script.nextLine = script.entryLine;
        if (GetParam() == RunWay::AsLoopScript) {
            script.kind = ScriptKind::Loop;
            engine.currentScript.clear();
            EXPECT_EQ(engine.Run(name), 2);
            EXPECT_EQ(engine.currentScript, "");
            return;
        }
        engine.currentScript = name;
        engine.runningLocals = &script.localVariables;
        StepAll(script);
    }
};

TEST_P(PreparedLinesTest, VariablesRemovedOrAddedBetweenRunsAreReadAfresh)
{
    engine.scripts["Again"] = ScriptOfLines({"__DUMMY__", "v++", "print $v-$ab", "global.g++", "print $global.g"});
    const CapturedStdout out;
    RunThrough("Again");
    // A level load empties the locals; a new game the globals. Names of the same count come back.
    engine.scripts["Again"].localVariables.clear();
    engine.scripts["Again"].localVariables["w"] = "5";
    engine.globalVariables.clear();
    RunThrough("Again");
    // A shorter name now takes the reference over.
    engine.scripts["Again"].localVariables["a"] = "A";
    engine.globalVariables = {{"global.g", "41"}};
    RunThrough("Again");
    EXPECT_EQ(out.Text(), "1-0\n1\n1-0\n1\n2-Ab\n42\n");
}

TEST_P(PreparedLinesTest, AWordRegisteredAfterTheFirstRunIsACommandFromThenOn)
{
    engine.scripts["Late"] = ScriptOfLines({"__DUMMY__", "shout hi $x", "x=1"});
    RunThrough("Late");
    EXPECT_EQ(engine.scripts["Late"].localVariables.count("shouthi$x"), 0u);
    const CommandRecorder recorder(engine, {"shout"});
    RunThrough("Late");
    ASSERT_EQ(recorder.executed.size(), 1u);
    EXPECT_EQ(recorder.executed[0].arguments, (std::vector<std::string>{"hi", "1"}));
}

TEST_P(PreparedLinesTest, ARecordMovedOrCopiedToAnotherEngineRunsWithThatEnginesCommands)
{
    engine.scripts["Moved"] = ScriptOfLines({"__DUMMY__", "mark a"});
    RunThrough("Moved");
    ScriptEngine other;
    gScriptEngine = &other;
    const CommandRecorder recorder(other, {"mark"});
    other.scripts["Copied"] = engine.scripts["Moved"];
    other.scripts["Moved"] = std::move(engine.scripts["Moved"]);
    other.currentScript = "Moved";
    other.scripts["Moved"].nextLine = 0;
    StepAll(other.scripts["Moved"]);
    other.currentScript = "Copied";
    other.scripts["Copied"].nextLine = 0;
    StepAll(other.scripts["Copied"]);
    EXPECT_EQ(recorder.executed.size(), 2u);
    gScriptEngine = &engine;
}

// A handler may change its argument list and run other lines: each line still gets its own words.
TEST_P(PreparedLinesTest, ArgumentListsAreEachLinesOwnThroughChangesAndNestedRuns)
{
    std::vector<std::vector<std::string>> seen;
    engine.RegisterCommand("grab", [&](std::vector<std::string>& arguments) {
        seen.push_back(arguments);
        arguments.assign(5, std::string(40, 'x'));
        return 1;
    });
    engine.RegisterCommand("nest", [&](std::vector<std::string>& arguments) {
        seen.push_back(arguments);
        Script& inner = engine.scripts.at("Inner");
        inner.nextLine = 1;
        inner.Step();
        seen.push_back(arguments);
        return 1;
    });
    engine.scripts["Inner"] = ScriptOfLines({"__DUMMY__", "grab in $y"});
    engine.scripts["Outer"] = ScriptOfLines({"__DUMMY__", "y=2", "grab a b c", "grab d", "nest e $y", "grab"});
    RunThrough("Outer");
    const std::vector<std::vector<std::string>> expected = {
        {"a", "b", "c"}, {"d"}, {"e", "2"}, {"in", "2"}, {"e", "2"}, {},
    };
    EXPECT_EQ(seen, expected);
}

// An "if" compares its words in place while each is a whole name's value; a shorter name found, a
// value holding "$" or a text that is no number give what expanding the words would.
TEST_P(PreparedLinesTest, ConditionsReadTheirWordsAfreshWhenTheNamesChange)
{
    engine.scripts["Cond"] =
        ScriptOfLines({"__DUMMY__", "if $ab >= 2 {", "print ge", "}", "if $ab == $c {", "print same", "} else {",
                       "print differ", "}", "if x < $ab {", "print x", "}", "if $ab ~= $none {", "print zero", "}"});
    Script& script = engine.scripts["Cond"];
    const CapturedStdout out;
    script.localVariables = {{"ab", "2"}, {"c", "2"}};
    RunThrough("Cond");
    script.localVariables["a"] = "9";
    RunThrough("Cond");
    script.localVariables.erase("a");
    script.localVariables["ab"] = "$c";
    RunThrough("Cond");
    script.localVariables["ab"] = "0";
    RunThrough("Cond");
    EXPECT_EQ(out.Text(), "ge\nsame\nx\nge\ndiffer\nx\nge\nsame\nx\ndiffer\nzero\n");
    // The word that is no number is reported on every run, as the command reports it.
    EXPECT_EQ(TimesSaid(LogText(), "Failed to convert 'x'"), 4u);
}

// A counter stepped again and again is worked out on its digits; every text it writes must be the
// one the number's own conversion gives: across a change in the count of digits, through zero, at
// the last whole number a float holds, and after the text was changed behind its back.
TEST_P(PreparedLinesTest, CountersWriteTheTextsTheirNumbersGive)
{
    struct Case {
        const char* start;
        const char* line;
        int steps;
    };
    const Case cases[] = {
        {"7", "n++", 5},        {"98", "n++", 3},   {"999999", "n++", 2},   {"12", "n--", 4},       {"101", "n--", 3},
        {"1", "n--", 3},        {"-3", "n++", 5},   {"-0", "n++", 2},       {"16777214", "n++", 4}, {"007", "n++", 2},
        {"2.5", "n--", 3},      {"1e3", "n++", 2},  {"16777217", "n--", 3}, {"0", "n--", 2},        {"9", "n++", 1},
        {"18", "n++", 3},       {"1298", "n++", 3}, {"21", "n--", 3},       {"1301", "n--", 3},     {"1000", "n--", 2},
        {"16777208", "n++", 9},
    };
    for (const Case& c : cases) {
        engine.scripts["Count"] = ScriptOfLines({"__DUMMY__", c.line});
        Script& script = engine.scripts["Count"];
        script.localVariables["n"] = c.start;
        const float step = c.line[1] == '+' ? 1.0f : -1.0f;
        std::string expected = c.start;
        for (int i = 0; i < c.steps; ++i) {
            RunThrough("Count");
            expected = FloatToText(TextToFloat(expected) + step, 10);
            EXPECT_EQ(script.localVariables["n"], expected) << c.start << " " << c.line << " step " << i + 1;
        }
        // Written over between two runs with a text of the same length: read afresh.
        script.localVariables["n"] = "50";
        RunThrough("Count");
        EXPECT_EQ(script.localVariables["n"], step > 0 ? "51" : "49") << c.start << " " << c.line;
    }
}

// Counts across the float range, both ways, a step a run (so each step but the first takes what the
// last one kept): every step writes what the old text's number gives one up or down, and a compare
// of the counter with a copy of its text reads the same number on both sides. Past 2^24 a step can
// leave the number where it was, which moving the digits would not.
TEST_P(PreparedLinesTest, CountsAndComparesFollowTheNumberTheTextReadsAs)
{
    // Small counts, signs and fractions; far out; texts that are no numbers, or not as a count writes them.
    std::vector<std::string> starts = {"0",  "-0",  "1",     "9",         "10",        "100",
                                       "-1", "0.5", "-2.25", "8388607.5", "16777215.5"};
    starts.insert(starts.end(), {"1e15", "999999999999999", "3.4e38", "inf", "-inf", "nan"});
    starts.insert(starts.end(), {"abc", "", "12abc", "1e3", "007", " 7"});
    for (const int64_t around : {int64_t{1} << 24, int64_t{1} << 25}) {
        for (const int64_t offset : {-5, -1, 0, 1, 2, 3, 4, 9}) {
            starts.push_back(std::to_string(around + offset));
            starts.push_back(std::to_string(-(around + offset)));
        }
    }
    std::vector<std::string> wrong;  // the first wrong step of each start
    for (const char* line : {"n++", "n--"}) {
        engine.scripts["Float"] = ScriptOfLines(
            {"__DUMMY__", line, "m=$n", "ge=0", "le=0", "if $n >= $m {", "ge=1", "}", "if $n <= $m {", "le=1", "}"});
        Script& script = engine.scripts["Float"];
        const float step = line[1] == '+' ? 1.0f : -1.0f;
        for (const std::string& start : starts) {
            script.localVariables["n"] = start;
            for (int pass = 1; pass <= 12; ++pass) {
                const std::string old = script.localVariables["n"];
                RunThrough("Float");
                const std::string text = script.localVariables["n"];
                const float fresh = TextToFloat(text);
                const char* same = fresh == fresh ? "1" : "0";  // false only for nan
                if (text != FloatToText(TextToFloat(old) + step, 10) || script.localVariables["ge"] != same
                    || script.localVariables["le"] != same) {
                    wrong.push_back(std::string(line) + " from '" + start + "', pass " + std::to_string(pass) + ": '"
                                    + old + "' to '" + text + "', >= " + script.localVariables["ge"]
                                    + ", <= " + script.localVariables["le"]);
                    break;
                }
            }
        }
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// Compares read counters that other lines stepped, more counters than are remembered at once, and a
// counter written over with a text of the same length in between.
TEST_P(PreparedLinesTest, ComparesReadCountersSteppedElsewhere)
{
    engine.scripts["Five"] =
        ScriptOfLines({"__DUMMY__", "i++", "t++", "t++", "a++", "b++", "c++", "if $i >= 2 {", "print i$i", "}",
                       "if $t > 3 {", "print t$t", "}", "if $a < $c {", "print a", "}"});
    Script& script = engine.scripts["Five"];
    const CapturedStdout out;
    RunThrough("Five");
    RunThrough("Five");
    script.localVariables["t"] = "0";
    script.localVariables["a"] = "0";
    RunThrough("Five");
    RunThrough("Five");
    EXPECT_EQ(out.Text(), "i2\nt4\ni3\na\ni4\nt4\na\n");
}

// A compare reads the number of whichever of its name's counters wrote last: here the first counter
// is not the last writer, and its number is two too high when the compares run.
TEST_P(PreparedLinesTest, ComparesReadTheLastOfSeveralCountersOfTheirName)
{
    engine.scripts["Three"] = ScriptOfLines(
        {"__DUMMY__", "n++", "n--", "n--", "if $n <= 8 {", "print at$n", "}", "if $n > 8 {", "print above$n", "}"});
    engine.scripts["Three"].localVariables["n"] = "10";
    const CapturedStdout out;
    for (int run = 0; run < 3; ++run)
        RunThrough("Three");
    EXPECT_EQ(out.Text(), "above9\nat8\nat7\n");
}

// Calls nest and return in order, a call with parameters sets them, a missing procedure is reported
// and passed over, and an "end" without a call goes on.
TEST_P(PreparedLinesTest, CallsAndEndsGoWhereTheCommandsSendThem)
{
    engine.scripts["Calls"] = ScriptOfLines({"__DUMMY__", "procedure inner", "print in", "end", "procedure outer",
                                             "print out$_parameter1", "call inner", "print back", "end", "call outer x",
                                             "call inner", "call missing", "end", "print done"});
    Script& script = engine.scripts["Calls"];
    script.procedures = {{"inner", 1}, {"outer", 4}};
    script.entryLine = 9;
    const CapturedStdout out;
    RunThrough("Calls");
    RunThrough("Calls");
    EXPECT_EQ(out.Text(), "outx\nin\nback\nin\ndone\noutx\nin\nback\nin\ndone\n");
    EXPECT_TRUE(script.callStack.empty());
    EXPECT_EQ(TimesSaid(LogText(), "'call' command: 'missing'"), 2u);
}

INSTANTIATE_TEST_SUITE_P(Ways, PreparedLinesTest, ::testing::Values(RunWay::Stepped, RunWay::AsLoopScript),
                         [](const ::testing::TestParamInfo<RunWay>& info) {
                             return info.param == RunWay::Stepped ? std::string("Stepped")
                                                                  : std::string("AsLoopScript");
                         });

using ScopesTest = ScriptFixture;

// Where the names were found is kept per set of tables in scope: a line stepped while one script
// after another is current, more of them than the engine remembers in between, reads and writes
// the current one's own locals.
TEST_F(ScopesTest, ALineSeesTheCurrentScriptsOwnLocals)
{
    constexpr int kScripts = 8;
    for (int i = 0; i < kScripts; ++i) {
        Script owner = ScriptOfLines({"__DUMMY__"});
        owner.localVariables["x"] = std::to_string(10 * i);
        engine.scripts["Owner" + std::to_string(i)] = std::move(owner);
    }
    engine.scripts["Shared"] = ScriptOfLines({"__DUMMY__", "x++", "print $x"});
    engine.scripts["Other"] = ScriptOfLines({"__DUMMY__", "print $x"});
    const auto stepUnder = [&](const std::string& name, int owner) {
        const std::string current = "Owner" + std::to_string(owner);
        engine.currentScript = current;
        engine.runningLocals = &engine.scripts[current].localVariables;
        engine.scripts[name].nextLine = 0;
        StepAll(engine.scripts[name]);
    };
    const CapturedStdout out;
    std::vector<int> counts(kScripts);
    std::string expected;
    const auto said = [&](int owner) { expected += std::to_string(10 * owner + counts[owner]) + "\n"; };
    // The shared lines under the first script, others in scope between, then the shared lines again.
    for (int between = 1; between < kScripts; ++between) {
        stepUnder("Shared", 0);
        ++counts[0];
        said(0);
        for (int owner = 1; owner <= between; ++owner) {
            stepUnder("Other", owner);
            said(owner);
        }
        stepUnder("Shared", between);
        ++counts[between];
        said(between);
    }
    EXPECT_EQ(out.Text(), expected);
    EXPECT_EQ(engine.scripts["Shared"].localVariables.count("x"), 0u);
}

// A loop script's run stops after as many lines, at the same place, as one that steps every line
// and looks at the engine in between: cut at the bound with its counters, and at the text box.
using LoopRunTest = ScriptFixture;

TEST_F(LoopRunTest, ALoopScriptsRunStopsWhereSteppingStops)
{
    // Procedures that call themselves after a few quick lines each: the bound falls at every place
    // of a run of quick lines.
    for (int counters = 1; counters <= 5; ++counters) {
        std::vector<std::string> lines{"__DUMMY__", "procedure p"};
        lines.insert(lines.end(), counters, "i++");
        const auto entry = static_cast<int32_t>(lines.size() + 3);
        lines.insert(lines.end(), {"if $i > 5 {", "j--", "}", "call p", "end", "call p"});
        const auto make = [&](ScriptKind kind) {
            Script script = ScriptOfLines(lines, kind);
            script.procedures["p"] = 1;
            script.entryLine = entry + 2;
            script.nextLine = entry + 2;
            return script;
        };
        engine.scripts["Stepped"] = make(ScriptKind::Other);
        Script& stepped = engine.scripts["Stepped"];
        engine.currentScript = "Stepped";
        engine.runningLocals = &stepped.localVariables;
        StepAll(stepped, static_cast<int>(kMostScriptLinesInOneFrame));
        engine.currentScript.clear();

        engine.scripts["Spin_loop"] = make(ScriptKind::Loop);
        EXPECT_EQ(engine.Run("Spin_loop"), 2);
        const Script& run = engine.scripts["Spin_loop"];
        EXPECT_EQ(run.localVariables, stepped.localVariables) << counters;
        EXPECT_EQ(run.nextLine, stepped.nextLine) << counters;
        EXPECT_EQ(run.callStack.size(), stepped.callStack.size()) << counters;
    }

    // With the text box shown, a run takes its first line only, quick or not.
    GameStateVN vn;
    vn.textBoxShown = true;
    VNState = &vn;
    engine.scripts["Talk_loop"] = ScriptOfLines({"__DUMMY__", "n++", "n++", "print $n"}, ScriptKind::Loop);
    const CapturedStdout out;
    std::vector<std::string> counts;
    for (int run = 0; run < 4; ++run) {
        EXPECT_EQ(engine.Run("Talk_loop"), 1);
        counts.push_back(engine.scripts["Talk_loop"].localVariables["n"]);
    }
    VNState = nullptr;
    EXPECT_EQ(counts, (std::vector<std::string>{"", "1", "2", "2"}));
    EXPECT_EQ(out.Text(), "2\n");
}

}  // namespace
