/*
 * Runs short scripts, built from lines in memory, through engine.Run and checks the status,
 * current script, variables and log afterwards. Run answers 2 when a script has ended or is
 * refused as finished, 1 while a script keeps the engine, and 0 for an unknown name when no script
 * is current. The tests set process-wide globals such as FrameTime, which the fixture puts back
 * after each one. The last two check the command table, and the quit command in a forked child.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "core/runtime/globals.h"
#include "core/vars/numbers.h"
#include "frontend/game_state_vn.h"
#include "script/script_commands.h"
#include "script_fixture.h"
#include "states/game_state.h"
#include "support/captured_stdout.h"
#include "support/command_recorder.h"
#include "support/script_lines.h"

namespace {

class ScriptRunTest : public ScriptFixture {
protected:
    ~ScriptRunTest() override
    {
        // VNState and CurrentGameState may point at a GameStateVN on a test's own stack, which is
        // gone by the time this destructor runs.
        FrameTime = 0.0f;
        VNState = nullptr;
        CurrentGameState = nullptr;
    }

    Script& Add(const std::string& name, const std::vector<std::string>& lines, ScriptKind kind)
    {
        return engine.scripts[name] = ScriptOfLines(lines, kind);
    }
    std::string Local(const std::string& script, const std::string& name)
    {
        // A local that was never set reads as an empty string, because operator[] adds an empty
        // entry; an unknown script name throws.
        return engine.scripts.at(script).localVariables[name];
    }
};

TEST_F(ScriptRunTest, LoopScriptsRunAtTheRateOfTheSharedClock)
{
    struct Case {
        std::string rate;
        std::vector<float> frames;
        std::vector<std::pair<size_t, std::string>> runs;  // frame number from 1, deltaTime ("*": any)
    };
    const float sixtieth = 1.0f / 60.0f;
    const std::string sixtiethText = FloatToText(sixtieth, 10);
    // A rate of 2 gives a period of 0.5 s, which sixtieths reach at frames 30 and 60. With frames
    // of 1.2 s and 0.3 s the first run covers two whole periods, so deltaTime is 1, and the 0.2 s
    // left over plus 0.3 s make the next 0.5. Rates 0, inf and nan run the script in each frame
    // with the frame's own time.
    const std::vector<Case> cases{
        {"2", std::vector<float>(60, sixtieth), {{30, "0.5"}, {60, "0.5"}}},
        {"0", {sixtieth, sixtieth}, {{1, sixtiethText}, {2, sixtiethText}}},
        {"2", {1.2f, 0.3f}, {{1, "1"}, {2, "0.5"}}},
        {"inf", {sixtieth, sixtieth}, {{1, sixtiethText}, {2, sixtiethText}}},
        {"nan", {sixtieth, sixtieth}, {{1, sixtiethText}, {2, sixtiethText}}},
        {"1e38", {sixtieth, sixtieth}, {{1, "*"}, {2, "*"}}},  // a period far below a frame
    };
    for (const Case& c : cases) {
        settings.loopScriptRate = TextToFloat(c.rate);
        // The clock, the globals and the script's counter would otherwise carry over from the case
        // before.
        engine.loopClock = 0.0f;
        engine.globalVariables.clear();
        Add("Yard_loop", {"__DUMMY__", "count++"}, ScriptKind::Loop);
        std::vector<std::pair<size_t, std::string>> runs;
        for (size_t frame = 0; frame < c.frames.size(); ++frame) {
            FrameTime = c.frames[frame];
            const std::string before = Local("Yard_loop", "count");
            const int32_t status = engine.Run("Yard_loop");
            if (Local("Yard_loop", "count") != before) {
                EXPECT_EQ(status, 2) << c.rate;
                // Indexing runs by frame works for the starred case because its script runs in
                // each frame.
                const bool anyTime = frame < c.runs.size() && c.runs[frame].second == "*";
                runs.emplace_back(frame + 1, anyTime ? "*" : engine.GetVariable("global.deltaTime"));
                EXPECT_EQ(engine.currentScript, "") << c.rate;
            } else {
                // Not its time yet: the script stays the current one until it runs.
                EXPECT_EQ(status, 1) << c.rate;
                EXPECT_EQ(engine.currentScript, "Yard_loop") << c.rate;
            }
        }
        EXPECT_EQ(runs, c.runs) << c.rate;
    }
}

// A loop script that never waits is cut like an end, keeping its place for its next run.
TEST_F(ScriptRunTest, ALoopScriptThatNeverWaitsIsCutAndGoesOnAtItsNextRun)
{
    // p calls itself before its end line, so each round adds a return position and the end is
    // never reached.
    Script& script = Add("Spin_loop", {"__DUMMY__", "procedure p", "call p", "end", "call p"}, ScriptKind::Loop);
    script.procedures["p"] = 1;
    script.entryLine = 4;
    EXPECT_EQ(engine.Run("Spin_loop"), 2);
    EXPECT_EQ(engine.currentScript, "");
    const size_t callsInTheFirstRun = script.callStack.size();
    EXPECT_GT(callsInTheFirstRun, 1u);
    EXPECT_EQ(engine.Run("Spin_loop"), 2);
    // A stack that grows further shows that the second run kept the first run's returns. The log
    // below holds one warning for the two cut runs.
    EXPECT_GT(script.callStack.size(), callsInTheFirstRun);
    EXPECT_EQ(LogText(), "[Script Warning] Spin_loop.script ran 50000 lines in one frame without waiting; it goes "
                         "on in the next frame\n");
}

// A loop script's lines read and write its locals whatever way they run: in place, or the fuller
// way when a text must be read (a counter's first run, a compared text that is no plain number).
TEST_F(ScriptRunTest, ALoopScriptsLinesReadItsLocalsWhicheverWayTheyRun)
{
    Script& script = Add("Yard_loop", {"__DUMMY__", "n++", "if $t >= $n {", "m++", "}", "print $t"},
                         ScriptKind::Loop);
    // n becomes 2 and then 3 while t stays 2x. The condition holds in the first run, against 2,
    // and fails in the second, against 3, so m ends at 1.
    script.localVariables = {{"n", "1"}, {"t", "2x"}};
    const CapturedStdout out;
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(engine.Run("Yard_loop"), 2);
    EXPECT_EQ(out.Text(), "2x\n2x\n");
    EXPECT_EQ(Local("Yard_loop", "n"), "3");
    EXPECT_EQ(Local("Yard_loop", "m"), "1");
    EXPECT_EQ(engine.currentScript, "");
    EXPECT_EQ(LogText(), "");
}

TEST_F(ScriptRunTest, LoopScriptsGoOnPastWaitingCommandsButStopAtTheTextBox)
{
    GameStateVN vn;
    VNState = &vn;
    // The handler asks for a wait by clearing continueRunning; the loop script still reaches a=1
    // in the same run, past pause and halt too.
    engine.RegisterCommand("wait", [&](std::vector<std::string>&) {
        engine.continueRunning = false;
        return 1;
    });
    engine.RegisterCommand("say", [&](std::vector<std::string>&) {
        vn.textBoxShown = true;
        return 1;
    });
    Add("Yard_loop", {"__DUMMY__", "wait", "pause", "halt", "a=1"}, ScriptKind::Loop);
    EXPECT_EQ(engine.Run("Yard_loop"), 2);
    EXPECT_EQ(Local("Yard_loop", "a"), "1");
    EXPECT_EQ(engine.currentScript, "");

    Add("Talk_loop", {"__DUMMY__", "say", "b=1"}, ScriptKind::Loop);
    CurrentGameState = &vn;
    EXPECT_EQ(engine.Run("Talk_loop"), 1);
    EXPECT_EQ(Local("Talk_loop", "b"), "");
    EXPECT_EQ(engine.currentScript, "Talk_loop");
    EXPECT_EQ(CurrentGameState, &vn);
}

TEST_F(ScriptRunTest, AFinishedMapScriptIsRefusedUntilTheNextLevel)
{
    // The one-line script needs two runs: the first returns 1 and keeps it current, the second
    // returns 2 and sets levelScriptFinished. While that flag is set, a further run returns 2
    // without touching n.
    Add("Yard", {"__DUMMY__", "n++"}, ScriptKind::Map);
    EXPECT_EQ(engine.Run("Yard"), 1);
    EXPECT_EQ(engine.Run("Other"), 1) << "the current script keeps the engine";
    EXPECT_EQ(engine.Run("Yard"), 2);
    EXPECT_TRUE(engine.levelScriptFinished);
    EXPECT_EQ(engine.currentScript, "");
    EXPECT_EQ(engine.Run("Yard"), 2);
    EXPECT_EQ(engine.currentScript, "");
    EXPECT_EQ(Local("Yard", "n"), "1");
    EXPECT_EQ(engine.Run("Missing"), 0);

    engine.levelScriptFinished = false;  // as a level load does
    EXPECT_EQ(engine.Run("Yard"), 1);
    EXPECT_EQ(engine.currentScript, "Yard");
}

TEST_F(ScriptRunTest, SwitchingToAScriptOnItsLastLineStartsItAtItsEntryLine)
{
    Current("Talk", "procedure P\nend\nn++\nwait\n");
    engine.RegisterCommand("wait", [](std::vector<std::string>&) { return 1; });
    Script& talk = engine.scripts.at("Talk");
    ASSERT_EQ(talk.entryLine, 3);
    for (const int32_t position : {1, static_cast<int32_t>(talk.lines.size()) - 1}) {
        engine.currentScript.clear();
        talk.nextLine = position;
        EXPECT_EQ(engine.Run("Talk"), 1);
        EXPECT_EQ(talk.nextLine, 4) << position;
    }
    EXPECT_EQ(talk.localVariables.at("n"), "2");
}

TEST_F(ScriptRunTest, AHandlersTwoEndsTheRun)
{
    engine.RegisterCommand("over", [](std::vector<std::string>&) { return 2; });
    for (const ScriptKind kind : {ScriptKind::Other, ScriptKind::Map, ScriptKind::Loop}) {
        // The Map pass sets this flag, and the Loop pass after it expects it to be false.
        engine.levelScriptFinished = false;
        Add("Ends", {"over", "after=1"}, kind);
        EXPECT_EQ(engine.Run("Ends"), 2);
        EXPECT_EQ(engine.currentScript, "");
        EXPECT_EQ(engine.runningLocals, nullptr);
        EXPECT_EQ(engine.levelScriptFinished, kind == ScriptKind::Map);
        EXPECT_EQ(Local("Ends", "after"), "");
    }
}

TEST_F(ScriptRunTest, TheCommandTableHoldsTheFiftyThreeWords)
{
    const std::string expected =
        "print call end bind cheat unbind pause halt if } map image sound show hide bg play stop text status font "
        "give take vn auto timeout player gravity entity door shader move button carea label front back preload "
        "cursor crosshair game light sequence keeptrigger weapon hud flashlight skybox fog settings quit steam tile";
    std::string words;
    // The words are joined in table order, so a changed order fails as well as a missing word; the
    // size check below catches a command registered outside the list.
    for (const std::string_view word : kBuiltinCommandWords) {
        words += (words.empty() ? "" : " ") + std::string(word);
        EXPECT_EQ(engine.commands.count(std::string(word)), 1u) << word;
    }
    EXPECT_EQ(words, expected);
    EXPECT_EQ(engine.commands.size(), 53u);

    // An unbuilt word keeps the script going; a word in another case is no command.
    engine.continueRunning = false;
    EXPECT_EQ(engine.Execute("fog", {"on"}), 1);
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_EQ(engine.Execute("Print", {"hello"}), 1);
}

TEST_F(ScriptRunTest, QuitEndsTheProcessAtOnceAndPrintedTextArrives)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDOUT_FILENO);
        // There is no flush here: text still in the buffer of cout must be written out by quit.
        std::cout << "printed before quit";
        engine.Execute("quit", {});
        // Reached only if quit returns; status 3 then fails the check for 0 below, and the child
        // does not go on into the parent's half of the test.
        _exit(3);
    }
    // The parent has to close its own write end, or read would never report the end of the data
    // and the loop would hang.
    close(pipeEnds[1]);
    std::string received;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(received, "printed before quit");
}

}  // namespace
