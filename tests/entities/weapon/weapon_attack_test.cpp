// Asking for an attack, refilling the magazine, the input that asks, and the recoil kick's easing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weapon_level.h"

namespace {

// Tests how a weapon gets from a request to a state: TryAttack called directly, the fire button
// and reload key read during Update, the refill that ends a reload, and the kick that each update
// moves. The requests depend on shared flags and counts, above all ready, reloadPending, magazine
// and ammo, so the tests set these after choosing the state and before asking. The ammunition
// count includes what is in the magazine.
TEST_F(WeaponTest, TryAttackTakesTheFirstRuleThatApplies)
{
    struct Case {
        std::string state;
        int32_t magazine, magazineSize, ammo, maxAmmo;
        bool alt;
        std::string after;
        bool pending;
    };
    // An empty magazine asks for a reload if ammunition is left, and a maximum of -1 lets the
    // attack through with nothing loaded. A full magazine does not help in "RELOAD", "ATTACK" or
    // "WALK", which are left to run, while "AIM" gives way like "IDLE".
    const std::vector<Case> cases = {
        {"IDLE", 0, 8, 20, 100, false, "RELOAD", true},    // empty magazine, ammunition left
        {"IDLE", 0, 8, 0, 100, false, "IDLE", false},      // nothing left at all
        {"IDLE", 0, 8, 0, -1, false, "ATTACK", false},     // unlimited
        {"IDLE", 0, 0, 0, 100, true, "ALTATTACK", false},  // the alternative needs no ammunition
        {"RELOAD", 8, 8, 20, 100, false, "RELOAD", false}, {"ATTACK", 8, 8, 20, 100, false, "ATTACK", false},
        {"WALK", 8, 8, 20, 100, false, "WALK", false},     {"AIM", 8, 8, 20, 100, false, "ATTACK", false},
    };
    for (const Case& c : cases) {
        Weapon& w = weapon();
        w.AddState("ALTATTACK", {Frame(2, 1.0f)}, "IDLE", false);
        w.AddState("WALK", {Frame(1, 1.0f)}, "", false);
        w.AddState("AIM", {Frame(1, 1.0f)}, "", false);
        w.SetState(c.state, true, false);
        w.magazine = c.magazine;
        w.magazineSize = c.magazineSize;
        w.ammo = c.ammo;
        w.maxAmmo = c.maxAmmo;
        w.reloadPending = false;
        // No update follows, so the state and flag read below are the work of this call alone.
        w.TryAttack(c.alt);
        EXPECT_EQ(w.currentState->name, c.after) << c.state << " " << c.magazine << " " << c.ammo;
        EXPECT_EQ(w.reloadPending, c.pending) << c.state;
    }
}

TEST_F(WeaponTest, TryAttackWaitsForReadinessAPendingReloadAndTheLevelsBlock)
{
    Weapon& w = weapon();
    w.ready = false;
    w.TryAttack(false);
    EXPECT_EQ(w.currentState->name, "IDLE");
    w.ready = true;
    // The level's timer blocks the attack while it is above 0, even though the weapon is ready
    // again.
    map().inputBlockTimer = 0.5f;
    w.TryAttack(false);
    EXPECT_EQ(w.currentState->name, "IDLE");
    map().inputBlockTimer = 0.0f;
    // Without a "RELOAD" state the flags are set all the same and keep the weapon from attacking.
    w.ReplaceStates({});
    w.AddState("IDLE", {Frame(1, 1.0f)}, "", false);
    w.AddState("ATTACK", {Frame(2, 1.0f)}, "IDLE", false);
    w.SetState("IDLE", false, false);
    w.magazine = 0;
    w.TryAttack(false);
    EXPECT_TRUE(w.reloadPending);
    EXPECT_EQ(w.currentState->name, "IDLE");
    // Rounds put in by hand leave reloadPending set, and the flag is what refuses the next attack.
    // RefillMagazine and the ammunition actions clear it.
    w.magazine = 8;
    w.TryAttack(false);
    EXPECT_EQ(w.currentState->name, "IDLE") << "stuck until an ammunition action";
}

TEST_F(WeaponTest, RefillHappensOncePerReload)
{
    Weapon& w = weapon();
    w.ammo = 5;
    w.magazine = 0;
    w.magazineSize = 8;
    w.spreadAccumulator = 3.0f;
    w.reloadPending = true;
    w.RefillMagazine();
    // The refill gives the smaller of size and ammunition: of 8 and 5 it is 5.
    EXPECT_EQ(w.magazine, 5);
    EXPECT_TRUE(w.reloadDone);
    EXPECT_FALSE(w.reloadPending);
    EXPECT_EQ(w.spreadAccumulator, 0.0f);
    w.magazine = 1;
    // reloadDone is set by now, so the second call leaves the 1 alone although 5 would fit.
    w.RefillMagazine();
    EXPECT_EQ(w.magazine, 1);
}

TEST_F(WeaponTest, FireInputAttacksOnlyWithACalmHandALivingPlayerAndTheMouseOn)
{
    struct Case {
        int8_t switching;
        int32_t health;
        bool mouse;
        std::string after;
    };
    // The first case meets every condition; each other one breaks a single condition, so a failure
    // names the check that is missing.
    const Case cases[] = {
        {0, 100, true, "ATTACK"}, {-1, 100, true, "IDLE"}, {0, 0, true, "IDLE"}, {0, 100, false, "IDLE"}};
    for (const Case& c : cases) {
        Weapon& w = weapon();
        w.SetState("IDLE", true, false);
        w.ready = true;
        player().switchDirection = c.switching;
        player().health = c.health;
        gSettings->mouseenabled = c.mouse;
        gRenderer->input.mouseHeld[gSettings->fire] = true;
        w.Update(0.001f);
        EXPECT_EQ(w.currentState->name, c.after) << int(c.switching) << " " << c.health << " " << c.mouse;
    }
}

TEST_F(WeaponTest, ReloadKeyWorksInCalmStatesWhenTheMagazineCanTakeMore)
{
    struct Case {
        std::string state;
        int32_t magazine;
        std::string after;
    };
    // The key reloads when the magazine is below what it could hold, the smaller of its size and
    // the ammunition of 20: 3 is below 8, but 8 of 8 is full. "ATTACK" is not interrupted even
    // with 3.
    const Case cases[] = {{"IDLE", 3, "RELOAD"},   {"AIM", 3, "RELOAD"}, {"WALKING", 3, "RELOAD"},
                          {"ATTACK", 3, "ATTACK"}, {"IDLE", 8, "IDLE"},  {"IDLE", 20, "IDLE"}};
    for (const Case& c : cases) {
        Weapon& w = weapon();
        w.AddState("AIM", {Frame(1, 1.0f)}, "", false);
        w.AddState("WALKING", {Frame(1, 1.0f)}, "", false);
        w.SetState(c.state, true, false);
        w.magazine = c.magazine;
        w.magazineSize = c.magazine == 20 ? 30 : 8;  // 20 of 30: the magazine holds all there is
        w.ammo = 20;
        w.ready = true;
        gRenderer->input.keyPressed[gSettings->reload] = true;
        w.Update(0.001f);
        EXPECT_EQ(w.currentState->name, c.after) << c.state << " " << c.magazine;
    }
}

TEST_F(WeaponTest, KickRisesToItsTargetAtTwentyTimesItAndFallsAtTheRecovery)
{
    struct Step {
        float kick, target;  // after the update
    };
    Weapon& w = weapon();
    w.recoilRecovery = 20.0f;
    w.kickPitchTarget = 5.0f;
    // +1 a step (5 x 20 x 0.01) up to 5, where the target returns to 0 and the fall of 0.2 starts.
    const Step steps[] = {{1.0f, 5.0f}, {2.0f, 5.0f}, {3.0f, 5.0f}, {4.0f, 5.0f}, {4.8f, 0.0f}, {4.6f, 0.0f}};
    // The steps build on each other, as the weapon is not reset between them. In the fifth the
    // kick reaches 4 + 1 = 5, the target drops to 0 and the same update already takes off 20 x
    // 0.01 = 0.2, which leaves 4.8.
    for (const Step& s : steps) {
        w.Update(0.01f);
        EXPECT_NEAR(w.kickPitch, s.kick, 1e-4f);
        EXPECT_EQ(w.kickPitchTarget, s.target);
    }
    // A negative recoil eases down to its target and stays there.
    w.kickPitch = 0.0f;
    w.kickPitchTarget = -1.0f;
    for (int i = 0; i < 100; ++i)
        w.Update(0.01f);
    // Compared exactly: the kick must land on the target and not swing past it. Unlike the
    // positive kick, reaching it does not send the target back to 0.
    EXPECT_EQ(w.kickPitch, -1.0f);
    EXPECT_EQ(w.kickPitchTarget, -1.0f);
}

}  // namespace
