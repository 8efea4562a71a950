// Our side of the Steam binding, against a stand-in library that records the calls it gets.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/steam/steam.h"
#include "support/fake_steam_controls.h"
#include "support/files.h"

namespace {

// Shared tail of the five lines that the achievement and stat calls log without a usable library.
// The line "Steam isn't loaded!" goes without it.
const std::string kAdvice =
    ", as steam isn't loaded! Make sure steam_api.dll and steam_appid.txt are in your game's folder!\n";

// Every operation once, as a game without the library would run them.
void RunEveryOperation()
{
    // The order of these calls is part of the test: the log is compared as one string, so its
    // lines must come in this sequence. Only the two reading calls have an answer to check, false
    // and 0.
    EXPECT_FALSE(CheckAchievement("A"));
    UnlockAchievement("A");
    LockAchievement("A");
    EXPECT_EQ(GetStat("S"), 0.0f);
    SetStat("S", 1.0f);
    TriggerSteamScreenshot();
}

TEST(SteamWithoutLibrary, LogsItsLinesAndAnswersNeutrally)
{
    ScopedWorkDir dir;
    // SteamLoaded and SteamInitialised outlive a single test, so a library that an earlier test
    // left loaded is let go first.
    SteamUnload();
    // Nothing puts a library into the working folder, so loading from this path fails.
    SteamInitFrom({(dir.Path() / "libsteam_api.so").string()});
    EXPECT_FALSE(SteamLoaded);
    EXPECT_FALSE(SteamInitialised);
    RunEveryOperation();
    SteamShutdown();
    // The whole log is compared, so an extra line fails the test too. The screenshot and shutdown
    // calls add one line between them, the last.
    EXPECT_EQ(LogText(),
              "Initialising steam interface...\n"
              "steam_api.dll not loaded!\n"
              "Failed to check achievement"
                  + kAdvice + "Failed to unlock achievement" + kAdvice + "Failed to lock achievement" + kAdvice
                  + "Failed to get stat" + kAdvice + "Failed to set stat" + kAdvice + "Steam isn't loaded!\n");
}

// Fixture that runs the binding against the fake library. A test prepares achievements, stats or
// failures through fake_, calls the binding, then compares what the library recorded and what was
// logged.
class SteamWithLibrary : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
    // controls.
    void SetUp() override { ASSERT_TRUE(fake_.Opened()) << fake_.Error(); }

    // The function type is given by the caller and the function is found by its name, so the
    // compiler cannot check one against the other. The type must match the fake library's function
    // exactly.
    template <typename Function>
    Function Control(const char* name)
    {
        return fake_.Control<Function>(name);
    }
    std::string Calls() { return fake_.Calls(); }
    void Forget() { fake_.Forget(); }
    void SetAchievement(const char* name, bool unlocked) { fake_.SetAchievement(name, unlocked); }
    void Init()
    {
        SteamInitFrom({STOREY_FAKE_STEAM_LIBRARY});
        ASSERT_TRUE(SteamInitialised);
    }
    // The calls made from now on, without the interface look-ups.
    std::string CallsSince()
    {
        // Goes through the record line by line. Each recorded line must end in a line feed, since
        // the step to the next start relies on finding one. An Init line is not filtered out,
        // which is why the tests call Forget() after Init().
        std::string calls = Calls();
        std::string kept;
        for (std::size_t start = 0; start < calls.size();) {
            const std::size_t end = calls.find('\n', start);
            // The added 1 takes the line feed along: for "Shutdown\n" at start 0, end is 8 and 9
            // characters are copied.
            const std::string line = calls.substr(start, end - start + 1);
            // With position 0, rfind can match only at the very start, so this is a test for a
            // prefix.
            if (line.rfind("FindOrCreateUserInterface", 0) != 0)
                kept += line;
            start = end + 1;
        }
        return kept;
    }

    // Declared before fake_, so the working folder is set up before the fake library is opened and
    // goes away after it.
    ScopedWorkDir dir_;
    FakeSteamControls fake_{STOREY_FAKE_STEAM_LIBRARY};
};

TEST_F(SteamWithLibrary, InitialisesWithTheInterfaceListAndShutsDown)
{
    Init();
    EXPECT_TRUE(SteamLoaded);
    SteamInitFrom({STOREY_FAKE_STEAM_LIBRARY});  // already initialised: nothing happens
    SteamShutdown();
    // One Init line although SteamInitFrom ran twice: the second call never reached the library.
    // No look-up is recorded either, so initialising and shutting down do not fetch the
    // interfaces.
    EXPECT_EQ(Calls(),
              "Init SteamUser023 STEAMUSERSTATS_INTERFACE_VERSION013 STEAMSCREENSHOTS_INTERFACE_VERSION003 "
              "SteamUtils010\nShutdown\n");
    EXPECT_EQ(LogText(),
              "Initialising steam interface...\nSteam successfully initialised!\nSteamAPI_Shutdown success!\n");
}

TEST_F(SteamWithLibrary, RefusedInitialisationLeavesEveryOperationNeutral)
{
    // Must come before SteamInitFrom, as it sets what the library's own initialisation will
    // answer. The library then counts as loaded but not as initialised, and the operations have to
    // depend on the second.
    Control<void (*)(int)>("FakeSteam_SetInitResult")(2);
    SteamInitFrom({STOREY_FAKE_STEAM_LIBRARY});
    EXPECT_TRUE(SteamLoaded);
    EXPECT_FALSE(SteamInitialised);
    RunEveryOperation();
    SteamShutdown();
    // The operations have to stop inside the binding, so no achievement call may show up in the
    // record.
    EXPECT_EQ(Calls().find("Achievement"), std::string::npos);
    // The search minds upper and lower case, so the interface name STEAMSCREENSHOTS, which
    // initialisation may record, is not taken for a screenshot call.
    EXPECT_EQ(Calls().find("Screenshot"), std::string::npos);
    const std::string log = LogText();
    // The result is 0 only if the log begins with this text. The rest of the log is left open,
    // apart from the line looked for below.
    EXPECT_EQ(log.rfind("Initialising steam interface...\nSteam failed to initialise!\nFailed to check achievement", 0),
              0u);
    EXPECT_NE(log.find("Steam isn't loaded!\n"), std::string::npos);
}

TEST_F(SteamWithLibrary, AchievementsAreSetClearedAndRead)
{
    Init();
    Forget();
    SetAchievement("WIN", false);
    EXPECT_FALSE(CheckAchievement("WIN"));
    UnlockAchievement("WIN");
    EXPECT_TRUE(CheckAchievement("WIN"));
    UnlockAchievement("WIN");  // already unlocked: only checked
    LockAchievement("WIN");
    EXPECT_FALSE(CheckAchievement("WIN"));
    LockAchievement("WIN");  // not unlocked: only checked
    // One group for each of the seven calls above, in order. Unlocking and locking read the state
    // first, and only a real change is set and then stored: the first unlock leaves three lines,
    // the repeated one a single GetAchievement.
    EXPECT_EQ(CallsSince(),
              "GetAchievement WIN\n"
              "GetAchievement WIN\nSetAchievement WIN\nStoreStats\n"
              "GetAchievement WIN\n"
              "GetAchievement WIN\n"
              "GetAchievement WIN\nClearAchievement WIN\nStoreStats\n"
              "GetAchievement WIN\n"
              "GetAchievement WIN\n");
    EXPECT_EQ(LogText(), "Initialising steam interface...\nSteam successfully initialised!\n");

    // Failures are logged with the name.
    Control<void (*)(bool)>("FakeSteam_FailStore")(true);
    // The achievement was left locked above, so this unlock gets as far as storing, the step now
    // made to fail.
    UnlockAchievement("WIN");
    // The fake was never told of this name, so reading it fails; the answer is false and the
    // failure is logged.
    EXPECT_FALSE(CheckAchievement("UNKNOWN"));
    EXPECT_EQ(LogText(),
              "Initialising steam interface...\nSteam successfully initialised!\n"
              "Failed to store achievement unlock status for 'WIN'\n"
              "Failed to check achievement 'UNKNOWN'\n");
}

// The length is checked before the library is asked. A name of 128 characters goes through; one of
// 129 gets the neutral answer and a log line for each attempt.
TEST_F(SteamWithLibrary, NamesUpTo128CharactersPass)
{
    Init();
    const std::string fits(128, 'a');
    const std::string tooLong(129, 'a');
    Forget();
    SetAchievement(fits.c_str(), true);
    EXPECT_TRUE(CheckAchievement(fits));
    EXPECT_FALSE(CheckAchievement(tooLong));
    UnlockAchievement(tooLong);
    EXPECT_EQ(GetStat(tooLong), 0.0f);
    // Only the name that fits reached the library. The three calls with the long name left no
    // trace in the record.
    EXPECT_EQ(CallsSince(), "GetAchievement " + fits + "\n");
    EXPECT_EQ(LogText(), "Initialising steam interface...\nSteam successfully initialised!\n"
                       "Achievement name '" + tooLong + "' is too long!\n"
                       "Achievement name '" + tooLong + "' is too long!\n"
                       "Stat name '" + tooLong + "' is too long!\n");
}

// A stat is asked for as a float and, if that fails, as an integer. Setting one reads the current
// value first, skips the rest if it is unchanged, tries the float form, then the integer form, and
// stores only after one of them worked.
TEST_F(SteamWithLibrary, StatisticsFallBackFromFloatToInteger)
{
    Init();
    Forget();
    Control<void (*)(const char*, std::int32_t)>("FakeSteam_SetIntStat")("KILLS", 7);
    Control<void (*)(const char*, float)>("FakeSteam_SetFloatStat")("TIME", 1.5f);
    EXPECT_EQ(GetStat("KILLS"), 7.0f);
    EXPECT_EQ(GetStat("TIME"), 1.5f);
    SetStat("KILLS", 7.0f);  // unchanged: nothing set
    SetStat("KILLS", 8.5f);
    // The integer form cut 8.5 down to 8, and reading it back gives that whole number.
    EXPECT_EQ(GetStat("KILLS"), 8.0f);
    SetStat("TIME", 2.25f);
    EXPECT_EQ(GetStat("TIME"), 2.25f);
    EXPECT_EQ(GetStat("NONE"), 0.0f);
    SetStat("NONE", 1.0f);
    // For the unknown stat both ways of setting fail, so its last group ends without StoreStats.
    EXPECT_EQ(CallsSince(),
              "GetStatFloat KILLS\nGetStatInt32 KILLS\n"
              "GetStatFloat TIME\n"
              "GetStatFloat KILLS\nGetStatInt32 KILLS\n"
              "GetStatFloat KILLS\nGetStatInt32 KILLS\nSetStatFloat KILLS 8.500000\nSetStatInt32 KILLS 8\nStoreStats\n"
              "GetStatFloat KILLS\nGetStatInt32 KILLS\n"
              "GetStatFloat TIME\nSetStatFloat TIME 2.250000\nStoreStats\n"
              "GetStatFloat TIME\n"
              "GetStatFloat NONE\nGetStatInt32 NONE\n"
              "GetStatFloat NONE\nGetStatInt32 NONE\nSetStatFloat NONE 1.000000\nSetStatInt32 NONE 1\n");
    // The failure to get the stat is logged twice because SetStat also reads before it writes: one
    // line comes from GetStat, one from SetStat.
    EXPECT_EQ(LogText(),
              "Initialising steam interface...\nSteam successfully initialised!\n"
              "Failed to get stat 'NONE'\nFailed to get stat 'NONE'\nFailed to set stat 'NONE'\n");

    // A float the integer form cannot hold is clamped to the 32-bit range, not converted blindly.
    SetStat("KILLS", 1e20f);
    // The largest 32-bit integer has no exact float form. Both sides round to 2147483648, so they
    // compare equal.
    EXPECT_EQ(GetStat("KILLS"), 2147483647.0f);
}

TEST_F(SteamWithLibrary, ScreenshotGoesToTheScreenshotInterface)
{
    Init();
    Forget();
    TriggerSteamScreenshot();
    // Once the library's context has changed, the interface has to be looked up again before the
    // next screenshot.
    Control<void (*)()>("FakeSteam_NewContext")();
    TriggerSteamScreenshot();
    // Uses the unfiltered record, because the look-ups that CallsSince() leaves out are what is
    // tested here.
    EXPECT_EQ(Calls(),
              "FindOrCreateUserInterface 7 STEAMSCREENSHOTS_INTERFACE_VERSION003\nTriggerScreenshot\n"
              "FindOrCreateUserInterface 7 STEAMSCREENSHOTS_INTERFACE_VERSION003\nTriggerScreenshot\n");
}

}  // namespace
