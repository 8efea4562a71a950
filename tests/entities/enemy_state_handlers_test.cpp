// The enemy state handlers, run through the AI's update on a small level with the real collision
// world: looking, chasing, standing guard, attacking, fleeing, dying and the dead body.
#include "entities/enemy/enemy_state_handlers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "entities/projectile/explosion.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_movement_controller.h"
#include "media/models/md3.h"
#include "small_level.h"
#include "support/empty_game_resources.h"

namespace {

// A test puts the enemy straight into a state with MakeEnemy, sets the AI and movement fields its
// case depends on, queues in level.draws the numbers the handlers will draw, and reads the fields
// after an update. The enemy is in entity form, with z negated, while the player and the shapes
// are in grid form: all stand at grid z 500, which is -500 for the enemy.
class EnemyHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(level.Ready());
        store.Open(level.settings);
        store->healthLevels.resize(2);  // what a drop may name
    }

    // A sprite enemy of radius 16 at (500, 0, -500) in the state, its circle filed among the
    // enemies; the player 32 high stands `distance` along +x on open floor.
    std::unique_ptr<Enemy> MakeEnemy(const std::string& state, float distance)
    {
        auto enemy = std::make_unique<Enemy>(nullptr, 1.0f);
        enemy->radius = 16.0f;
        enemy->walkSpeed = 100.0f;
        enemy->position = {500.0f, 0.0f, -500.0f};
        Collision::CollisionCircle* circle = level.world().AddCircle(16.0f, 32.0f);
        circle->owner = enemy.get();
        circle->SetPosition(500.0f, 0.0f, 500.0f, true);
        level.world().AddToGrid(circle, Collision::kGroupEnemies);
        enemy->shape = circle;
        enemy->ChangeState(state);
        level.player().position = {500.0f + distance, 0.0f, 500.0f};
        level.player().radius = 16.0f;
        return enemy;
    }

    // A wall of level geometry across the way at x = 600.
    void AddWall() { level.world().AddRectangle(610.0f, 0.0f, 500.0f, 20.0f, 400.0f, 128.0f, 0); }

    // Deletes the enemy, then every shape (the player's circle too).
    void ClearWorld(std::unique_ptr<Enemy>& enemy)
    {
        enemy.reset();
        level.player().shape = nullptr;
        level.world().Clear();
    }

    EmptyGameResources store;  // closed after the level
    SmallLevel level;
};

// An attack range of 0 stands for one not yet set: the player is then noticed at any distance
// short of the far plane, 9000 but not 10500, if no wall is between. Once it is 400, the look
// succeeds only beyond it: 300 leaves the enemy in IDLE, 500 sends it to SEE.
TEST_F(EnemyHandlers, IdleEnemyLooksAtAnyDistanceBelowTheFarPlaneUntilItsRangeIsSet)
{
    struct Case {
        float distance;
        int32_t attackRange;
        bool wall;
        std::string state;
    };
    // The far plane is 10000 without a renderer.
    const std::vector<Case> cases = {
        {300.0f, 0, false, "SEE"}, {9000.0f, 0, false, "SEE"},   {10500.0f, 0, false, "IDLE"},
        {300.0f, 0, true, "IDLE"}, {300.0f, 400, false, "IDLE"}, {500.0f, 400, false, "SEE"},
    };
    for (const Case& c : cases) {
        level.draws.clear();
        auto enemy = MakeEnemy("IDLE", c.distance);
        if (c.wall)
            AddWall();
        enemy->ai->attackRange = c.attackRange;
        enemy->ai->lookTimer = 0.0f;
        // With the default attack delay of 1, a draw of 40 gives a wait of 1 + 1 x 0.40 = 1.4.
        // Both timers are set before the same update counts them down, hence the 0.01 taken off in
        // the checks.
        level.draws = {30, 40};  // the next look, the attack wait
        enemy->Update(0.01f);
        EXPECT_EQ(enemy->currentState->name, c.state) << c.distance << " " << c.wall << " " << c.attackRange;
        EXPECT_FLOAT_EQ(enemy->ai->lookTimer, 0.21f - 0.01f) << "looked once";
        const bool saw = c.state == "SEE";
        EXPECT_EQ(enemy->ai->alerted, saw);
        if (saw) {
            EXPECT_FLOAT_EQ(enemy->ai->attackTimer, 1.4f - 0.01f);
        }
        EXPECT_TRUE(enemy->solid) << "restored after the casts";
        // A wall left standing would hide the player from the enemies of the later cases.
        ClearWorld(enemy);
    }
}

TEST_F(EnemyHandlers, IdleEnemyWaitsForItsLookTimer)
{
    auto enemy = MakeEnemy("IDLE", 300.0f);
    enemy->ai->lookTimer = 0.05f;
    enemy->Update(0.01f);
    EXPECT_EQ(enemy->currentState->name, "IDLE");
    EXPECT_FLOAT_EQ(enemy->ai->lookTimer, 0.04f);
    EXPECT_EQ(enemy->ai->targetPosition.z, -500.0f) << "no look: the target stays in entity form";
}

// Once alerted, the idle enemy chooses by reach, its range plus 8: 33 + 8 = 41. The comparison is
// strict, so 40.9 attacks and 41.0 chases. Within reach it stays in IDLE until the wait has run
// out, here from 0.5 to 0.49.
TEST_F(EnemyHandlers, AlertedIdleEnemyAttacksWithinReachWhenTheWaitIsOverAndTheViewClear)
{
    struct Case {
        float distance;
        float attackTimer;
        bool wall;
        std::string state;
        float attackTimerAfter;  // -1: any
    };
    // Reach 33 + 8 at radii 16 and 16.
    const std::vector<Case> cases = {
        {30.0f, 0.0f, false, "ATTACK", -1.0f},      {30.0f, 0.5f, false, "IDLE", 0.49f},
        {40.9f, 0.0f, false, "ATTACK", -1.0f},      {41.0f, 0.0f, false, "CHASE", -1.0f},
        {150.0f, 0.0f, true, "IDLE", 1.5f - 0.01f},  // blocked: a new wait of 1.5 (r = 50)
    };
    for (const Case& c : cases) {
        auto enemy = MakeEnemy("IDLE", c.distance);
        if (c.wall) {
            // A reach of 208 covers the distance of 150, so only the wall at 600, in front of the
            // player at 650, stops the attack.
            enemy->ai->attackRange = 200;
            AddWall();
        } else {
            enemy->ai->attackRange = 33;
        }
        enemy->ai->alerted = true;
        enemy->ai->attackTimer = c.attackTimer;
        level.draws = {50};
        enemy->Update(0.01f);
        EXPECT_EQ(enemy->currentState->name, c.state) << c.distance;
        if (c.attackTimerAfter >= 0.0f) {
            EXPECT_FLOAT_EQ(enemy->ai->attackTimer, c.attackTimerAfter) << c.distance;
        }
        // This holds for the CHASE case too: the new state's handler, which switches movement on,
        // first runs in the next update.
        EXPECT_FALSE(enemy->movement->enabled);
        ClearWorld(enemy);
    }
}

// The handler sets the range itself: radii 16 and 16 give 33, while 4 and 16 fall under the lower
// bound of 32. A melee enemy at 40 is inside 33 + 8 = 41 and goes to IDLE, from where the attack
// starts. A ranged one attacks from afar, but at 30 it goes to IDLE as well.
TEST_F(EnemyHandlers, ChaseWalksToThePlayerWithItsRangeByKind)
{
    struct Case {
        bool ranged;
        float distance;
        float walkerRadius;
        int32_t range;
        std::string state;
    };
    const std::vector<Case> cases = {
        {false, 500.0f, 16.0f, 33, "CHASE"},    {false, 40.0f, 16.0f, 33, "IDLE"},
        {false, 500.0f, 4.0f, 32, "CHASE"},      // radii 4 and 16: at least 32
        {true, 500.0f, 16.0f, 10000, "ATTACK"},  // the far plane, at least 2000
        {true, 30.0f, 16.0f, 10000, "IDLE"},     // nearer than its melee range
    };
    for (const Case& c : cases) {
        auto enemy = MakeEnemy("CHASE", c.distance);
        enemy->radius = c.walkerRadius;
        enemy->ranged = c.ranged;
        enemy->ai->attackTimer = 0.0f;
        // Both start opposite to what a chase needs, so the checks show that the handler sets them
        // itself, as it must after a flight or a stand.
        enemy->movement->enabled = false;
        enemy->movement->away = true;
        enemy->Update(0.01f);
        EXPECT_EQ(enemy->ai->attackRange, c.range) << c.ranged << " " << c.distance;
        EXPECT_EQ(enemy->currentState->name, c.state) << c.ranged << " " << c.distance;
        EXPECT_TRUE(enemy->movement->enabled);
        EXPECT_FALSE(enemy->movement->away);
        EXPECT_EQ(enemy->movement->speed, 100.0f);
        EXPECT_EQ(enemy->movement->destination, sf::Vector3f(500.0f + c.distance, 0.0f, -500.0f));
    }
}

TEST_F(EnemyHandlers, ModelFacesItsWalkWhileChasingSpriteAndModelDifferInAttack)
{
    MD3 model;
    auto enemy = MakeEnemy("CHASE", 500.0f);
    enemy->model = &model;
    // Walking along +z is a quarter turn. The expected factor of 57.29747 is slightly above 180 /
    // pi, so a quarter turn reads 90.0027 and the half turn below 180.0053; the tolerances are too
    // tight for a plain 90 or 180.
    enemy->movement->currentDirection = {0.0f, 0.0f, 1.0f};
    enemy->Update(0.01f);
    EXPECT_FLOAT_EQ(enemy->rotation.y, static_cast<float>(std::acos(0.0) * 57.29747));

    // In ATTACK the sprite turns to the player every update, the model keeps its heading.
    for (bool withModel : {false, true}) {
        auto attacker = MakeEnemy("ATTACK", 0.0f);
        attacker->model = withModel ? &model : nullptr;
        attacker->rotation.y = 12.0f;
        level.player().position = {400.0f, 0.0f, 500.0f};  // 100 along -x
        level.draws = {50};
        attacker->Update(0.01f);
        EXPECT_NEAR(attacker->rotation.y, withModel ? 12.0f : -180.0053f, 1e-3) << withModel;
        // Unlike in IDLE, the update's 0.01 is not taken off here: 1 + 1 x 0.50 stays 1.5.
        EXPECT_FLOAT_EQ(attacker->ai->attackTimer, 1.5f) << "re-drawn: d + d x 0.5";
        EXPECT_FALSE(attacker->movement->enabled);
        attacker->model = nullptr;
    }
}

TEST_F(EnemyHandlers, PlayerStraightAboveASpriteInAttackGivesMinusNinety)
{
    auto enemy = MakeEnemy("ATTACK", 0.0f);
    // Only the height differs, so the horizontal offset is zero and gives no heading. The result
    // must still be a definite number, since a NaN would fail the comparison.
    level.player().position = {500.0f, 300.0f, 500.0f};
    enemy->Update(0.01f);
    EXPECT_NEAR(enemy->rotation.y, -90.0027f, 1e-4);
}

TEST_F(EnemyHandlers, FleeWalksAwayAndHurtStands)
{
    auto enemy = MakeEnemy("FLEE", 200.0f);
    enemy->movement->enabled = false;
    enemy->Update(0.01f);
    EXPECT_TRUE(enemy->movement->enabled);
    EXPECT_TRUE(enemy->movement->away);
    EXPECT_EQ(enemy->movement->speed, 100.0f);
    EXPECT_EQ(enemy->currentState->name, "FLEE");

    // The same enemy goes on, its movement just switched on by FLEE, so the check sees HURT switch
    // it off.
    enemy->ChangeState("HURT");
    enemy->Update(0.01f);
    EXPECT_FALSE(enemy->movement->enabled);
}

// The body is at grid (500, 500) and the player at (530, 540): the offset 30, 40 has length 50, so
// two units are 30 x 2 / 50 = 1.2 and 40 x 2 / 50 = 1.6. The second is subtracted because entity z
// is negated. Types 0 and 6 leave nothing, yet still count as done.
TEST_F(EnemyHandlers, DeathLeavesTheDropOnceTwoUnitsTowardThePlayer)
{
    struct Case {
        int32_t type;
        bool asked;
    };
    for (const Case& c : std::vector<Case>{{0, false}, {6, false}, {4, true}}) {
        level.worldState.map->pickups.clear();
        auto enemy = MakeEnemy("DEATH", 0.0f);
        enemy->position.y = 24.0f;
        level.player().position = {530.0f, 24.0f, 540.0f};  // 30 along x, 40 along -z: 3 : 4
        // Calling the handler directly skips the AI's update, so the target that the drop is moved
        // toward is set by hand.
        enemy->ai->target = &level.player();
        enemy->dropType = c.type;
        enemy->dropIndex = 1;
        EnemyDeathHandler(enemy.get(), 0.01f);
        // The second call finds dropDone set and must not leave another pickup.
        EnemyDeathHandler(enemy.get(), 0.01f);
        EXPECT_TRUE(enemy->ai->dropDone) << c.type;
        EXPECT_FALSE(enemy->shape->enabled) << "the body no longer blocks";
        const auto& pickups = level.worldState.map->pickups;
        ASSERT_EQ(pickups.size(), c.asked ? 1u : 0u) << c.type;
        if (!c.asked)
            continue;
        EXPECT_EQ(pickups[0]->spawnType, 4);
        EXPECT_EQ(pickups[0]->spawnIndex, 1);
        EXPECT_EQ(pickups[0]->position, sf::Vector3f(500.0f + 1.2f, 24.0f, -500.0f - 1.6f)) << "at the body's height";
    }
}

TEST_F(EnemyHandlers, DeadBodyStopsItsAIShapeAndSlideAndLeavesItsExplosionOnce)
{
    auto enemy = MakeEnemy("DEAD", 0.0f);
    // At grid z 600 the player is 100 away along entity -z, so the explosion, two units toward it,
    // lies at -500 - 2 = -502.
    level.player().position = {500.0f, 0.0f, 600.0f};
    enemy->explosionRadius = 3;
    enemy->movement->speed = 0.5f;
    enemy->Update(0.01f);
    EXPECT_FALSE(enemy->ai->enabled);
    EXPECT_FALSE(enemy->movement->enabled) << "a slide of 1 or less ends";
    EXPECT_EQ(enemy->shape, nullptr);
    EXPECT_FALSE(enemy->removed);
    ASSERT_EQ(level.worldState.map->explosions.size(), 1u);
    const Entity& explosion = *level.worldState.map->explosions[0];
    EXPECT_FLOAT_EQ(explosion.position.x, 500.0f);
    EXPECT_FLOAT_EQ(explosion.position.z, -502.0f);
    EXPECT_FLOAT_EQ(explosion.position.y, 0.5f * std::max(enemy->height, explosion.height));
    enemy->Update(0.01f);
    EXPECT_EQ(level.worldState.map->explosions.size(), 1u) << "no second update of the AI";

    // No radius, no explosion; a faster slide goes on; a corpse to remove goes at once.
    level.worldState.map->explosions.clear();
    auto other = MakeEnemy("DEAD", 100.0f);
    other->movement->speed = 40.0f;
    other->removeCorpse = true;
    other->Update(0.01f);
    EXPECT_TRUE(level.worldState.map->explosions.empty());
    EXPECT_TRUE(other->movement->enabled);
    EXPECT_TRUE(other->removed);
}

TEST_F(EnemyHandlers, DeadModelBodyLosesOneUpdateOfItsCorpseTime)
{
    MD3 model;
    auto enemy = MakeEnemy("DEAD", 100.0f);
    enemy->model = &model;
    enemy->corpseTimer = 5.0f;
    // The handler takes 0.25 off in this update and switches the AI off, so the next update leaves
    // 4.75 as it is.
    enemy->Update(0.25f);
    enemy->Update(0.25f);
    EXPECT_FLOAT_EQ(enemy->corpseTimer, 4.75f);
    enemy->model = nullptr;
}

TEST_F(EnemyHandlers, RemovedEnemyIsLeftAlone)
{
    using Handler = void (*)(Enemy*, float);
    // The handlers are called directly because the enemy's own update does nothing once it is
    // removed, so each needs its own check of the flag. Drop type and target are set so that only
    // the flag keeps the death handler from leaving a pickup.
    for (Handler handler : {EnemyIdleHandler, EnemyChaseHandler, EnemyFleeHandler, EnemyAttackHandler, EnemyHurtHandler,
                            EnemyDeathHandler, EnemyDeadHandler}) {
        auto enemy = MakeEnemy("IDLE", 100.0f);
        enemy->removed = true;
        enemy->dropType = 4;
        enemy->movement->enabled = true;
        enemy->ai->target = &level.player();
        handler(enemy.get(), 0.01f);
        EXPECT_TRUE(enemy->movement->enabled);
        EXPECT_TRUE(enemy->ai->enabled);
        EXPECT_NE(enemy->shape, nullptr);
        EXPECT_TRUE(level.worldState.map->pickups.empty());
    }
}

}  // namespace
