// A pickup's update: its cell, its reach, what each kind gives, and the record a taken one leaves.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "pickup_level.h"

namespace {

using PickupTest = PickupLevel;

// The floor distance has an open limit and the heights a closed one: 23.9 units is taken and 24 is
// not, while bodies that just touch still count. With the pickup's foot at 0, feet at 38 meet its
// top, and feet at -42 put the head of a 42 unit player exactly at its foot; half a unit further
// in either case misses.
TEST_F(PickupTest, ReachNeedsOverlappingHeightsAndLessThan24UnitsAcrossTheFloor)
{
    struct Case {
        const char* what;
        float alongX, alongRows;  // from the player to the pickup
        float playerY;
        bool taken;
    };
    const Case cases[] = {
        {"23.9 units along x", 23.9f, 0.0f, 0.0f, true},
        {"24 units along x", -24.0f, 0.0f, 0.0f, false},
        {"23.9 units along the rows", 0.0f, -23.9f, 0.0f, true},
        {"24 units along the rows", 0.0f, 24.0f, 0.0f, false},
        {"a ledge at the pickup's top", 0.0f, 0.0f, 38.0f, true},
        {"above the pickup's top", 0.0f, 0.0f, 38.5f, false},
        {"below, the head at its foot", 0.0f, 0.0f, -42.0f, true},
        {"below, under its foot", 0.0f, 0.0f, -42.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map().pickups.clear();
        // Health at 50 leaves room for the ten points. At full health the pickup would be refused
        // for that reason and say nothing about reach.
        player().health = 50;
        player().height = 42.0f;
        player().position = {300.0f, c.playerY, 400.0f};
        Hp& hp = Add<Hp>(10);
        // Stored with z negated against the rows.
        hp.position = {300.0f + c.alongX, 0.0f, -(400.0f + c.alongRows)};
        hp.Update(0.01f);
        EXPECT_EQ(hp.taken, c.taken);
        EXPECT_EQ(player().health, c.taken ? 60 : 50);
    }
}

TEST_F(PickupTest, TheFirstUpdateRecordsTheCellOfTheStoredPosition)
{
    // Both stored positions below are hundreds of units from here, so neither update takes the
    // pickup and the second one really runs on a live one.
    player().position = {1000.0f, 0.0f, 1000.0f};  // out of reach
    Hp& hp = Add<Hp>(10);
    // With cells of 64 units, 96 / 64 gives column 1, and z negated gives 160 / 64, row 2.
    hp.position = {96.0f, 0.0f, -160.0f};
    hp.Update(0.01f);
    EXPECT_EQ(hp.cellX, 1);
    EXPECT_EQ(hp.cellZ, 2);
    // A cell worked out again here would be 7 and 7 (500 / 64), so the unchanged 1 shows that only
    // the first update records it.
    hp.position = {500.0f, 0.0f, -500.0f};
    hp.Update(0.01f);
    EXPECT_EQ(hp.cellX, 1) << "only once";
    EXPECT_FALSE(hp.taken);
}

TEST_F(PickupTest, EachKindIsUsedOnlyWhenItGivesAndPlaysItsSoundAtTheListener)
{
    struct Case {
        const char* what;
        // Runs after the loop's resets, so the values it sets for the player are the ones the
        // update sees.
        std::function<Pickup&()> add;  // also readies the player
        bool used;
        // Zero where nothing may play. The kind's second argument selects the sound: 1 expects 200
        // on top of the base and 3 expects 400, that is 100 * (index + 1).
        uint64_t sound;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"health at full", [&]() -> Pickup& { return Add<Hp>(25, 1); }, false, 0,
         [&] { EXPECT_EQ(player().health, 100); }},
        {"health at 99: one point uses all of it",
         [&]() -> Pickup& {
             // 99 + 25 is cut to 100, and the rest is lost with the pickup instead of staying in
             // it.
             player().health = 99;
             return Add<Hp>(25, 1);
         },
         true, kHpSound + 200, [&] { EXPECT_EQ(player().health, 100); }},
        {"armour below full",
         [&]() -> Pickup& {
             player().armour = 90;
             return Add<Armour>(30, 3);
         },
         true, kArmourSound + 400, [&] { EXPECT_EQ(player().armour, 100); }},
        {"armour at full",
         [&]() -> Pickup& {
             player().armour = 100;
             return Add<Armour>(30, 3);
         },
         false, 0, [] {}},
        {"ammunition below the limit: capped at it",
         [&]() -> Pickup& {
             // 45 + 20 would be 65; the slot stops at its limit of 50.
             slot(0).ammo = 45;
             return Add<Ammo>(20, 0);
         },
         true, kAmmoSound, [&] { EXPECT_EQ(slot(0).ammo, 50); }},
        {"ammunition at the limit",
         [&]() -> Pickup& {
             slot(0).ammo = 50;
             return Add<Ammo>(20, 0);
         },
         false, 0, [&] { EXPECT_EQ(slot(0).ammo, 50); }},
        {"unlimited ammunition, never",
         [&]() -> Pickup& {
             // A negative count marks unlimited ammunition; adding 20 to it would turn it into an
             // ordinary 15.
             slot(1).ammo = -5;
             return Add<Ammo>(20, 1);
         },
         false, 0, [&] { EXPECT_EQ(slot(1).ammo, -5); }},
        {"ammunition of an unavailable slot: used, nothing given",
         [&]() -> Pickup& {
             slot(2).ammo = 3;
             return Add<Ammo>(20, 2);
         },
         true, kAmmoSound, [&] { EXPECT_EQ(slot(2).ammo, 3); }},
        {"ammunition of a slot past the player's", [&]() -> Pickup& { return Add<Ammo>(20, 5000); }, false, 0, [] {}},
        {"a key that is none of the three", [&]() -> Pickup& { return Add<Key>(3); }, false, 0,
         [&] { EXPECT_EQ(player().keys, (std::array<bool, 3>{})); }},
        {"a weapon not yet owned", [&]() -> Pickup& { return Add<WeaponPickup>(0); }, true, kPickupSound,
         [&] {
             EXPECT_TRUE(slot(0).owned);
             EXPECT_EQ(player().switchDirection, -1) << "switching to it";
         }},
        {"a weapon owned",
         [&]() -> Pickup& {
             // A second copy of a weapon acts as ammunition: it adds to the slot and plays the
             // ammunition sound, not the weapon's.
             slot(0).owned = true;
             slot(0).ammo = 10;
             return Add<WeaponPickup>(0);
         },
         true, kAmmoSound, [&] { EXPECT_EQ(slot(0).ammo, 10 + kBlasterAmount); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one level, so what an earlier one changed is put back first. The slots'
        // ammunition is not, which is why each case that checks it sets it.
        map().pickups.clear();
        map().takenPickups.clear();
        player().health = 100;
        player().armour = 0;
        player().pickupFlash = 0.0f;
        player().keys = {};
        slot(0).owned = false;
        player().switchDirection = 0;
        Pickup& pickup = c.add();
        // Taken after the pickup is added and right before the update, so that only sounds the
        // update starts are counted.
        const SoundId before = NextSoundId;
        pickup.Update(0.01f);
        EXPECT_EQ(pickup.taken, c.used);
        EXPECT_EQ(map().takenPickups.size(), c.used ? 1u : 0u);
        EXPECT_EQ(player().pickupFlash, c.used ? 0.125f : 0.0f);
        EXPECT_EQ(PlayedSince(before), c.sound);
        c.check();
    }
}

TEST_F(PickupTest, KeysAreAlwaysTakenWithTheirOwnSound)
{
    for (int32_t key = 0; key < 3; ++key) {
        SCOPED_TRACE(key);
        // Emptied for each key, so that the comparison below also proves that no other key was
        // handed out.
        player().keys = {};
        Key& pickup = Add<Key>(key);
        const SoundId before = NextSoundId;
        pickup.Update(0.01f);
        EXPECT_TRUE(pickup.taken);
        std::array<bool, 3> held{};
        held[static_cast<std::size_t>(key)] = true;
        EXPECT_EQ(player().keys, held);
        // Key 0 expects 100 on top of the base, key 1 expects 200 and key 2 expects 300.
        EXPECT_EQ(PlayedSince(before), kKeySound + 100u * static_cast<uint64_t>(key + 1));
    }
}

TEST_F(PickupTest, ATakenPickupLeavesItsTruncatedPositionAndMapCode)
{
    player().health = 50;
    // The pickup stays where Add puts it, and the record is expected at this position with z
    // negated. Every fraction is above a half, so rounding would show as 97, 65 and -161; rounding
    // down would also give -161 for z.
    player().position = {96.7f, 64.9f, 160.6f};
    Hp& hp = Add<Hp>(10);
    hp.mapCode = 7;
    hp.Update(0.01f);
    ASSERT_EQ(map().takenPickups.size(), 1u);
    const LevelObjectRecord& record = map().takenPickups[0];
    EXPECT_EQ(record.x, 96);
    EXPECT_EQ(record.y, 64);
    EXPECT_EQ(record.z, -160) << "toward zero";
    EXPECT_EQ(record.code, 7);
    EXPECT_EQ(record.extra, (std::array<int32_t, 3>{0, 0, 0}));
}

}  // namespace
