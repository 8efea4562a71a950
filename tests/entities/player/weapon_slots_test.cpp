// The weapon slots: set up from the definitions, given, selected and updated in hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/weapons/weapon_reader.h"
#include "media/models/md3.h"
#include "platform/gl/gl_scope.h"
#include "slots_level.h"
#include "support/demo_data.h"

namespace {

// Follows a weapon from its definition to the player's hand. Definitions go into the store,
// SetupWeapons fills the slot of the same index from each, and giving or selecting a slot then
// sets the pending weapon and the switch direction. Definitions must therefore be in place before
// SetupWeapons, and slots are changed only after it. The first test uses the demo data and most
// others use made-up definitions, while the drawing rule is checked on a bare weapon. Rates lists
// a state's frame rates in order and is empty when no state has that name.
std::vector<float> Rates(const Weapon& weapon, const std::string& state)
{
    std::vector<float> rates;
    for (const EntityState& s : weapon.states)
        if (s.name == state)
            for (const StateFrame& frame : s.frames)
                rates.push_back(frame.rate);
    return rates;
}

TEST(WeaponSlotSetup, TheDemoWeaponsFillTheirSlots)
{
    DemoData demo;
    GlScope gl;
    ASSERT_TRUE(gl.Ready());
    std::unique_ptr<GameResources> store = NewEmptyGameResources();
    // The player is made without arguments, so it finds the definitions through this global, which
    // has to be set before SetupWeapons.
    gGameResources = store.get();
    LoadWeaponInfos(store->weapons, store->gameInfo);
    ASSERT_EQ(store->weapons.size(), 2u);
    Player player;
    player.SetupWeapons();

    const Weapon& hatchet = player.weapons[0];
    EXPECT_TRUE(hatchet.available);
    EXPECT_TRUE(hatchet.melee);
    EXPECT_EQ(hatchet.ammo, 0);
    // A negative maximum is kept as it is, not raised to 0.
    EXPECT_EQ(hatchet.maxAmmo, -1);
    EXPECT_EQ(hatchet.definition, store->weapons[0].get());
    EXPECT_EQ(hatchet.definitionIndex, 0);

    const Weapon& blaster = player.weapons[1];
    EXPECT_TRUE(blaster.available);
    EXPECT_EQ(blaster.magazine, 12);
    EXPECT_EQ(blaster.magazineSize, 12);
    EXPECT_EQ(blaster.ammo, 12);
    EXPECT_EQ(blaster.maxAmmo, 120);
    EXPECT_EQ(blaster.damage, 15);
    EXPECT_TRUE(blaster.firesProjectiles);
    EXPECT_FLOAT_EQ(blaster.projectileSpeed, 240.0f);
    EXPECT_FLOAT_EQ(blaster.recoil, 2.0f);
    EXPECT_FLOAT_EQ(blaster.spread, 0.5f);
    EXPECT_FLOAT_EQ(blaster.recoilRecovery, 18.0f);
    EXPECT_EQ(blaster.lightColour, sf::Color(120, 200, 255, 60));
    EXPECT_FLOAT_EQ(blaster.projectileSize, 10.0f);
    EXPECT_EQ(blaster.definitionIndex, 1);
    // Compares addresses: the slot points at the definition's own textures and holds no copy, so
    // the definition has to outlive the slot.
    EXPECT_EQ(blaster.frameTextures, &store->weapons[1]->frameTextures);
    EXPECT_EQ(Rates(blaster, "ATTACK").size(), 5u) << "its states file's";
    ASSERT_NE(blaster.currentState, nullptr);
    EXPECT_EQ(blaster.currentState->name, "IDLE");
    EXPECT_FALSE(player.weapons[2].available) << "no definition";
    // The store ends with this test, and the global would otherwise point at a destroyed object in
    // the next one.
    gGameResources = nullptr;
}

class WeaponSlotsTest : public testing::Test, public SlotsLevel {
protected:
    // A fatal failure here keeps the test body from running on a level that did not open.
    void SetUp() override { ASSERT_TRUE(level.Ready()); }
};

TEST_F(WeaponSlotsTest, WithoutAStatesFileTheBuiltInStatesTakeTheFireAndReloadRates)
{
    Define("Gun");
    // The reference stays good when more definitions are added, since the store holds pointers to
    // them.
    WeaponInfo& scripted = Define("Scripted");
    scripted.statesFileFound = true;
    EntityState idle;
    idle.name = "IDLE";
    idle.frames.resize(1);
    EntityState aim = idle;
    aim.name = "AIM";
    scripted.states = {{"IDLE", idle}, {"AIM", aim}};
    player().SetupWeapons();

    EXPECT_EQ(Rates(slot(0), "ATTACK"), std::vector<float>(8, 6.0f));
    // The third frame's 1.1 is a tenth of the reload speed 11 that Define sets.
    EXPECT_EQ(Rates(slot(0), "RELOAD"), (std::vector<float>{0.0f, 5.0f, 1.1f, 5.0f, 5.0f}));
    EXPECT_EQ(slot(0).sounds.size(), 2u) << "fire and reload";
    // A ".states" file replaces the built-in states, in name order, and starts in "IDLE".
    ASSERT_EQ(slot(1).states.size(), 2u);
    EXPECT_EQ(slot(1).states[0].name, "AIM");
    // "AIM" sorts first, so a slot that simply started in its first state would fail here.
    ASSERT_NE(slot(1).currentState, nullptr);
    EXPECT_EQ(slot(1).currentState->name, "IDLE");
}

TEST_F(WeaponSlotsTest, OnlyNamedSlotsWithAFireRateAreAvailable)
{
    Define("Gun");
    // Has the usual fire rate of 6, so the name alone makes the slot unavailable.
    Define("None");
    Define("Slow").fireRate = 0;
    player().SetupWeapons();
    EXPECT_TRUE(slot(0).available);
    EXPECT_FALSE(slot(1).available);
    EXPECT_FALSE(slot(2).available);
}

TEST_F(WeaponSlotsTest, GivingOwnsNewSlotsAndAddsThePickupToOwnedOnes)
{
    struct Case {
        const char* what;
        int32_t magazineSize, pickup, maxAmmo;
        bool owned;
        int32_t ammo;
        int32_t ammoAfter, magazineAfter;
        bool switches;
    };
    // A new slot without a magazine gets 5 + 10 = 15. With a magazine of 8 the ammunition stays 5
    // and all 5 are loaded, replacing the 3 set below. An owned slot gets 45 + 10 = 55, cut to 50,
    // and keeps its 3 loaded. With a maximum of -1, 20 + 10 is cut to -1.
    const Case cases[] = {
        {"new, no magazine: the pickup is added", 0, 10, 50, false, 5, 15, 0, true},
        {"new, with a magazine: filled from the ammunition", 8, 10, 50, false, 5, 5, 5, true},
        {"owned: up to the maximum", 8, 10, 50, true, 45, 50, 3, false},
        {"owned, negative maximum: set to it", 8, 10, -1, true, 20, -1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->weapons.clear();
        // Destroys the old map first; plain assignment would build the new one while the old still
        // stood in the same collision world.
        level.worldState.map.reset();
        level.worldState.map = std::make_unique<Map>(level.world(), 0, Map::VariableTable{});
        Define("Knife");
        Define("Gun", c.magazineSize, c.pickup, c.maxAmmo);
        player().SetupWeapons();
        // Puts the knife in hand with no switch under way, so a pending weapon of 1 can only come
        // from the gift.
        Hold(0);
        slot(1).owned = c.owned;
        slot(1).ammo = c.ammo;
        slot(1).magazine = 3;

        player().GiveWeapon(1);
        EXPECT_TRUE(slot(1).owned);
        EXPECT_EQ(slot(1).ammo, c.ammoAfter);
        EXPECT_EQ(slot(1).magazine, c.magazineAfter);
        EXPECT_EQ(player().pendingWeapon, c.switches ? 1 : 0);
        EXPECT_EQ(player().switchDirection, c.switches ? -1 : 0);
    }
}

// Saves, the carried-over state and scripts hand slot numbers in: one that names no usable or no
// defined slot changes nothing.
TEST_F(WeaponSlotsTest, GivingOrSelectingASlotOutsideTheDefinitionsChangesNothing)
{
    Define("Knife");
    Define("Gun");
    Define("None");
    player().SetupWeapons();
    Hold(0);
    // Available and owned, so only the number of definitions, three, can turn this slot away.
    player().weapons[5].available = true;  // past the definitions
    player().weapons[5].owned = true;
    // 2 has a definition but is unusable, 3 is the first index past the definitions. The player is
    // not reset between indices, so one wrong change would show in later rounds too.
    for (int32_t index : {-1, 2, 3, 5, 1023, 1024, -7}) {
        SCOPED_TRACE(index);
        player().GiveWeapon(index);
        player().SelectWeapon(index);
        EXPECT_EQ(player().pendingWeapon, 0);
        EXPECT_EQ(player().switchDirection, 0);
    }
    EXPECT_FALSE(slot(2).owned) << "unavailable";
    EXPECT_FALSE(slot(3).owned);
}

TEST_F(WeaponSlotsTest, SelectingWaitsForACalmWeaponInHand)
{
    struct Case {
        const char* state;
        bool taken;
    };
    const Case cases[] = {{"IDLE", true}, {"WALK", true}, {"WALKFAST", true}, {"ATTACK", false}, {"RELOAD", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        level.worldState.map.reset();
        level.worldState.map = std::make_unique<Map>(level.world(), 0, Map::VariableTable{});
        // The definitions are kept from case to case and only the map with its player is new;
        // without this check each round would add three more.
        if (store->weapons.empty()) {
            Define("Knife");
            Define("Gun");
            Define("Axe");
        }
        player().SetupWeapons();
        Hold(0);
        slot(1).owned = true;
        // Gives the knife one-frame walking states, so that SetState below has them to enter.
        slot(0).AddState("WALK", {StateFrame{}}, "", false);
        slot(0).AddState("WALKFAST", {StateFrame{}}, "", false);
        ASSERT_TRUE(slot(0).SetState(c.state, true, false));

        player().SelectWeapon(1);
        EXPECT_EQ(player().pendingWeapon, c.taken ? 1 : 0);
        EXPECT_EQ(player().switchDirection, c.taken ? -1 : 0);
    }
    // The last case left the knife in "RELOAD". Back in "IDLE", only the missing ownership can
    // refuse the axe.
    slot(0).SetState("IDLE", true, false);
    player().SelectWeapon(2);
    EXPECT_EQ(player().pendingWeapon, 0) << "not owned";
}

TEST_F(WeaponSlotsTest, TheWeaponInHandFollowsThePlayerAndTheSwitchOffset)
{
    Define("Gun");
    player().SetupWeapons();
    Hold(0);
    player().position = {10.0f, 20.0f, 30.0f};
    player().rotation = {5.0f, 90.0f, 0.0f};
    struct Case {
        float switchOffset;
        sf::Vector2f weaponOffset;
    };
    // The sideways offset is the switch offset itself and the downward one is its square over 800:
    // 600 * 600 / 800 = 450 and 300 * 300 / 800 = 112.5. The weapon thus moves along a curve and
    // ends at rest at 0, 0.
    for (const Case& c : {Case{-600.0f, {-600.0f, 450.0f}}, Case{-300.0f, {-300.0f, 112.5f}}, Case{0.0f, {0, 0}}}) {
        player().switchOffset = c.switchOffset;
        // No time passes, so the offset set above is not moved on before it is read.
        player().UpdateCurrentWeapon(0.0f);
        EXPECT_EQ(slot(0).switchOffset, c.weaponOffset);
    }
    EXPECT_EQ(slot(0).rotation, player().rotation);
    EXPECT_FLOAT_EQ(slot(0).position.x, 10.0f);
    EXPECT_FLOAT_EQ(slot(0).position.z, 30.0f);
}

TEST_F(WeaponSlotsTest, EachPassDrawsOnlyTheWeaponsOfItsRule)
{
    Weapon weapon;
    weapon.available = true;
    EXPECT_TRUE(WeaponDrawsInPass(weapon, false)) << "a sprite weapon in the plain pass";
    EXPECT_FALSE(WeaponDrawsInPass(weapon, true));
    weapon.hasViewModel = true;
    MD3 model;
    model.kind = 1;  // as loading an MD3 file sets it
    weapon.viewModel = &model;
    EXPECT_FALSE(WeaponDrawsInPass(weapon, false));
    EXPECT_FALSE(WeaponDrawsInPass(weapon, true)) << "its flash is part of the model";
    // This flag alone moves the weapon into the second pass; the plain pass still leaves it out.
    model.muzzleAsSprite = true;
    EXPECT_TRUE(WeaponDrawsInPass(weapon, true));
    EXPECT_FALSE(WeaponDrawsInPass(weapon, false));
    // The same weapon was drawn in this pass just above, so being unavailable overrides the rest.
    weapon.available = false;
    EXPECT_FALSE(WeaponDrawsInPass(weapon, true));
}

}  // namespace
