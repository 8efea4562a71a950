/*
 * Compares ResortStable with std::stable_sort on short, nearly sorted and shuffled lists, then
 * runs it on elements that can only be moved. Keys travel with their starting position while ByKey
 * looks at the key alone, so comparing whole pairs reveals two equal keys that changed places.
 */
#include "core/algorithm/resort_stable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using Keyed = std::pair<int, int>;  // key, then the position it started at

bool ByKey(const Keyed& a, const Keyed& b)
{
    return a.first < b.first;
}

std::vector<Keyed> WithPositions(const std::vector<int>& keys)
{
    std::vector<Keyed> keyed;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i)
        keyed.emplace_back(keys[static_cast<std::size_t>(i)], i);
    return keyed;
}

}  // namespace

// Same order as the standard stable sort, ties kept in their first order, whatever the start.
TEST(ResortStable, MatchesTheStandardStableSort)
{
    // The fixed seed gives the same shuffled keys on each run, so a failure can be repeated.
    std::mt19937 random(5);
    std::vector<std::vector<int>> cases{{}, {7}, {1, 2, 3, 4}, {4, 3, 2, 1}, {2, 1, 2, 1, 2}, {3, 3, 3}};
    std::vector<int> nearlySorted(200);
    for (int i = 0; i < 200; ++i)
        nearlySorted[static_cast<std::size_t>(i)] = i / 3;
    // Dividing by 3 made runs of three equal keys; the swap puts 50 at index 10 and 3 at index
    // 150.
    std::swap(nearlySorted[10], nearlySorted[150]);
    cases.push_back(nearlySorted);
    std::vector<int> shuffled(300);
    // Only 21 different keys for 300 elements, so ties are certain.
    std::uniform_int_distribution<int> key(0, 20);
    for (int& k : shuffled)
        k = key(random);
    cases.push_back(shuffled);

    for (const std::vector<int>& keys : cases) {
        std::vector<Keyed> expected = WithPositions(keys), resorted = expected;
        std::stable_sort(expected.begin(), expected.end(), ByKey);
        ResortStable(resorted.begin(), resorted.end(), ByKey);
        EXPECT_EQ(resorted, expected) << keys.size() << " keys";
    }
}

// Move-only elements, as the level's object list holds them.
TEST(ResortStable, SortsMoveOnlyElements)
{
    std::vector<std::unique_ptr<int>> list;
    for (int k : {5, 1, 4, 1})
        list.push_back(std::make_unique<int>(k));
    // The two 1s have equal values; only the address tells which one came first.
    const int* firstOne = list[1].get();
    ResortStable(list.begin(), list.end(), [](const auto& a, const auto& b) { return *a < *b; });
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].get(), firstOne);
    EXPECT_EQ(*list[1], 1);
    EXPECT_EQ(*list[2], 4);
    EXPECT_EQ(*list[3], 5);
}
