/*
 * Checks three helpers on known values and edge cases: the angle of a direction, a random number
 * from a range and the unit vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "core/math/object_math.h"

namespace {

TEST(AngleFromVector, UsesTheEnginesDegreeFactorAndIsNegativeUnlessZIsAboveZero)
{
    struct Case {
        float x, z;
        double degrees;
    };
    for (const Case c : {Case{1, 0, -0.0}, Case{-1, 0, -180.0053}, Case{0, 1, 90.00266}, Case{1, 1, 45.00133},
                         Case{0, -1, -90.00266}, Case{0, 0, -90.00266}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        const double angle = AngleFromVector(c.x, c.z);
        EXPECT_NEAR(angle, c.degrees, 5e-5);
        // EXPECT_NEAR takes -0.0 and 0.0 as equal, so the sign of the {1, 0} case needs a check of
        // its own.
        EXPECT_EQ(std::signbit(angle), std::signbit(c.degrees));
    }
}

TEST(RandomRange, GivesMinPlusWholeHundredthsOfTheSpanAndNeverMax)
{
    EXPECT_EQ(RandomRange(2.0f, 2.0f), 2.0f);
    std::srand(7);
    std::set<int> hundredths;
    for (int i = 0; i < 5000; ++i) {
        const float value = RandomRange(10.0f, 20.0f);
        ASSERT_GE(value, 10.0f);
        ASSERT_LT(value, 20.0f);
        // A hundredth of the span of 10 is 0.1, so 13.7 is step 37; steps 0 to 99 make the 100
        // values expected below.
        const float steps = (value - 10.0f) * 10.0f;
        ASSERT_NEAR(steps, std::round(steps), 1e-3f) << value;
        hundredths.insert(static_cast<int>(std::round(steps)));
    }
    EXPECT_EQ(hundredths.size(), 100u);
}

TEST(Normalize, ScalesToUnitLengthAndLeavesTheZeroVector)
{
    const sf::Vector3f unit = Normalize({3.0f, 0.0f, -4.0f});
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, 0.0f);
    EXPECT_FLOAT_EQ(unit.z, -0.8f);
    // Dividing by the zero length would give NaN, which equals nothing.
    EXPECT_EQ(Normalize({0.0f, 0.0f, 0.0f}), sf::Vector3f(0.0f, 0.0f, 0.0f));
}

}  // namespace
