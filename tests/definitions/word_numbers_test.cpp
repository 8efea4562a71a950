#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/text/log.h"
#include "definitions/common/content_problems.h"
#include "definitions/common/word_numbers.h"
#include "support/files.h"

namespace {
// As an upper bound this leaves only the lower one to report: "-1" against {0, kNoLimit} is "below
// 0", while "11" against {0, 10} is "outside 0 to 10".
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// Reads one word the way a reader on line 3 of "X.dat" does and gives the log it wrote.
template <typename Read>
std::string LogOf(Read read)
{
    ClearLog();
    {
        // The inner scope ends the collector before the log is read, so the closing count of
        // unlisted problems is part of the returned text.
        ContentProblems problems("X.dat");
        problems.AtLine(3);
        read(problems);
    }
    return LogText();
}
}  // namespace

TEST(WordNumbers, IntegerWordsTable)
{
    ScopedWorkDir dir;
    const struct {
        std::string word;
        NumberRange range;
        // A range never changes the value: 11 stays 11 against 0 to 10. Only the 32-bit limits
        // clamp. "2.5" against {0, 1} gives 2, also out of range, yet just the whole-number
        // message is expected.
        int32_t value;
        std::string line;  // after "\"X.dat\" line 3: amount: "; empty when nothing is logged
    } cases[] = {
        {"25", {0, kNoLimit}, 25, ""},
        {"25 small", {0, kNoLimit}, 25, ""},  // text after the number is the rule's, not a fault
        {" -7\r", {}, -7, ""},
        {"abc", {}, 0, "\"abc\" is not a number; read as 0"},
        {"", {}, 0, "\"\" is not a number; read as 0"},
        {"-1", {0, kNoLimit}, -1, "\"-1\" is below 0; taken as it is"},
        {"11", {0, 10}, 11, "\"11\" is outside 0 to 10; taken as it is"},
        {"99999999999", {}, 2147483647, "\"99999999999\" is beyond the 32-bit range; read as 2147483647"},
        {"-99999999999", {}, -2147483647 - 1, "\"-99999999999\" is beyond the 32-bit range; read as -2147483648"},
        {"1e308", {}, 1, "\"1e308\" is not a whole number; read as 1"},
        {"2.5", {0, 1}, 2, "\"2.5\" is not a whole number; read as 2"},
        {"nan", {}, 0, "\"nan\" is not a number; read as 0"},
        {"\x01\x02", {}, 0, "\"\\x01\\x02\" is not a number; read as 0"},
    };
    for (const auto& c : cases) {
        // No case expects 12345, so a value left unassigned fails the comparison.
        int32_t value = 12345;
        const std::string log = LogOf([&](ContentProblems& problems) {
            value = WordToInt(c.word, {problems, "amount", c.range});
        });
        EXPECT_EQ(value, c.value) << c.word;
        // The whole log is compared, so a second message for the same word fails too.
        EXPECT_EQ(log, c.line.empty() ? "" : "\"X.dat\" line 3: amount: " + c.line + "\n") << c.word;
    }
}

TEST(WordNumbers, FloatWordsTable)
{
    ScopedWorkDir dir;
    const struct {
        std::string word;
        // 1e308 fits a double but not a float, so it is expected as 0 with a message, like the
        // infinities.
        float value;
        std::string line;  // after "\"X.dat\" line 3: hp x: "
    } cases[] = {
        {"0.5", 0.5f, ""},
        {"1", 1.0f, ""},
        {"0.25cm", 0.25f, ""},
        {"nan", 0.0f, "\"nan\" is not a finite number; read as 0"},
        {"-inf", 0.0f, "\"-inf\" is not a finite number; read as 0"},
        {"1e308", 0.0f, "\"1e308\" is not a finite number; read as 0"},
        {"99999999999", 99999999999.0f, "\"99999999999\" is outside 0 to 1; placed there all the same"},
        {"-1", -1.0f, "\"-1\" is outside 0 to 1; placed there all the same"},
        {"x", 0.0f, "\"x\" is not a number; read as 0"},
    };
    for (const auto& c : cases) {
        float value = 12345.0f;
        const std::string log = LogOf([&](ContentProblems& problems) {
            // The fourth member replaces the ending "taken as it is" in the out-of-range message.
            value = WordToFloat(c.word, {problems, "hp x", {0.0, 1.0}, "placed there all the same"});
        });
        EXPECT_EQ(value, c.value) << c.word;
        EXPECT_EQ(log, c.line.empty() ? "" : "\"X.dat\" line 3: hp x: " + c.line + "\n") << c.word;
    }
}

TEST(WordNumbers, ColourBytesKeepTheLowEightBitsAndSaySo)
{
    ScopedWorkDir dir;
    const struct {
        std::string word;
        // 300 is 256 + 44, so 44 remains; -1 has all low bits set, giving 255. The fraction of
        // 255.9 is dropped before the range matters, so nothing is logged.
        uint8_t value;
        std::string line;  // after "\"X.dat\" line 3: fog red: "
    } cases[] = {
        {"128", 128, ""},
        {"255.9", 255, ""},
        {"300", 44, "\"300\" is outside 0 to 255; its low 8 bits give 44"},
        {"-1", 255, "\"-1\" is outside 0 to 255; its low 8 bits give 255"},
        {"nan", 0, "\"nan\" is not a colour value; read as 0"},
        {"1e30", 0, "\"1e30\" is not a colour value; read as 0"},
        {"red", 0, "\"red\" is not a number; read as 0"},
    };
    for (const auto& c : cases) {
        uint8_t value = 7;
        const std::string log = LogOf([&](ContentProblems& problems) {
            value = WordToColourByte(c.word, {problems, "fog red"});
        });
        EXPECT_EQ(value, c.value) << c.word;
        EXPECT_EQ(log, c.line.empty() ? "" : "\"X.dat\" line 3: fog red: " + c.line + "\n") << c.word;
    }
}

TEST(ContentProblems, ListsTheFirstProblemsAndCountsTheRest)
{
    ScopedWorkDir dir;
    const int total = static_cast<int>(ContentProblems::kListedProblems) + 5;
    const std::string log = LogOf([&](ContentProblems& problems) {
        for (int line = 1; line <= total; ++line) {
            // A new line number makes each problem a different one; repeats on one line would be
            // named once and never reach the cap.
            problems.AtLine(line);
            problems.UnknownKeyword("junk\x7F");
        }
    });
    std::string expected;
    for (int line = 1; line <= static_cast<int>(ContentProblems::kListedProblems); ++line)
        expected +=
            "\"X.dat\" line " + std::to_string(line) + ": \"junk\\x7F\" is no keyword of this file; line ignored\n";
    expected += "\"X.dat\": 5 more problems not listed\n";
    EXPECT_EQ(log, expected);
}

// A problem met again, by the same reader or by a later reading of the file (a level built again,
// a sequence started again), is named once in the run and takes no place in the list.
TEST(ContentProblems, AProblemMetAgainIsNamedOnce)
{
    ScopedWorkDir dir;
    // Cleared once, outside the loop, so the log gathers all three readings; LogOf would clear it
    // before each.
    ClearLog();
    for (int reading = 0; reading < 3; ++reading) {
        ContentProblems problems("X.dat");
        problems.AtLine(3);
        // Were repeats counted, these would fill the list and push out the two problems that
        // follow.
        for (std::size_t i = 0; i < ContentProblems::kListedProblems; ++i)
            problems.UnknownKeyword("junk");
        problems.AtLine(4);
        problems.InFile("a problem of the whole file");
        problems.UnknownKeyword("other");
    }
    // There is no closing count either: repeats are not added to the unlisted problems.
    EXPECT_EQ(LogText(),
              "\"X.dat\" line 3: \"junk\" is no keyword of this file; line ignored\n"
              "\"X.dat\": a problem of the whole file\n"
              "\"X.dat\" line 4: \"other\" is no keyword of this file; line ignored\n");
}
