// The script command "steam", without the Steam client library and with the stand-in one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/steam/steam.h"
#include "support/fake_steam_controls.h"
#include "script_fixture.h"

namespace {

// Runs "steam" commands on a bare script engine. The loaded library is state shared by the whole
// process, so it is unloaded after each test and cannot reach the next one.
class SteamCommandTest : public ScriptFixture {
protected:
    void TearDown() override { SteamUnload(); }

    void Steam(std::vector<std::string> arguments)
    {
        // Cleared first, so the check after the call shows that the command lets the script carry
        // on, even when it only logs an error.
        engine.continueRunning = false;
        EXPECT_EQ(engine.Execute("steam", std::move(arguments)), 1);
        EXPECT_TRUE(engine.continueRunning);
    }
    static std::string Error(const std::string& message) { return "[Script Error] .script : " + message + "\n"; }
};

TEST_F(SteamCommandTest, WithoutTheLibraryEveryFormLogsAndAnswersZero)
{
    SteamUnload();
    // This path names a library that is not there, so loading fails; the log is cleared afterwards
    // to leave only what the commands write.
    SteamInitFrom({(dir.Path() / "libsteam_api.so").string()});
    ClearLog();
    // At least three words are required, even for a screenshot. The first two calls fall short and
    // the third gets as far as the library.
    Steam({"screenshot"});
    Steam({"screenshot", "a"});
    Steam({"screenshot", "a", "b"});
    // Both variables start at 5, so the 0 read later must have been written by the failed checks
    // and is not just an unset variable.
    engine.globalVariables["global.won"] = "5";
    engine.globalVariables["global.kills"] = "5";
    Steam({"achievement", "check", "WIN", "global.won"});
    Steam({"stat", "check", "KILLS", "global.kills"});
    EXPECT_EQ(engine.GetVariable("global.won"), "0");
    EXPECT_EQ(engine.GetVariable("global.kills"), "0");
    const std::string advice =
        ", as steam isn't loaded! Make sure steam_api.dll and steam_appid.txt are in your game's folder!\n";
    // The text is compared exactly: the screenshot message has two spaces after "loaded!", the
    // other two have one.
    EXPECT_EQ(LogText(), Error("Not enough parameters specified with 'steam' command")
                             + Error("Not enough parameters specified with 'steam' command")
                             + "Failed to take screenshot, as steam isn't loaded!  Make sure steam_api.dll and "
                               "steam_appid.txt are in your game's folder!\n"
                             + "Failed to check achievement" + advice + "Failed to get stat" + advice);
}

TEST_F(SteamCommandTest, UnknownWordsAndMissingParametersAreReported)
{
    // The unknown words come with enough parameters to get past the count. A short "stat set" is
    // reported as 'steam stat', whereas a short "achievement check" is named in full.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"award", "a", "b"},
             {"achievement", "grant", "WIN"},
             {"achievement", "check", "WIN"},
             {"stat", "set", "KILLS"},
             {"stat", "double", "KILLS", "2"},
         })
        Steam(arguments);
    EXPECT_EQ(LogText(), Error("Unknown 'steam' command") + Error("Unknown 'steam achievement' command")
                             + Error("Not enough parameters specified with 'steam achievement check' command")
                             + Error("Not enough parameters specified with 'steam stat' command")
                             + Error("Unknown 'steam stat' command"));
}

// Repeats the setup with a library that loads, so the commands reach real calls whose effects can
// be read back.
class SteamCommandWithLibrary : public SteamCommandTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake_.Opened()) << fake_.Error();
        SteamInitFrom({STOREY_FAKE_STEAM_LIBRARY});
        // Stops the test here if loading failed, since the commands would otherwise just log their
        // advice and write 0.
        ASSERT_TRUE(SteamInitialised);
        ClearLog();
    }

    // Opens the same library file that SteamInitFrom loads. Both share one loaded copy, so a value
    // set through a control function is what the command reads.
    FakeSteamControls fake_{STOREY_FAKE_STEAM_LIBRARY};
};

TEST_F(SteamCommandWithLibrary, StatisticsAndAchievementsAreReadIntoVariablesAndChanged)
{
    // One statistic is a float and the other an integer; the same "stat check" form must read
    // both, giving "3.5" and "12".
    fake_.Control<void (*)(const char*, float)>("FakeSteam_SetFloatStat")("TIME", 3.5f);
    fake_.Control<void (*)(const char*, std::int32_t)>("FakeSteam_SetIntStat")("KILLS", 12);
    Steam({"stat", "check", "TIME", "global.time"});
    Steam({"stat", "check", "KILLS", "global.kills"});
    EXPECT_EQ(engine.GetVariable("global.time"), "3.5");
    EXPECT_EQ(engine.GetVariable("global.kills"), "12");

    Steam({"stat", "increment", "KILLS", "-2.5"});
    Steam({"stat", "check", "KILLS", "global.kills"});
    // 12 - 2.5 is 9.5, stored as 9. Cutting the step to -2 before adding it would give 10.
    EXPECT_EQ(engine.GetVariable("global.kills"), "9");  // an integer statistic keeps the whole part
    Steam({"stat", "set", "TIME", "1.25"});
    Steam({"stat", "check", "TIME", "global.time"});
    EXPECT_EQ(engine.GetVariable("global.time"), "1.25");

    // Starts locked, so the 1 read below comes from the unlock.
    fake_.SetAchievement("WIN", false);
    Steam({"achievement", "unlock", "WIN"});
    Steam({"achievement", "check", "WIN", "global.won"});
    EXPECT_EQ(engine.GetVariable("global.won"), "1");
    Steam({"achievement", "lock", "WIN"});
    Steam({"achievement", "check", "WIN", "global.won"});
    EXPECT_EQ(engine.GetVariable("global.won"), "0");

    Steam({"screenshot", "x", "y"});
    // The library records its calls, which is the only trace a screenshot leaves here.
    EXPECT_NE(fake_.Calls().find("TriggerScreenshot"), std::string::npos);
    EXPECT_EQ(LogText(), "");
}

}  // namespace
