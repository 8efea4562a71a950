#include <gtest/gtest.h>

#include "app/frame_loop.h"
#include "script/script_engine.h"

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
