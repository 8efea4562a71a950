/*
 * Checks the conversions between numbers and text in both directions. The expected results stand
 * in tables or come from snprintf and strtof, so a shortcut for whole numbers cannot drift from
 * the standard functions. Text that cannot be read is expected to give 0 and, where the log is
 * checked, one message naming the text.
 */
#include "core/vars/numbers.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <limits>

namespace {
TEST(Numbers, FloatToTextTrimsZerosAndPoint)
{
    struct Case {
        float value;
        int precision;
        const char* text;
    };
    // The value is printed with the given number of decimals, then trailing zeros and a bare point
    // go. -1e-12 prints as -0.0000000000 with ten decimals and so ends as "-0", sign included.
    // 0.1f shows the digits of the nearest float.
    const Case cases[] = {
        {3.0f, 10, "3"},
        {2.5f, 10, "2.5"},
        {0.1f, 10, "0.1000000015"},
        {0.5f, 10, "0.5"},
        {-0.0f, 10, "-0"},
        {-1e-12f, 10, "-0"},
        {-1.0f, 10, "-1"},
        {100.0f, 10, "100"},
        {1.25f, 2, "1.25"},
        {1.999f, 2, "2"},
        {75.0f, 10, "75"},
        {1e10f, 10, "10000000000"},
        {10.0f, 0, "10"},  // a whole-number form keeps its zeros
        {-3.4028235e38f, 10, "-340282346638528859811704183484516925440"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToText(c.value, c.precision), c.text) << c.value << " with " << c.precision;
}

TEST(Numbers, TextToFloatReadsWhatTheStandardConversionReads)
{
    ScopedWorkDir dir;
    struct Case {
        const char* text;
        float value;
        bool ok;
    };
    const Case cases[] = {
        {" 7", 7.0f, true}, {"-2.5", -2.5f, true}, {"3abc", 3.0f, true},  {"0x10", 16.0f, true}, {"1e3", 1000.0f, true},
        {"", 0.0f, false},  {"word", 0.0f, false}, {"1e39", 0.0f, false}, {"-", 0.0f, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a flag that is never written fails the
        // test.
        bool ok = !c.ok;
        EXPECT_EQ(TextToFloat(c.text, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    // Infinity is accepted when spelled out, while 1e39, which is too large for a float, is
    // refused and read as 0.
    EXPECT_TRUE(std::isinf(TextToFloat("inf")));
    const std::string log = LogText();
    EXPECT_NE(log.find("[Script/FSM Error] Failed to convert 'word' to a number\n"), std::string::npos);
    EXPECT_NE(log.find("[Script/FSM Error] Failed to convert '' to a number\n"), std::string::npos);
    EXPECT_NE(log.find("[Script/FSM Error] Failed to convert '1e39' to a number\n"), std::string::npos);
    // The leading number is enough: trailing letters are ignored without a message.
    EXPECT_EQ(log.find("'3abc'"), std::string::npos);
}

// Whole numbers take a shorter road both ways; it must give what the fixed-point printing and the
// standard conversion give.
TEST(Numbers, WholeNumbersReadAndWriteAsTheStandardFunctionsDo)
{
    // Reference built from the standard printing: "2.5000000000" becomes "2.5", and "3.0000000000"
    // first becomes "3." and then "3". The point is always there, so the trimming cannot eat zeros
    // of the whole part.
    const auto printed = [](float value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.10f", static_cast<double>(value));
        std::string text = buffer;
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    };
    // 16777216 is 2 to the 24th, above which a float no longer holds each whole number; the next
    // one it can hold is 16777218.
    for (const float value :
         {0.0f, -0.0f, 1.0f, -7.0f, 16777216.0f, 16777218.0f, 123456792.0f, 1e14f, -9.99e14f, 1e15f, 2.5f, -1e-12f})
        EXPECT_EQ(FloatToText(value, 10), printed(value)) << value;
    for (const char* text : {"0", "-0", "007", "123456789", "999999999", "1234567890", "-16777217", "12a", "+5"}) {
        bool ok = false;
        const float read = TextToFloat(text, &ok);
        EXPECT_TRUE(ok) << text;
        EXPECT_EQ(read, std::strtof(text, nullptr)) << text;
        // -0 and 0 compare equal, so a lost sign shows only here.
        EXPECT_EQ(std::signbit(read), std::signbit(std::strtof(text, nullptr))) << text;
    }
}

TEST(Numbers, TextToIntRoundsDownAndStaysInRange)
{
    ScopedWorkDir dir;
    // Rounds towards minus infinity, so -2.5 gives -3 and not -2. Values beyond the range stop at
    // its ends. 2147483520 is the largest float below 2 to the 31st and must come through
    // unchanged.
    const std::pair<const char*, int> cases[] = {
        {"-0.5", -1},
        {"-2.5", -3},
        {"2.9", 2},
        {"7", 7},
        {"x", 0},
        {"1e20", std::numeric_limits<int>::max()},
        {"-inf", std::numeric_limits<int>::min()},
        {"nan", 0},
        {"2147483520", 2147483520},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TextToInt(text), value) << text;
}
}  // namespace
