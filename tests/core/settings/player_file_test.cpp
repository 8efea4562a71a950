#include <gtest/gtest.h>

#include <sstream>

#include "core/settings/player_file.h"
#include "support/files.h"

namespace {
// Holds the results of one read. The three heights start at values the tests can recognise, so one
// that was not read shows up unchanged.
struct PlayerValues {
    PlayerStartValuesRecord start;
    float eyeHeight = 42.0f;
    float bobAmount = 1.0f;
    float duckEyeHeight = 25.2f;

    void Read(const std::string& text, LineSource source = LineSource::Disk)
    {
        std::istringstream in(text);
        // PlayerHeights has to refer to the fields here, since the tests look for the heights in
        // them after the call.
        ReadPlayerValues(in, source, start, PlayerHeights{eyeHeight, bobAmount, duckEyeHeight});
    }
};
}  // namespace

TEST(PlayerFile, LineThreeSetsAsManyValuesAsItHolds)
{
    struct Case {
        const char* line3;
        float multiplier, eye, bob, duck;
    };
    const Case cases[] = {
        {"1.5", 1.5f, 42.0f, 1.0f, 25.2f},
        {"1.5 50", 1.5f, 50.0f, 1.0f, 25.2f},
        {"2 48 0.5 30", 2.0f, 48.0f, 0.5f, 30.0f},
        {"2 48 0.5 30 99", 2.0f, 48.0f, 0.5f, 30.0f},  // a fifth number is not read
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the log check at the end of the loop free of lines from
        // earlier cases.
        ScopedWorkDir dir;
        PlayerValues values;
        values.Read(std::string("20\n256\n") + c.line3 + "\n");
        EXPECT_EQ(values.start.collisionRadius, 20);
        EXPECT_EQ(values.start.movementSpeed, 256);
        EXPECT_FLOAT_EQ(values.start.speedFactor, 2.0f);
        EXPECT_FLOAT_EQ(values.start.speedMultiplier, c.multiplier) << c.line3;
        EXPECT_FLOAT_EQ(values.eyeHeight, c.eye) << c.line3;
        EXPECT_FLOAT_EQ(values.bobAmount, c.bob) << c.line3;
        EXPECT_FLOAT_EQ(values.duckEyeHeight, c.duck) << c.line3;
        EXPECT_EQ(LogText(), "");
    }
}

TEST(PlayerFile, CarriageReturnsFromThePackDoNoHarm)
{
    ScopedWorkDir dir;
    PlayerValues values;
    values.Read("24\r\n64\r\n1.25 40\r\n", LineSource::Pack);
    EXPECT_EQ(values.start.collisionRadius, 24);
    EXPECT_EQ(values.start.movementSpeed, 64);
    EXPECT_FLOAT_EQ(values.start.speedFactor, 0.5f);
    EXPECT_FLOAT_EQ(values.start.speedMultiplier, 1.25f);
    EXPECT_FLOAT_EQ(values.eyeHeight, 40.0f);
    EXPECT_EQ(LogText(), "");
}

TEST(PlayerFile, TextThatIsNoNumberKeepsTheDefaultAndIsLogged)
{
    ScopedWorkDir dir;
    PlayerValues values;
    values.Read("wide\n99999999999\nfast 44\n");
    EXPECT_EQ(values.start.collisionRadius, 16);
    EXPECT_EQ(values.start.movementSpeed, 128);
    EXPECT_FLOAT_EQ(values.start.speedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(values.eyeHeight, 44.0f);
    EXPECT_EQ(LogText(),
              "Player.dat line 1: 'wide' is not a number; the default is kept\n"
              "Player.dat line 2: '99999999999' is not a number; the default is kept\n"
              "Player.dat line 3: 'fast' is not a number; the default is kept\n");
}

TEST(PlayerFile, ShortFileLeavesTheRestAlone)
{
    ScopedWorkDir dir;
    PlayerValues values;
    values.Read("30\n");
    EXPECT_EQ(values.start.collisionRadius, 30);
    EXPECT_EQ(values.start.movementSpeed, 128);
    EXPECT_FLOAT_EQ(values.start.speedFactor, 1.0f);
    EXPECT_FLOAT_EQ(values.eyeHeight, 42.0f);
}
