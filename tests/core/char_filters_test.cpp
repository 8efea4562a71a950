/*
 * Checks the filters that remove or trim characters, the lookup table for Cyrillic second bytes in
 * UTF-8, and that the log appends text without adding anything.
 */
#include <gtest/gtest.h>

#include "core/text/char_filters.h"
#include "core/text/cyrillic_table.h"
#include "core/text/log.h"
#include "support/files.h"

namespace {

TEST(CharFilters, RemoveAndStrip)
{
    EXPECT_EQ(RemoveChar("a\rb\r", '\r'), "ab");
    EXPECT_EQ(StripGarbage("Sprites/a.png\r\xFD\xAB\xEE\xFE"), "Sprites/a.png");
    EXPECT_EQ(RemoveCR("\r\nx\r"), "\nx");
    for (const std::size_t length : {5u, 512u, 513u, 4000u}) {
        std::string text(length, 'x');
        // One carriage return inside and one at the end, so the result is two characters shorter
        // at each length.
        text[1] = '\r';
        text.back() = '\r';
        RemoveCRInPlace(text);
        EXPECT_EQ(text, std::string(length - 2, 'x'));
    }
}

TEST(CharFilters, Trim)
{
    EXPECT_EQ(Trim(" \t\r "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("a b"), "a b");
    // Trimming from the end stops at the line feed, which is not trimmed, so the carriage return
    // before it stays.
    EXPECT_EQ(Trim("\t a b\r\n \r"), "a b\r\n");
    // The second argument is a set of characters, taken off the end in whatever order they occur.
    EXPECT_EQ(TrimEnd("\ra\rb\r\n\r", "\r\n"), "\ra\rb");
    EXPECT_EQ(TrimEnd("\r\r", "\r"), "");
    EXPECT_EQ(TrimEnd("ab", "\r"), "ab");
}

TEST(CharFilters, EndsWith)
{
    EXPECT_TRUE(EndsWith("abc", ""));
    EXPECT_TRUE(EndsWith("x.script", ".script"));
    EXPECT_FALSE(EndsWith("x.Script", ".script"));
    EXPECT_FALSE(EndsWith("ab", "xab"));
}

TEST(Utf8CyrillicTable, HoldsTheSixtyFourLettersOfTheFirstByteD0)
{
    EXPECT_EQ(Utf8CyrillicTable.size(), 64u);
    // The cast turns 0x90 into -112, the form the keys have.
    const auto at = [](int secondByte) { return Utf8CyrillicTable.at(static_cast<std::int8_t>(secondByte)); };
    EXPECT_EQ(at(0x90), 0x0410);
    EXPECT_EQ(at(0xBF), 0x043F);
    EXPECT_EQ(at(0x80), 0x0440);
    EXPECT_EQ(at(0x81), 0x0401);
    EXPECT_EQ(at(0x82), 0x0442);
    EXPECT_EQ(at(0x8F), 0x044F);
    EXPECT_EQ(Utf8CyrillicTable.count(0x90), 0u) << "keys are the signed byte values";
}

TEST(Log, AppendsExactlyAndClears)
{
    ScopedWorkDir dir;
    Log("first\n");
    Log("second");
    EXPECT_EQ(LogText(), "first\nsecond");
    ClearLog();
    EXPECT_EQ(LogText(), "");
}

}  // namespace
