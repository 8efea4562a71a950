/*
 * Checks the float to int32_t conversion, both the truncation inside the range and the inputs for
 * which a plain cast is undefined: values out of range, infinities and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/math/saturating_int.h"

namespace {

TEST(SaturatingInt32, TruncatesTowardZeroAndHoldsAtTheEndsOfTheRange)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // A float cannot hold 2147483647. The next float below 2147483648 is 128 lower, so 2147483520
    // passes unchanged while 2147483648 is already held at kMax.
    const struct {
        float value;
        int32_t expected;
    } cases[] = {
        {0.0f, 0},
        {-0.0f, 0},
        {2.9f, 2},
        {-2.9f, -2},
        {-0.5f, 0},
        {7.0f, 7},
        // The largest floats on either side of the ends of the range.
        {2147483520.0f, 2147483520},
        {2147483648.0f, kMax},
        {-2147483648.0f, kMin},
        {-2147483904.0f, kMin},
        {1e20f, kMax},
        {-1e20f, kMin},
        {kInf, kMax},
        {-kInf, kMin},
        {std::nanf(""), 0},
        {-std::nanf(""), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaturatingInt32(c.value), c.expected) << c.value;
}

}  // namespace
