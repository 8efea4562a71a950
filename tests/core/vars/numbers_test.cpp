#include "core/vars/numbers.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
TEST(Numbers, FloatToTextTrimsZerosAndPoint)
{
    struct Case {
        float value;
        int precision;
        const char* text;
    };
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
        bool ok = !c.ok;
        EXPECT_EQ(TextToFloat(c.text, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    EXPECT_TRUE(std::isinf(TextToFloat("inf")));
    const std::string log = LogText();
    EXPECT_NE(log.find("[Script/FSM Error] Failed to convert 'word' to a number\n"), std::string::npos);
    EXPECT_NE(log.find("[Script/FSM Error] Failed to convert '' to a number\n"), std::string::npos);
    EXPECT_NE(log.find("[Script/FSM Error] Failed to convert '1e39' to a number\n"), std::string::npos);
    EXPECT_EQ(log.find("'3abc'"), std::string::npos);
}

TEST(Numbers, TextToIntRoundsDownAndStaysInRange)
{
    ScopedWorkDir dir;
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
