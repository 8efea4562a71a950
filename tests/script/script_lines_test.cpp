/*
 * Runs single script lines and checks what they leave behind: variables, the words handed to
 * commands, step statuses and log reports. Most tests write a small script through the fixture,
 * make it current, and step it until a step returns 2. Commands registered by the tests, or a
 * recorder, stand at the far end and show what arrived. The engine's current script and running
 * locals are shared state that an ending script clears, so a test that goes on afterwards sets
 * them again.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/math/random_percent.h"
#include "core/text/log.h"
#include "core/vars/numbers.h"
#include "script_fixture.h"
#include "support/command_recorder.h"

namespace {

class ScriptLinesTest : public ScriptFixture {
protected:
    // The random source is global and outlives the test, so a fixed one set by a test is replaced
    // with an empty one here.
    ~ScriptLinesTest() override { SetRandomPercentSource({}); }

    // Runs the lines as the current script "Lines" from its first line to its end.
    Script& RunLines(const std::string& text)
    {
        // The Loop kind gets no closing lines at the load, so nothing runs but the dummy line and
        // the text given.
        Script& script = Current("Lines", text, ScriptKind::Loop);
        StepAll(script);
        return script;
    }
    std::string Local(const std::string& name) { return engine.scripts.at("Lines").localVariables.at(name); }
};

TEST_F(ScriptLinesTest, AssignmentFormsInTheirOrder)
{
    SetRandomPercentSource([] { return 50; });
    RunLines(
        "up++\ndown--\nx = 5\nempty=\nc=2\nc+=\nd=7\nd-=2\nm=3\nm*=$d\nq=1\nq/=0\nr=5\nr%=0\na=b=c\n"
        "p += 5\ny = RANDOM(1, 3)\nprocedure nothing\n");
    struct Case {
        std::string name;
        std::string value;
    };
    // m is 3 * 5 = 15 because $d is read after d-=2 has made it 5. "a=b=c" keeps only "b", and "p
    // += 5" is a plain assignment to the name "p+", as the operator is set off by a space. The
    // remainder by zero is NaN, whose spelling is taken from the same conversion instead of being
    // written out.
    const Case cases[] = {
        {"up", "1"},
        {"down", "-1"},
        {"x", "5"},
        {"empty", ""},
        {"c", "2"},
        {"d", "5"},
        {"m", "15"},
        {"q", "inf"},
        {"r", FloatToText(std::fmod(5.0f, 0.0f), 10)},
        {"a", "b"},
        {"p+", "5"},
        {"y", "2"},
        {"internal.temp01", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Local(c.name), c.value) << c.name;
    EXPECT_EQ(engine.scripts.at("Lines").localVariables.count("procedurenothing"), 0u);
    // The procedure left open is named at the load. "c+=" adds 0; the conversion's own line, then
    // where it stood.
    EXPECT_EQ(LogText(),
              "[Script Error] Lines.script Line 18: procedure 'nothing' has no 'end'; its lines run as the script's "
              "own\n"
              "[Script/FSM Error] Failed to convert '' to a number\n"
              "[Script Error] Lines.script Line 6: '' is not a number; 0 is used\n");
}

TEST_F(ScriptLinesTest, CompoundFormsWithoutACurrentScriptStoreNothingLocalAndAddZeroToGlobals)
{
    // With no script running, the right-hand side counts as 0: global.g stays 5 + 0 = 5 although
    // the line says 1. "++" needs no right-hand side, so global.h goes from unset to 1.
    engine.globalVariables["global.g"] = "5";
    EXPECT_EQ(engine.Execute("x+=1", {}), 1);
    EXPECT_EQ(engine.Execute("global.g+=1", {}), 1);
    EXPECT_EQ(engine.Execute("global.h++", {}), 1);
    EXPECT_EQ(engine.globalVariables, (VariableTable{{"global.g", "5"}, {"global.h", "1"}}));
}

TEST_F(ScriptLinesTest, ArgumentsExpandIndexGroupsThenReferences)
{
    const CommandRecorder recorder(engine, {"print"});
    // Inside brackets the whole name is looked up, so [$ab] gives 2. Outside them the shortest
    // known name wins: $ab reads "a" and leaves the "b", giving "1b". A lone $ and an unknown name
    // both give 0.
    Script& script = Current("Lines",
                             "print [$i] n[$i][$i] [$ab] $ab $ $none\nprint \"hi $name friend\"\n"
                             "print a[1]b[$i]\n");
    script.localVariables = {{"i", "3"}, {"a", "1"}, {"ab", "2"}, {"name", "Bob"}};
    StepAll(script);
    ASSERT_EQ(recorder.executed.size(), 3u);
    EXPECT_EQ(recorder.executed[0].arguments, (std::vector<std::string>{"[3]", "n[3][3]", "[2]", "1b", "0", "0"}));
    EXPECT_EQ(recorder.executed[1].arguments, (std::vector<std::string>{"hi Bob friend"}));
    // One group, then a tail whose references the second pass still expands.
    EXPECT_EQ(recorder.executed[2].arguments, (std::vector<std::string>{"a[1]b[3]"}));

    // The menu script skips the groups: its shortest-prefix rule reads "a" in "[$ab]".
    Script& menu = Current("__menu", "print [$ab]\n", ScriptKind::Menu);
    menu.localVariables = {{"a", "1"}, {"ab", "2"}};
    StepAll(menu);
    EXPECT_EQ(recorder.executed.back().arguments, (std::vector<std::string>{"[1b]"}));
}

TEST_F(ScriptLinesTest, RunawayExpansionStopsWithAnError)
{
    const CommandRecorder recorder(engine, {"print"});
    Script& script = Current("Loop", "print $x\n", ScriptKind::Menu);
    // The value contains its own reference, so each replacement brings back the same text;
    // expansion must give up by itself. The command is still called once afterwards.
    script.localVariables["x"] = "$x";
    ClearLog();
    StepAll(script);
    EXPECT_EQ(LogText(), "[Script Error] Loop.script Line 1: Too many variable references in one word\n");
    ASSERT_EQ(recorder.executed.size(), 1u);

    // Groups past the 32nd stay for the reference pass, whose shortest-prefix rule reads "a".
    script.localVariables = {{"a", "1"}, {"ab", "2"}};
    // The finished run above cleared both, and ExpandArguments looks names up through them. This
    // script is of the Menu kind but not named "__menu", and its groups are expanded all the same.
    engine.currentScript = "Loop";
    engine.runningLocals = &script.localVariables;
    std::string written;
    std::string expected;
    for (int i = 0; i < 34; ++i) {
        written += "[$ab]";
        expected += i < 32 ? "[2]" : "[1b]";
    }
    std::vector<std::string> words{written};
    engine.ExpandArguments(words);
    EXPECT_EQ(words[0], expected);
}

TEST_F(ScriptLinesTest, StatusesKeepFlagAndAFailingHandler)
{
    engine.RegisterCommand("give", [](std::vector<std::string>&) -> int32_t { throw std::runtime_error("boom"); });
    engine.RegisterCommand("wait", [&](std::vector<std::string>&) {
        engine.continueRunning = false;
        return 0;
    });
    engine.RegisterCommand("stop", [](std::vector<std::string>&) { return 2; });
    Script& script = Current("Lines", "give x\nwait\nstop\nunknown word\n");
    ClearLog();
    EXPECT_EQ(script.Step(), 1);  // "__DUMMY__"
    EXPECT_EQ(script.Step(), 0);
    const std::string failed = "[Script Error] Critical error ocurred while executing function 'give x'\n";
    const std::string named =
        "[Script Error] Lines.script Line 1: 'give' could not run this line (most often a word that is no number, or "
        "too few words); the line is skipped\n";
    EXPECT_EQ(LogText(), failed + named);
    EXPECT_EQ(script.nextLine, 2);
    // Goes back to the failing line: the exception is reported again, but the line that names
    // script and position is not.
    script.nextLine = 1;
    EXPECT_EQ(script.Step(), 0);
    EXPECT_EQ(LogText(), failed + named + failed) << "the line naming the script is given once";
    EXPECT_EQ(CurrentScriptLine, -1);

    engine.continueRunning = true;
    EXPECT_EQ(script.Step(), 0);
    EXPECT_FALSE(engine.continueRunning);
    // The same "wait" line runs again and its handler clears the flag as before, but with
    // autoContinue on the flag is true once the step is over.
    engine.autoContinue = true;
    script.nextLine = 2;
    EXPECT_EQ(script.Step(), 0);
    EXPECT_TRUE(engine.continueRunning);

    EXPECT_EQ(script.Step(), 2);
    engine.continueRunning = false;
    EXPECT_EQ(script.Step(), 1);
    EXPECT_TRUE(engine.continueRunning);
}

TEST_F(ScriptLinesTest, StepsOutsideTheLinesEndTheScriptAtPositionZero)
{
    Script& script = Current("Lines", "a=1\n");
    // One past the last line, a negative position and a huge one must all end the script without
    // reading a line. Each ending clears the current script and its locals, so the loop sets them
    // anew.
    for (const int32_t position : {static_cast<int32_t>(script.lines.size()), -4, 1 << 30}) {
        engine.currentScript = "Lines";
        engine.runningLocals = &script.localVariables;
        script.nextLine = position;
        EXPECT_EQ(script.Step(), 2) << position;
        EXPECT_EQ(script.nextLine, 0) << position;
        EXPECT_TRUE(engine.currentScript.empty()) << position;
        EXPECT_EQ(engine.runningLocals, nullptr) << position;
    }
}

TEST_F(ScriptLinesTest, ReportsNameTheScriptAndTheSourceLineInsideAStep)
{
    engine.RegisterCommand("check", [](std::vector<std::string>& arguments) {
        ReportScriptWarning("warned " + arguments.at(0));
        return ReportScriptError("failed") ? 1 : 0;
    });
    Script& script = Current("Intro", "// 1\n// 2\n\n   // 4\ncheck me\n", ScriptKind::Menu);
    ClearLog();
    StepAll(script);
    // Called outside a step there is a script name but no line, so the reports below carry the
    // name alone.
    engine.currentScript = "Intro";
    engine.Execute("check", {"again"});
    EXPECT_EQ(LogText(),
              "[Script Warning] Intro.script Line 5: warned me\n"
              "[Script Error] Intro.script Line 5: failed\n"
              "[Script Warning] Intro.script : warned again\n"
              "[Script Error] Intro.script : failed\n");
}

// A misspelt command is skipped as before but named, once per line however often it runs; the
// lines that are meant to do nothing stay silent.
TEST_F(ScriptLinesTest, AnUnknownWordIsLoggedOncePerLine)
{
    Script& script = Current("Intro",
                             "procedure Greet\nend\nstauts \"Welcome\" 4\nif 1 == 1\n{\nx = 1\n}\ny++\nz--\n"
                             "ligth create 1 2\nstauts again\n",
                             ScriptKind::Loop);
    ClearLog();
    for (int run = 0; run < 3; ++run) {
        engine.currentScript = "Intro";
        engine.runningLocals = &script.localVariables;
        StepAll(script);
    }
    EXPECT_EQ(LogText(),
              "[Script Error] Intro.script Line 3: Unknown command 'stauts'; the line is skipped\n"
              "[Script Error] Intro.script Line 10: Unknown command 'ligth'; the line is skipped\n"
              "[Script Error] Intro.script Line 11: Unknown command 'stauts'; the line is skipped\n");
    EXPECT_EQ(script.localVariables.at("x"), "1");

    // The menu runs under a name of its own; the log names its file.
    Script& menu = Current(kMenuScriptName, "mslider 1 2\n", ScriptKind::Menu);
    ClearLog();
    StepAll(menu);
    EXPECT_EQ(LogText(), "[Script Error] Menu.script Line 1: Unknown command 'mslider'; the line is skipped\n");
}

}  // namespace
