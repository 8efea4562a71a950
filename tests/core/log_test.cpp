#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/text/log.h"
#include "support/files.h"

TEST(EscapedForLog, Table)
{
    const std::string longName(250, 'a');
    const struct {
        std::string content;
        std::string shown;
    } cases[] = {
        {"Pistol", "Pistol"},
        {"Sprites\\Hp/Hp1.png", "Sprites\\Hp/Hp1.png"},  // backslashes of content stay
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"a\x01"
         "b",
         "a\\x01b"},
        {"line\nfalse line\r", "line\\x0Afalse line\\x0D"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"tab\tdel\x7F", "tab\\x09del\\x7F"},
        // Bytes that make no UTF-8 character: a lead without its continuation (what is left of
        // "\xC3\xAB" when a loader drops 0xAB), a stray continuation, an overlong form, a surrogate,
        // a code point beyond U+10FFFF and a character cut at the end.
        {"Floor\xC3.png", "Floor\\xC3.png"},
        {"a\xAB"
         "b",
         "a\\xABb"},
        {"\xC0\xAF", "\\xC0\\xAF"},
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"end\xE2\x82", "end\\xE2\\x82"},
        {"\xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF", "\xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBF"},
        {"", ""},
        {std::string(200, 'a'), std::string(200, 'a')},
        {longName, std::string(200, 'a') + "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapedForLog(c.content), c.shown) << c.content;
}

TEST(EscapedForLog, CutKeepsWholeCharactersAndCountsContentNotEscapes)
{
    // A two-byte character across the limit goes as a whole.
    EXPECT_EQ(EscapedForLog("ab\xC3\xA9", 3), "ab...");
    // The limit is on the content: four control bytes within it show as sixteen.
    EXPECT_EQ(EscapedForLog("\x01\x02\x03\x04", 4), "\\x01\\x02\\x03\\x04");
    EXPECT_EQ(EscapedForLog("\x01\x02\x03\x04z", 4), "\\x01\\x02\\x03\\x04...");
}

TEST(LogLineBuffer, SendsWholeEscapedLinesAndTheLastPartLineAtTheEnd)
{
    ScopedWorkDir dir;
    {
        LogLineBuffer buffer;
        std::ostream out(&buffer);
        out << "Failed to load image \"bad\x02name.png\"";
        EXPECT_EQ(LogText(), "");  // nothing before the line end
        out << ". Reason: none\nrest";
        EXPECT_EQ(LogText(), "Failed to load image \"bad\\x02name.png\". Reason: none\n");
    }
    EXPECT_EQ(LogText(), "Failed to load image \"bad\\x02name.png\". Reason: none\nrest\n");
}

TEST(LogOnce, ALineIsWrittenOncePerLogAndAgainAfterTheLogIsCleared)
{
    ScopedWorkDir dir;
    LogOnce("\"Maps.dat\" line 5: a problem\n");
    Log("between\n");
    LogOnce("\"Maps.dat\" line 5: a problem\n");
    LogOnce("\"Maps.dat\" line 6: another\n");
    EXPECT_EQ(LogText(), "\"Maps.dat\" line 5: a problem\nbetween\n\"Maps.dat\" line 6: another\n");
    ClearLog();
    LogOnce("\"Maps.dat\" line 5: a problem\n");
    EXPECT_EQ(LogText(), "\"Maps.dat\" line 5: a problem\n");
    {
        // Another working folder has a log of its own.
        ScopedWorkDir other;
        LogOnce("\"Maps.dat\" line 5: a problem\n");
        EXPECT_EQ(LogText(), "\"Maps.dat\" line 5: a problem\n");
    }
}

// A folder where the log file would be stands for a working folder the game may not write in
// (root ignores the permission bits, so those would not show it).
TEST(Log, UnwritableLogSaysSoOnceOnStandardErrorAndGoesOn)
{
    ScopedWorkDir dir;
    std::filesystem::create_directory(kLogFileName);
    testing::internal::CaptureStderr();
    ClearLog();
    Log("first\n");
    Log("second\n");
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error.find("\"Startup.log\" cannot be written in the working folder"), 0u) << error;
    EXPECT_TRUE(error.ends_with("the game runs without a log\n")) << error;
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "more than one line: " << error;
}
