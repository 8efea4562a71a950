/*
 * Checks the values a new Light starts with, above all the sort bias it draws from the replaceable
 * random percent source.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/math/random_percent.h"
#include "media/lights/light.h"

TEST(Light, EachLightDrawsItsSortBiasFromTheRandomGenerator)
{
    std::srand(12345);
    std::vector<int> draws;
    for (int i = 0; i < 200; ++i)
        draws.push_back(std::rand() % 100);

    // Seeding again replays the same numbers, which match only if each Light takes exactly one
    // draw, so nothing else may call rand in this loop.
    std::srand(12345);
    std::set<float> seen;
    for (int draw : draws) {
        const Light light;
        // One of -1.00, -0.98, ..., 0.98, computed in single precision.
        ASSERT_EQ(light.sortBias, static_cast<float>(draw) * 0.02f - 1.0f);
        seen.insert(light.sortBias);
    }
    EXPECT_GT(seen.size(), 50u);
    EXPECT_GE(*seen.begin(), -1.0f);
    EXPECT_LE(*seen.rbegin(), 0.98f + 1e-6f);

    const Light light;
    EXPECT_EQ(light.colour, sf::Vector3f(1, 1, 1));
    EXPECT_FLOAT_EQ(light.range, 64.0f);
    EXPECT_FLOAT_EQ(light.storedRange, 64.0f);
    EXPECT_TRUE(light.dynamic);
    EXPECT_FALSE(light.scripted);
}

TEST(Light, TheSortBiasIsTheGamesRandomPercentDraw)
{
    // A draw of 37 gives 37 * 0.02 - 1 = -0.26.
    for (const int32_t draw : {0, 37, 99}) {
        SetRandomPercentSource([draw] { return draw; });
        const Light light;
        SetRandomPercentSource({});
        EXPECT_EQ(light.sortBias, static_cast<float>(draw) * 0.02f - 1.0f) << draw;
    }
}
