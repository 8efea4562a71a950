/*
 * Checks how the argument list becomes a CommandLine and how a level's text becomes a number. The
 * argument tests pass the program name first, then read back the data folder, the level texts and
 * the flags for options that lack a value.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

TEST(CommandLine, OnlyTheFirstDataCountsAndGetsASlash)
{
    CommandLine line = ParseCommandLine({"storey", "-data", "Game", "-data", "Other"});
    ASSERT_TRUE(line.dataFolder.has_value());
    EXPECT_EQ(*line.dataFolder, "Game/");
    EXPECT_FALSE(line.dataWithoutFolder);

    // The slash is appended without looking at the text, so a folder already ending in one gets
    // two.
    EXPECT_EQ(*ParseCommandLine({"storey", "-data", "Game/"}).dataFolder, "Game//");
    EXPECT_FALSE(ParseCommandLine({"storey", "-DATA", "Game"}).dataFolder.has_value());
}

TEST(CommandLine, OptionsAsTheLastArgumentAreNotReadPastTheEnd)
{
    CommandLine line = ParseCommandLine({"storey", "-map", "3", "-map", "-data"});
    EXPECT_FALSE(line.dataFolder.has_value());
    // The last "-data" counts twice: as the level text of the "-map" before it and as an option
    // without a folder.
    EXPECT_TRUE(line.dataWithoutFolder);
    // "-map -data": the text after "-map" is taken as its level text, whatever it is.
    EXPECT_EQ(line.mapTexts, (std::vector<std::string>{"3", "-data"}));
    EXPECT_EQ(line.mapsWithoutLevel, 0);

    CommandLine trailing = ParseCommandLine({"storey", "-map", "2", "-map"});
    EXPECT_EQ(trailing.mapTexts, (std::vector<std::string>{"2"}));
    EXPECT_EQ(trailing.mapsWithoutLevel, 1);
}

TEST(CommandLine, ConsoleAnywhere)
{
    EXPECT_TRUE(ParseCommandLine({"storey", "-map", "1", "-console"}).console);
    EXPECT_FALSE(ParseCommandLine({"storey", "-Console"}).console);
}

TEST(CommandLine, LevelNumbersReadLikeTheStandardConversion)
{
    struct Case {
        const char* text;
        std::optional<int> level;
    };
    const Case cases[] = {
        {"5", 5},
        {"  7", 7},
        {"+3", 3},
        {"-1", -1},
        {"12abc", 12},
        {"abc", {}},
        {"", {}},
        {"-", {}},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"99999999999999999999", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLevelNumber(c.text), c.level) << '"' << c.text << '"';
}
