/*
 * Runs rows of small steps through RunStepsUntilStopped and checks which ones ran, by the letter
 * each step appends, and what the call returned. The fixture installs the signal handling before
 * each test and forgets a received signal afterwards, because a remembered stop outlives the row
 * that saw it and would end the next one too.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "app/startup_steps.h"
#include "core/runtime/stop_signals.h"

namespace {
class StartupStepsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallStopSignals(); }
    void TearDown() override { ForgetStopSignal(); }
};
}  // namespace

TEST_F(StartupStepsTest, AllStepsRunInOrderWithoutASignal)
{
    std::string done;
    EXPECT_TRUE(RunStepsUntilStopped({[&] { done += "a"; }, [&] { done += "b"; }, [&] { done += "c"; }}));
    EXPECT_EQ(done, "abc");
}

TEST_F(StartupStepsTest, ASignalDuringAStepEndsTheRowAfterThatStep)
{
    for (int signal : {SIGTERM, SIGINT}) {
        std::string done;
        EXPECT_FALSE(RunStepsUntilStopped({[&] { done += "a"; },
                                           [&] {
                                               // The stop arrives while this step is running, yet
                                               // "b" is still appended: a step is not cut short.
                                               std::raise(signal);
                                               done += "b";
                                           },
                                           [&] { done += "c"; }}));
        EXPECT_EQ(done, "ab") << signal;
        // A later row started before the stop is forgotten runs nothing.
        EXPECT_FALSE(RunStepsUntilStopped({[&] { done += "d"; }}));
        EXPECT_EQ(done, "ab");
        ForgetStopSignal();
    }
}

TEST_F(StartupStepsTest, ASignalInTheLastStepStillCounts)
{
    EXPECT_FALSE(RunStepsUntilStopped({[] { std::raise(SIGTERM); }}));
}
