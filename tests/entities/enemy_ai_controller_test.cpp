// The enemy AI's update: the AI switch, the death check, the alerted flag, the target it measures,
// the handler it runs and its timers.
#include "entities/enemy/enemy_ai_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/enemy/enemy.h"
#include "small_level.h"

namespace {

// What the last handler calls saw.
struct HandlerCalls {
    int count = 0;
    float dt = 0.0f;
    sf::Vector3f targetPosition;
    float targetDistance = 0.0f;
};
// A handler receives just its owner and the frame time, so the record has to live outside it.
// EnemyIn clears it for each new enemy.
HandlerCalls Calls;

// Reads the target from the controller during the call, so a test sees what the handler itself
// would see. The controller must therefore have measured the target before it runs the handler.
void RecordingHandler(Enemy* owner, float dt)
{
    ++Calls.count;
    Calls.dt = dt;
    Calls.targetPosition = owner->ai->targetPosition;
    Calls.targetDistance = owner->ai->targetDistance;
}

// An enemy with one looping state of two frames whose handler records its calls.
std::unique_ptr<Enemy> EnemyIn(const std::string& stateName)
{
    auto enemy = std::make_unique<Enemy>(nullptr, 1.0f);
    enemy->ReplaceStates({});
    enemy->AddState(stateName, {Frame(3, 10.0f), Frame(4, 10.0f)}, "", false);
    // Set before DEATH is added, since back() would then be the wrong state. DEATH has no handler,
    // so an enemy that switched to it would add no calls.
    enemy->states.back().handler = RecordingHandler;
    enemy->AddState("DEATH", {Frame(9, 10.0f)}, "", false);
    enemy->SetState(stateName, true, false);
    Calls = {};
    return enemy;
}

TEST(EnemyAI, ConstructionDrawsTheAttackWaitBeforeTheLookDelay)
{
    SmallLevel level;
    // The two draws differ so that a swap shows: 40 must end up in the attack wait as 1.4 and 60
    // in the look delay as 0.3.
    level.draws = {40, 60};
    const Enemy enemy(nullptr, 1.0f);
    EXPECT_FLOAT_EQ(enemy.ai->attackTimer, 1.4f);
    EXPECT_FLOAT_EQ(enemy.ai->lookTimer, 0.3f);
    EXPECT_TRUE(level.draws.empty());
}

TEST(EnemyAI, SwitchedOffItRunsNothingButTheFramesPlay)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    level.settings.aiEnabled = false;
    auto enemy = EnemyIn("WALK");
    // No health and the alerted flag give the death check and the attack timer something to do, so
    // their silence below is due to the switch.
    enemy->health = 0;
    enemy->ai->alerted = true;
    const float attackTimer = enemy->ai->attackTimer;
    const float lookTimer = enemy->ai->lookTimer;

    // At 10 frames a second, 0.15 s is one and a half frames: past image 3 and into image 4.
    enemy->Update(0.15f);
    EXPECT_EQ(enemy->image, 4) << "the frames go on";
    EXPECT_EQ(Calls.count, 0);
    EXPECT_EQ(enemy->currentState->name, "WALK") << "no death check";
    EXPECT_EQ(enemy->ai->attackTimer, attackTimer);
    EXPECT_EQ(enemy->ai->lookTimer, lookTimer);

    level.settings.aiEnabled = true;
    // Health comes back first; at 0 the death check would leave WALK for DEATH before the handler
    // could be counted.
    enemy->health = 10;
    enemy->Update(0.05f);
    EXPECT_EQ(Calls.count, 1);
}

TEST(EnemyAI, DeathCheckSwitchesOnceAndAgainAfterARevival)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    auto enemy = EnemyIn("WALK");
    enemy->health = 0;
    enemy->Update(0.01f);
    EXPECT_EQ(enemy->currentState->name, "DEATH");
    EXPECT_TRUE(enemy->deathStarted);

    // Dead and already switched: a script moving it elsewhere is left alone.
    enemy->SetState("WALK", true, false);
    // The flag from the first switch is still set, and it is what keeps the check from switching
    // again.
    enemy->Update(0.01f);
    EXPECT_EQ(enemy->currentState->name, "WALK");

    enemy->health = 20;  // revived
    // An update with health above 0 clears the flag, which arms the check for the next death.
    enemy->Update(0.01f);
    EXPECT_FALSE(enemy->deathStarted);
    enemy->health = -5;
    enemy->Update(0.01f);
    EXPECT_EQ(enemy->currentState->name, "DEATH");

    // States that already belong to dying are not left; the flag is set all the same.
    for (const char* name : {"XDEATH2", "DEAD", "MYDEATHROLL"}) {
        // EnemyIn also adds a plain DEATH state, so a wrong switch would be possible and would
        // show in the name. DEATH counts anywhere in a name, unlike CHASE, which must stand at its
        // start.
        auto dying = EnemyIn(name);
        dying->health = 0;
        dying->Update(0.01f);
        EXPECT_EQ(dying->currentState->name, name);
        EXPECT_TRUE(dying->deathStarted) << name;
    }
    // Without a "DEATH" state the switch fails and the flag still stops further tries.
    auto noDeath = EnemyIn("WALK");
    // Drops the DEATH state that EnemyIn added, and WALK with it, so WALK has to be added and
    // entered again.
    noDeath->ReplaceStates({});
    noDeath->AddState("WALK", {Frame(3, 10.0f)}, "", false);
    noDeath->SetState("WALK", true, false);
    noDeath->health = 0;
    noDeath->Update(0.01f);
    EXPECT_EQ(noDeath->currentState->name, "WALK");
    EXPECT_TRUE(noDeath->deathStarted);
}

TEST(EnemyAI, OnlyAStateNameBeginningWithChaseAlerts)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    const std::vector<std::pair<std::string, bool>> cases = {
        {"CHASE", true}, {"CHASE2", true}, {"XCHASE", false}, {"IDLECHASE", false}, {"chase", false}};
    for (const auto& [name, alerted] : cases) {
        auto enemy = EnemyIn(name);
        enemy->Update(0.01f);
        EXPECT_EQ(enemy->ai->alerted, alerted) << name;
    }
    // Leaving the chase does not clear it.
    auto enemy = EnemyIn("CHASE");
    enemy->Update(0.01f);
    enemy->AddState("IDLE", {Frame(0, 10.0f)}, "", false);
    enemy->SetState("IDLE", true, false);
    enemy->Update(0.01f);
    EXPECT_TRUE(enemy->ai->alerted);
}

TEST(EnemyAI, HandlerSeesThePlayerWithItsDepthNegatedAndTheDistanceToIt)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    level.player().position = {30.0f, 8.0f, 260.0f};
    auto enemy = EnemyIn("WALK");
    // Enemies keep their depth with the opposite sign to the player's. Negated, the player is at
    // -260, which is 100 from -160; without the negation the distance would come out as 420.
    enemy->position = {30.0f, 8.0f, -160.0f};
    enemy->Update(0.02f);
    EXPECT_EQ(Calls.count, 1);
    EXPECT_FLOAT_EQ(Calls.dt, 0.02f);
    EXPECT_EQ(Calls.targetPosition, sf::Vector3f(30.0f, 8.0f, -260.0f));
    EXPECT_FLOAT_EQ(Calls.targetDistance, 100.0f);
    EXPECT_EQ(enemy->ai->target, &level.player());

    // Removed: nothing runs.
    enemy->removed = true;
    // Calls the controller directly, so the check for a removed enemy is tested in the controller
    // itself.
    enemy->ai->Update(0.02f);
    EXPECT_EQ(Calls.count, 1);
}

TEST(EnemyAI, LookTimerFallsWithoutBoundAttackTimerOnlyWhileAlertedDownToZero)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    auto enemy = EnemyIn("WALK");
    EnemyAIController& ai = *enemy->ai;
    ai.attackTimer = 0.5f;
    ai.lookTimer = 0.1f;
    ai.hurtSoundTimer = 0.2f;

    // 0.1 - 0.3 leaves the look timer at -0.2, while the hurt sound timer stops at 0 instead of
    // reaching -0.1.
    enemy->Update(0.3f);
    EXPECT_FLOAT_EQ(ai.lookTimer, -0.2f);
    EXPECT_FLOAT_EQ(ai.attackTimer, 0.5f) << "not alerted";
    EXPECT_FLOAT_EQ(ai.hurtSoundTimer, 0.0f);

    // Set by hand, since a state named WALK never alerts.
    ai.alerted = true;
    enemy->Update(0.3f);
    EXPECT_FLOAT_EQ(ai.attackTimer, 0.2f);
    // 0.2 - 0.3 would be below zero; the attack timer is held at exactly 0, hence the exact
    // comparison.
    enemy->Update(0.3f);
    EXPECT_EQ(ai.attackTimer, 0.0f);
    EXPECT_FLOAT_EQ(ai.lookTimer, -0.8f);
}

TEST(EnemyAI, VoiceFlagIsClearedAtTheStartOfEveryUpdate)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    auto enemy = EnemyIn("WALK");
    // The recording handler makes no sound and does not touch the flag, so the update itself must
    // clear it.
    enemy->ai->soundStarted = true;
    enemy->Update(0.01f);
    EXPECT_FALSE(enemy->ai->soundStarted);
}

}  // namespace
