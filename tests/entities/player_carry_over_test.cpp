/*
 * Checks which weapon a carry-over record puts in the player's hand and how its magazines and
 * ammunition are filled. Start weapons count from one, while `currentWeapon` and the record's
 * lists count from zero, with -1 for empty hands. The tests need no level: they fill a record,
 * pass it to a free function and look at the record or at the index returned.
 */
#include <gtest/gtest.h>

#include "entities/player_carry_over.h"

TEST(PlayerCarryOver, OnlyStartWeaponsOneToTenAreGiven)
{
    const std::vector<int32_t> magazines = {6, 12, 30};
    for (int32_t startWeapon : {0, 11, -3}) {
        PlayerCarryOverRecord carry;
        ApplyStartWeapon(carry, startWeapon, magazines);
        EXPECT_EQ(carry.currentWeapon, -1) << startWeapon;
        EXPECT_EQ(std::count(carry.owned.begin(), carry.owned.end(), 1), 0) << startWeapon;
    }
    PlayerCarryOverRecord carry;
    ApplyStartWeapon(carry, 2, magazines);
    EXPECT_EQ(carry.currentWeapon, 1);
    EXPECT_EQ(carry.owned[1], 1);
    // Every weapon in the list gets a full magazine and as much ammunition, not just the start
    // weapon; entry 3 lies past the list and stays 0.
    for (size_t i = 0; i < magazines.size(); ++i) {
        EXPECT_EQ(carry.magazine[i], magazines[i]);
        EXPECT_EQ(carry.ammunition[i], magazines[i]);
    }
    EXPECT_EQ(carry.magazine[3], 0);
}

TEST(PlayerCarryOver, NewGameDropsThePreviousGamesWeapons)
{
    const std::vector<int32_t> magazines = {6, 12, 30};
    PlayerCarryOverRecord carry;
    carry.health = 12;
    carry.armour = 50;
    carry.owned = {1, 1, 1};
    carry.currentWeapon = 2;
    // A nearly empty magazine, to show that the reset refills weapon 2 to 30 although it is no
    // longer owned.
    carry.magazine[2] = 1;

    ResetCarryOverForNewGame(carry, 1, magazines);
    EXPECT_EQ(carry.health, 100);
    EXPECT_EQ(carry.armour, 0);
    EXPECT_EQ(carry.currentWeapon, 0);
    EXPECT_EQ(carry.owned[0], 1);
    EXPECT_EQ(carry.owned[1], 0);
    EXPECT_EQ(carry.owned[2], 0);
    EXPECT_EQ(carry.magazine[2], 30);

    // A start weapon outside 1..10 must not leave the old weapon in hand, now unowned.
    carry.owned[2] = 1;
    carry.currentWeapon = 2;
    ResetCarryOverForNewGame(carry, 12, magazines);
    EXPECT_EQ(carry.currentWeapon, -1);
    EXPECT_EQ(std::count(carry.owned.begin(), carry.owned.end(), 1), 0);
}

TEST(PlayerCarryOver, TheWeaponInHandIsOneTheCarryOverOwns)
{
    struct Case {
        const char* what;
        int32_t current;
        std::vector<size_t> owned;
        int32_t inHand;
    };
    // The count passed below is 3, so slot 3 is out of range even when owned: with 1 and 3 owned
    // and 3 carried, the result is 1.
    const Case cases[] = {
        {"the carried weapon, owned", 1, {0, 1}, 1},
        {"given by a script, not owned: the lowest owned", 1, {0}, 0},
        {"not owned, the owned one further up", 0, {2}, 2},
        {"empty hands carried stay empty", -1, {0, 1}, -1},
        {"nothing owned", 1, {}, -1},
        {"beyond the weapon count", 3, {1, 3}, 1},
        {"owned only beyond the weapon count", 0, {3}, -1},
    };
    for (const Case& c : cases) {
        PlayerCarryOverRecord carry;
        carry.currentWeapon = c.current;
        for (size_t slot : c.owned)
            carry.owned[slot] = 1;
        EXPECT_EQ(CarriedWeaponInHand(carry, 3), c.inHand) << c.what;
    }
}
