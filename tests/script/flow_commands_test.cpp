/*
 * Runs short scripts through the engine and checks which lines ran and what was logged. A "mark"
 * command registered by the fixture stores its word in a list shared by the tests. MarksOf joins
 * the lines into a script, steps it from its entry line to the end and returns that list. Tests
 * about halting, pausing or stack depth step the script themselves, so they prepare the next line,
 * the marks and the engine's flag on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/commands/flow_commands.h"
#include "script_fixture.h"
#include "support/captured_stdout.h"

namespace {

// Scripts whose "mark" lines record their word, so a test sees which lines ran.
class FlowCommandsTest : public ScriptFixture {
protected:
    FlowCommandsTest()
    {
        // The handler writes into this fixture's own list, so the marks belong to the test that is
        // running.
        engine.RegisterCommand("mark", [this](std::vector<std::string>& arguments) {
            // A bare "mark" records an empty word, because an empty argument list has no first
            // element to read.
            marks.push_back(arguments.empty() ? std::string() : arguments[0]);
            return 1;
        });
    }

    // Loads the lines as a script of that kind, runs it from its entry line to its end and gives
    // the marks made.
    std::vector<std::string> MarksOf(const std::vector<std::string>& lines, ScriptKind kind = ScriptKind::Menu)
    {
        // Each element ends in its own newline, so element n of the list is script line n + 1, the
        // number the expected log messages quote.
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        Script& script = Current("T", text, kind);
        // Starting at the entry line matters for scripts that open with a procedure: its body must
        // run through calls only.
        script.nextLine = script.entryLine;
        marks.clear();
        StepAll(script);
        return marks;
    }

    // Emptied before each run, so a test that runs several scripts compares one run at a time.
    std::vector<std::string> marks;
};

using Marks = std::vector<std::string>;

TEST_F(FlowCommandsTest, IfAndElseRunTheLinesOfTheBranchTaken)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        Marks ran;
    };
    // A "} else {" has two roles: a false "if" skips to it and runs what follows, while a taken
    // branch that reaches it skips to its closing brace. That is why the chain with two of them
    // gives b and d: the second is reached by running b. In the brace cases the false "if" opens
    // one block and the nested "if" a second, so "}}" ends both, while "} }" ends only the inner
    // one and a further "}" is needed.
    const Case cases[] = {
        {"false skips its block", {"if 5 > 10 {", "mark x", "}", "mark y"}, {"y"}},
        {"true with { alone", {"if 1 == 1", "{", "mark a", "}", "mark b"}, {"a", "b"}},
        {"false with { alone", {"if 1 == 2", "{", "mark a", "}", "mark b"}, {"b"}},
        {"nested", {"if 0 == 1 {", "if 1 == 1 {", "mark a", "}", "mark b", "}", "mark c"}, {"c"}},
        {"else after false", {"if 1 == 2 {", "mark a", "} else {", "mark b", "}", "mark c"}, {"b", "c"}},
        {"else after true", {"if 1 == 1 {", "mark a", "} else {", "mark b", "}", "mark c"}, {"a", "c"}},
        {"else holding a block",
         {"if 1 == 1 {", "mark x", "} else {", "if 1 == 1 {", "mark a", "}", "mark b", "}", "mark c"},
         {"x", "c"}},
        {"else if chain",
         {"if 1 == 2 {", "mark a", "} else {", "mark b", "} else {", "mark c", "}", "mark d"},
         {"b", "d"}},
        {"empty else", {"if 1 == 1 {", "mark x", "} else {", "}", "mark c"}, {"x", "c"}},
        {"} else alone skips nothing", {"if 1 == 1 {", "mark x", "} else", "mark y", "}", "mark c"}, {"x", "y", "c"}},
        {"} else { as the last line", {"if 1 == 1 {", "mark x", "} else {"}, {"x"}},
        {"unclosed else resumes at the last line",
         {"if 1 == 1 {", "mark x", "} else {", "mark y", "mark z"},
         {"x", "z"}},
        {"~= within 0.0001", {"if 1.00001 ~= 1 {", "mark a", "}"}, {"a"}},
        {"~= beyond 0.0001", {"if 1.001 ~= 1 {", "mark a", "}"}, {}},
        {"case-sensitive texts", {"if abc == ABC {", "mark a", "}", "mark b"}, {"b"}},
        {"}} closes two blocks", {"if 1 == 2 {", "if 1 == 1 {", "mark a", "}}", "mark b"}, {"b"}},
        {"} } closes one", {"if 1 == 2 {", "if 1 == 1 {", "mark a", "} }", "mark b", "}", "mark c"}, {"c"}},
        {"unclosed false block ends the script", {"if 1 == 2 {", "mark a", "mark b"}, {}},
        {"false without {, past the end", {"if 1 == 2"}, {}},
        {"variables compared", {"n = 3", "if $n >= 3 {", "mark a", "}"}, {"a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarksOf(c.lines), c.ran) << c.name;
}

// Without a full condition the command reports and does not skip, so the lines of the block run in
// order as they would after a true condition.
TEST_F(FlowCommandsTest, IfWithTooFewArgumentsLogsItsErrorAndRunsTheBlock)
{
    EXPECT_EQ(MarksOf({"if a ==", "{", "mark a", "}", "mark b"}), (Marks{"a", "b"}));
    EXPECT_EQ(LogText(), "[Script Error] T.script Line 1: Not enough parameters specified with 'if' command\n");
}

TEST_F(FlowCommandsTest, OperatorsCompareTextsOrNumbersInTheirOwnWay)
{
    struct Case {
        const char* left;
        const char* op;
        const char* right;
        bool holds;
    };
    // "==" and "!=" compare the words as text, so 1 and 1.0 differ. The ordering and "~="
    // operators compare numbers: 10 is greater than 9, although as text it would sort first, and
    // "1abc" counts as its leading 1.
    const Case cases[] = {
        {"1", "==", "1.0", false},   {"a", "!=", "b", true},         {"2", ">=", "2", true},
        {"3", "<=", "2", false},     {"10", ">", "9", true},         {"-1", "<", "-2", false},
        {"1", "!~=", "1.001", true}, {"1", "!~=", "1.00001", false}, {"1abc", "==", "1abc", true},
        {"1abc", ">", "0.5", true},  {"1", "=<", "2", false},        {"1", "<>", "2", false},
        {"2", "= =", "2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConditionHolds(c.left, c.op, c.right), c.holds) << c.left << " " << c.op << " " << c.right;
    // The last three rows use unknown operators, yet nothing is logged: ConditionHolds just
    // returns false, and naming the operator happens when a script line runs.
    EXPECT_EQ(LogText(), "");

    // A word that is no number reads 0, with the conversion's own line.
    EXPECT_TRUE(ConditionHolds("abc", ">", "-1"));
    EXPECT_EQ(LogText(), "[Script/FSM Error] Failed to convert 'abc' to a number\n");
}

// Never true, as before, and named once per line however often it runs: written out (compared in
// place) or read from a variable (compared by the command).
TEST_F(FlowCommandsTest, AnUnknownOperatorIsNeverTrueAndNamedOncePerLine)
{
    const std::vector<std::string> lines = {"op=<>",  "if 1 <> 2 {", "mark a",      "}",      "if 1 $op 2 {",
                                            "mark b", "}",           "if 1 != 2 {", "mark c", "}"};
    // Two bad lines over three runs would give six messages; only two may appear, although every
    // run passes through Current again.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(MarksOf(lines, ScriptKind::Loop), (Marks{"c"}));
    EXPECT_EQ(LogText(),
              "[Script Error] T.script Line 2: '<>' is no 'if' operator; the condition is never true\n"
              "[Script Error] T.script Line 5: '<>' is no 'if' operator; the condition is never true\n");
}

TEST_F(FlowCommandsTest, CallPassesParametersAndEndReturnsAfterTheCall)
{
    const std::vector<std::string> lines = {
        "procedure Greet",      "mark $_parameter1", "mark $_parameter2", "end",
        "call Greet Alice Bob", "call Greet Carol",  "mark done",         "end",
        "mark after",
    };
    // A shorter call keeps "_parameter2"; "end" reached without a call goes on.
    EXPECT_EQ(MarksOf(lines), (Marks{"Alice", "Bob", "Carol", "Bob", "done", "after"}));
    // The last "end" runs with nothing on the stack, so the stack must be empty here without that
    // line having stopped the script.
    const Script& script = engine.scripts.at("T");
    EXPECT_TRUE(script.callStack.empty());
    // Parameters are ordinary local variables of the script and stay set after the procedure
    // returns.
    EXPECT_EQ(script.localVariables.at("_parameter1"), "Carol");
    EXPECT_EQ(LogText(), "");
}

TEST_F(FlowCommandsTest, CallReportsAMissingNameOrProcedureAndGoesOn)
{
    EXPECT_EQ(MarksOf({"call", "call Missing", "mark on"}), (Marks{"on"}));
    EXPECT_EQ(
        LogText(),
        "[Script Error] T.script Line 1: Not enough parameters specified with 'procedure' command\n"
        "[Script Warning] T.script Line 2: Could not find procedure name specified with 'call' command: 'Missing'\n");
}

// The stack starts two calls short of its bound: the third nested call is skipped and the two
// made return as usual.
TEST_F(FlowCommandsTest, ACallPastTheDeepestStackIsSkippedWithAnError)
{
    Script& script = Current("T", "procedure R\nmark in\ncall R\nend\ncall R\nmark after\n", ScriptKind::Other);
    script.nextLine = script.entryLine;
    // The filler entries are return lines. Pointing them beyond the last line means none of them
    // would lead back into the script.
    const int32_t pastTheEnd = static_cast<int32_t>(script.lines.size()) + 1;
    // Filling the stack directly brings it near its limit without making a million calls.
    script.callStack.assign(kDeepestCallStack - 2, pastTheEnd);
    marks.clear();
    // Ten steps cover the two calls that fit, their marks, the skipped third call, both returns
    // and the final mark.
    for (int line = 0; line < 10; ++line)
        script.Step();
    EXPECT_EQ(marks, (Marks{"in", "in", "after"}));
    // The two real calls were popped and the filler entries are untouched, so the skipped call
    // left nothing to return from.
    EXPECT_EQ(script.callStack.size(), kDeepestCallStack - 2);
    EXPECT_EQ(LogText(), "[Script Error] T.script Line 3: Procedures nested deeper than 1000000 calls; the 'call' is skipped\n");
}

TEST_F(FlowCommandsTest, CallAndEndWithoutARunningScriptChangeNothing)
{
    // With no current script the log prefix has an empty name and no line number, so the message
    // starts with ".script :".
    engine.currentScript.clear();
    engine.runningLocals = nullptr;
    EXPECT_EQ(engine.Execute("call", {"Greet", "x"}), 1);
    EXPECT_EQ(engine.Execute("end", {}), 1);
    EXPECT_EQ(engine.Execute("halt", {}), 1);
    EXPECT_EQ(LogText(),
              "[Script Warning] .script : Could not find procedure name specified with 'call' command: 'Greet'\n");
}

TEST_F(FlowCommandsTest, HaltStopsAScriptOnItsLineButNotALoopScript)
{
    Script& script = Current("T", "mark a\nhalt\nmark b\n", ScriptKind::Menu);
    marks.clear();
    for (int i = 0; i < 5; ++i) {
        engine.continueRunning = true;
        EXPECT_EQ(script.Step(), 1);
    }
    EXPECT_EQ(marks, (Marks{"a"}));
    EXPECT_EQ(script.nextLine, 2) << "parked on the halt line";
    EXPECT_FALSE(engine.continueRunning);

    // In a loop script neither the halt nor the pause keeps the last line from being reached.
    EXPECT_EQ(MarksOf({"mark a", "halt", "pause", "mark b"}, ScriptKind::Loop), (Marks{"a", "b"}));
}

TEST_F(FlowCommandsTest, PauseMakesTheScriptWaitWhereOtherFlowLinesLetItGoOn)
{
    Script& script = Current("T", "pause\nif 1 == 1 {\n}\nend\n", ScriptKind::Menu);
    // Pairs of a line number, counted from 1, and the flag expected after that line alone has run.
    const std::pair<int32_t, bool> keepAfter[] = {{1, false}, {2, true}, {3, true}, {4, true}};
    for (const auto& [line, keep] : keepAfter) {
        // Starts from the opposite of the expected value, so the check passes only if the step
        // itself writes the flag.
        engine.continueRunning = !keep;
        script.nextLine = line;
        EXPECT_EQ(script.Step(), 1);
        EXPECT_EQ(engine.continueRunning, keep) << "line " << line;
    }
}

TEST_F(FlowCommandsTest, PrintWritesItsFirstArgumentOrAnEmptyLineFlushed)
{
    // The text is read straight after each command, so output still sitting in a buffer would be
    // missed. It also accumulates: the second check contains the first line as well.
    CapturedStdout out;
    EXPECT_EQ(engine.Execute("print", {"hello world", "ignored"}), 1);
    EXPECT_EQ(out.Text(), "hello world\n");
    EXPECT_EQ(engine.Execute("print", {}), 1);
    EXPECT_EQ(out.Text(), "hello world\n\n");
}

}  // namespace
