/*
 * Calls PumpScripts by hand, one call for each frame, and looks at the engine's state in between.
 * A script marked to continue is held while its timer or a video wait lasts, and is otherwise run
 * until it waits, ends or uses up the frame's share of lines.
 */
#include <gtest/gtest.h>

#include "app/frame_loop.h"
#include "core/text/log.h"
#include "script/script_engine.h"
#include "support/files.h"
#include "support/script_lines.h"

TEST(ScriptPump, WaitingScriptResumesInTheFrameItsTimerRunsOut)
{
    ScriptEngine engine;
    engine.currentScript = "Intro";
    engine.continueRunning = true;
    engine.waitTimer = 0.1f;
    PumpScripts(engine, 0.04f);
    PumpScripts(engine, 0.04f);
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_EQ(engine.currentScript, "Intro");
    // Two frames leave about 0.02 s of the 0.1; the third takes more than that, and the timer
    // stops at 0 instead of going negative.
    PumpScripts(engine, 0.04f);  // third frame: the timer reaches 0 and the script runs
    EXPECT_FLOAT_EQ(engine.waitTimer, 0.0f);
    EXPECT_FALSE(engine.continueRunning);
}

TEST(ScriptPump, VideoWaitHoldsTheScript)
{
    ScriptEngine engine;
    engine.currentScript = "Intro";
    engine.continueRunning = true;
    engine.waitForVideo = true;
    PumpScripts(engine, 0.04f);
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_FLOAT_EQ(engine.waitTimer, 0.0f);
}

// A procedure that calls itself never waits: each frame runs a bounded share of it, logged once,
// and the script stays current to go on.
TEST(ScriptPump, AScriptThatNeverWaitsGivesTheFrameBackAndGoesOnInTheNext)
{
    ScriptEngine engine;
    gScriptEngine = &engine;
    ClearLog();
    Script& script = engine.scripts["Spin"] = ScriptOfLines({"__DUMMY__", "procedure p", "call p", "end", "call p"});
    script.procedures["p"] = 1;
    script.entryLine = 4;
    engine.currentScript = "Spin";
    engine.continueRunning = true;
    PumpScripts(engine, 0.016f);
    const size_t callsInTheFirstFrame = script.callStack.size();
    EXPECT_GT(callsInTheFirstFrame, 1u);
    PumpScripts(engine, 0.016f);
    EXPECT_EQ(engine.currentScript, "Spin");
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_GT(script.callStack.size(), callsInTheFirstFrame);
    // Two frames were pumped, yet the warning stands in the log once.
    EXPECT_EQ(LogText(), "[Script Warning] Spin.script ran 50000 lines in one frame without waiting; it goes on in "
                         "the next frame\n");
    gScriptEngine = nullptr;
}
