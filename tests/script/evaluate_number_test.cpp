/*
 * Checks that a word beginning with '$' takes its number from the variable table and any other
 * word is converted directly, and that ParseVector3 treats each of its three words the same way.
 */
#include "script/evaluate_number.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace {
TEST(Numbers, EvaluateNumberReadsDollarVariables)
{
    ScopedWorkDir dir;
    VariableTable locals = {{"speed", "2.5"}, {"word", "fast"}};
    EXPECT_FLOAT_EQ(EvaluateNumber(&locals, "$speed"), 2.5f);
    EXPECT_FLOAT_EQ(EvaluateNumber(&locals, "4"), 4.0f);
    EXPECT_FLOAT_EQ(EvaluateNumber(&locals, "$missing"), 0.0f);
    EXPECT_FLOAT_EQ(EvaluateNumber(nullptr, "$speed"), 0.0f);
    // Read before the two failing conversions below, whose messages would otherwise be in the log.
    EXPECT_EQ(LogText(), "") << "a missing variable reads 0 without a message";
    EXPECT_FLOAT_EQ(EvaluateNumber(&locals, "$"), 0.0f);
    EXPECT_FLOAT_EQ(EvaluateNumber(&locals, "$word"), 0.0f);
    EXPECT_NE(LogText().find("Failed to convert '$' to a number"), std::string::npos);
    EXPECT_NE(LogText().find("Failed to convert 'fast' to a number"), std::string::npos);

    const std::string tokens[] = {"1", "$speed", "-3"};
    const std::array<float, 3> v = ParseVector3(tokens, &locals);
    EXPECT_EQ(v, (std::array<float, 3>{1.0f, 2.5f, -3.0f}));
}
}  // namespace
