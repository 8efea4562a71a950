// Enemy movement and collision on a small level with the real collision world: walking, the
// movement ray, the ahead probe and its detours, the floor, falls, steps, knockback and bounces.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_collision_controller.h"
#include "entities/enemy/enemy_movement_controller.h"
#include "media/texture/texture.h"
#include "small_level.h"
#include "support/empty_game_resources.h"

namespace {

constexpr float kAtRest = -999999.0f;

class EnemyMovement : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(level.Ready()); }

    CollisionWorld& world() { return level.world(); }
    // Empties the collision world; the player's circle goes with it.
    void ClearWorld()
    {
        level.player().shape = nullptr;
        world().Clear();
    }

    // An enemy of radius 16 at `at` (entity form), its AI off so that only movement and collision
    // act; with a shape, a circle 32 high filed among the enemies.
    std::unique_ptr<Enemy> MakeEnemy(sf::Vector3f at, bool withShape)
    {
        auto enemy = std::make_unique<Enemy>(nullptr, 1.0f);
        enemy->ai->enabled = false;
        enemy->radius = 16.0f;
        enemy->position = at;
        if (withShape) {
            Collision::CollisionCircle* circle = world().AddCircle(16.0f, 32.0f);
            circle->owner = enemy.get();
            circle->SetPosition(at.x, at.y, -at.z, true);
            world().AddToGrid(circle, Collision::kGroupEnemies);
            enemy->shape = circle;
        }
        return enemy;
    }

    // A round obstacle 40 high of the group, centred at grid (x, z).
    void AddPost(float x, float z, float radius, int32_t group)
    {
        Collision::CollisionCircle* post = world().AddCircle(radius, 40.0f);
        post->SetPosition(x, 0.0f, z, true);
        world().AddToGrid(post, group);
    }

    // A wall of level geometry whose face toward -x stands at x = 520.
    void AddWallAt520() { world().AddRectangle(540.0f, 0.0f, 500.0f, 40.0f, 400.0f, 64.0f, 0); }

    // The collision component alone, the movement component set by hand to walk along +x.
    static void ProbeWalkingAlongX(Enemy& enemy, sf::Vector3f destination, bool away)
    {
        enemy.movement->currentDirection = {1.0f, 0.0f, 0.0f};
        enemy.movement->speed = 100.0f;
        enemy.movement->destination = destination;
        enemy.movement->away = away;
        enemy.collision->Update(0.1f);
    }

    SmallLevel level;
};

TEST_F(EnemyMovement, EnemyOnItsFloorNeverStartsFalling)
{
    auto enemy = MakeEnemy({500.0f, 0.0f, -500.0f}, true);
    for (int i = 0; i < 8; ++i)
        enemy->Update(0.05f);
    EXPECT_EQ(enemy->verticalSpeed, kAtRest);
    EXPECT_EQ(enemy->position.y, 0.0f);
    EXPECT_EQ(enemy->floorHeight, 0.0f);
}

TEST_F(EnemyMovement, FloorFoundEveryFourthUpdateIsClimbedAtSixtyFourPerSecondUpToAStep)
{
    struct Case {
        float boxHeight;
        float floor;
    };
    // Tops less than a step above the feet are floor; a top exactly a step up or higher never is.
    for (const Case& c :
         std::vector<Case>{{10.0f, 10.0f}, {17.5f, 17.5f}, {18.0f, 0.0f}, {18.5f, 0.0f}, {40.0f, 0.0f}}) {
        ClearWorld();
        world().AddRectangle(500.0f, 0.0f, 500.0f, 64.0f, 64.0f, c.boxHeight, 0);
        // Without a shape, so that the box does not push it off before it climbs.
        auto enemy = MakeEnemy({500.0f, 0.0f, -500.0f}, false);
        for (int i = 0; i < 3; ++i)
            enemy->Update(0.0f);
        EXPECT_EQ(enemy->floorHeight, 0.0f) << "not probed before the fourth update";
        enemy->Update(0.1f);
        EXPECT_EQ(enemy->floorHeight, c.floor) << c.boxHeight;
        EXPECT_FLOAT_EQ(enemy->position.y, std::fmin(6.4f, c.floor)) << c.boxHeight;
        EXPECT_EQ(enemy->verticalSpeed, kAtRest) << "climbing is no fall";
    }
}

TEST_F(EnemyMovement, DroppedFloorStartsAFallThatLandsExactlyOnIt)
{
    auto enemy = MakeEnemy({500.0f, 100.0f, -500.0f}, true);
    enemy->Update(0.0f);
    EXPECT_EQ(enemy->floorHeight, 100.0f) << "the first update takes the height it stands at";
    enemy->Update(0.0f);
    enemy->Update(0.0f);
    enemy->Update(0.1f);  // the floor probe finds the ground: the fall begins
    EXPECT_EQ(enemy->floorHeight, 0.0f);
    EXPECT_FLOAT_EQ(enemy->verticalSpeed, -51.2f);
    EXPECT_EQ(enemy->position.y, 100.0f);
    enemy->Update(0.1f);
    EXPECT_FLOAT_EQ(enemy->position.y, 100.0f - 5.12f);
    EXPECT_FLOAT_EQ(enemy->shape->position.y, enemy->position.y) << "the shape follows the height";
    for (int i = 0; i < 100 && enemy->verticalSpeed != 0.0f; ++i)
        enemy->Update(0.1f);
    EXPECT_EQ(enemy->position.y, 0.0f);
    EXPECT_EQ(enemy->verticalSpeed, 0.0f);
}

TEST_F(EnemyMovement, WithoutSpeedTheDetourTimerAndTheDecelerationStandStill)
{
    auto enemy = MakeEnemy({500.0f, 0.0f, -500.0f}, true);
    EnemyMovementController& movement = *enemy->movement;
    movement.detourTimer = 1.0f;
    movement.deceleration = 50.0f;
    enemy->Update(0.1f);
    EXPECT_EQ(movement.detourTimer, 1.0f);
    EXPECT_EQ(movement.speed, 0.0f);
    EXPECT_EQ(enemy->position, sf::Vector3f(500.0f, 0.0f, -500.0f));

    // Sliding: both run.
    movement.speed = 20.0f;
    enemy->Update(0.1f);
    EXPECT_FLOAT_EQ(movement.detourTimer, 0.9f);
    EXPECT_FLOAT_EQ(movement.speed, 15.0f);
}

TEST_F(EnemyMovement, MovementRayStepsBackFromDecorationsAndFromEnemiesOnlyWhenTheyCollide)
{
    struct Case {
        int32_t group;  // of the post ahead; -1 none
        bool enemiesCollide;
        float x;
    };
    // Speed 100 for 0.1 s: a step of 10; blocked, back by the radius and the step.
    const std::vector<Case> cases = {
        {-1, false, 510.0f},
        {Collision::kGroupDecorations, false, 474.0f},
        {Collision::kGroupEnemies, false, 510.0f},
        {Collision::kGroupEnemies, true, 474.0f},
        {Collision::kGroupMapGeometry, false, 510.0f},  // walls are the collision component's
    };
    for (const Case& c : cases) {
        ClearWorld();
        level.settings.enemiesCollide = c.enemiesCollide;
        if (c.group >= 0)
            AddPost(520.0f, 500.0f, 4.0f, c.group);
        auto enemy = MakeEnemy({500.0f, 0.0f, -500.0f}, true);
        enemy->movement->SetDestination(1000.0f, 0.0f, -500.0f);
        enemy->movement->speed = 100.0f;
        enemy->movement->Update(0.1f);
        enemy->movement->LateUpdate(0.1f);
        EXPECT_FLOAT_EQ(enemy->position.x, c.x) << c.group << " " << c.enemiesCollide;
        EXPECT_FLOAT_EQ(enemy->position.z, -500.0f);
    }
}

TEST_F(EnemyMovement, WithoutAShapeTheEnemyWalksItsWholeDirection)
{
    auto enemy = MakeEnemy({500.0f, 0.0f, -500.0f}, false);
    enemy->movement->SetDestination(500.0f, 100.0f, -500.0f);
    enemy->movement->speed = 50.0f;
    enemy->movement->Update(0.1f);
    EXPECT_EQ(enemy->position, sf::Vector3f(500.0f, 5.0f, -500.0f));
    // Fleeing walks the other way; a running detour wins over both.
    enemy->movement->away = true;
    enemy->movement->Update(0.1f);
    EXPECT_FLOAT_EQ(enemy->position.y, 0.0f);
    enemy->movement->detourDirection = {0.0f, 0.0f, -1.0f};
    enemy->movement->detourTimer = 0.05f;
    enemy->movement->Update(0.1f);
    EXPECT_FLOAT_EQ(enemy->position.z, -505.0f);
    EXPECT_FLOAT_EQ(enemy->movement->detourTimer, -0.05f) << "it may run below 0";
}

TEST_F(EnemyMovement, WallAheadSendsTheEnemyOffItsNormalTowardTheDestinationSideForTwoSeconds)
{
    AddWallAt520();
    const float rad = 0.017452778f;
    struct Case {
        float destinationDz;  // of the destination from the enemy, entity z
        bool away;
        int32_t k;
        float degrees;  // the normal (-1, 0, 0) turned by this
    };
    const std::vector<Case> cases = {
        {100.0f, false, 0, 0.0f},      // side B nearer: 0 to 44.55
        {100.0f, false, 99, 44.55f},   // side B, the far end
        {-100.0f, false, 0, -45.0f},   // side A nearer: -45 to -0.45
        {-100.0f, false, 99, -0.45f},  // side A, the far end
        {100.0f, true, 0, -45.0f},     // fleeing: the farther side
    };
    for (const Case& c : cases) {
        auto enemy = MakeEnemy({500.0f, 0.0f, -500.0f}, true);
        level.draws = {c.k, 0};
        ProbeWalkingAlongX(*enemy, {1000.0f, 0.0f, -500.0f + c.destinationDz}, c.away);
        const sf::Vector3f detour = enemy->movement->detourDirection;
        const float a = c.degrees * rad;
        EXPECT_NEAR(detour.x, -std::cos(a), 1e-4) << c.destinationDz << " " << c.away << " " << c.k;
        EXPECT_NEAR(detour.z, std::sin(a), 1e-4) << c.destinationDz << " " << c.away << " " << c.k;
        EXPECT_EQ(enemy->movement->detourTimer, 2.0f);
        EXPECT_TRUE(level.draws.empty()) << "the side's angle and the bounce";
    }

    // A detour running is turned again but not extended.
    auto enemy = MakeEnemy({500.0f, 0.0f, -500.0f}, true);
    enemy->movement->detourTimer = 0.5f;
    level.draws = {50, 0};
    ProbeWalkingAlongX(*enemy, {1000.0f, 0.0f, -500.0f}, false);
    EXPECT_EQ(enemy->movement->detourTimer, 0.5f);
    EXPECT_NEAR(enemy->movement->detourDirection.z, std::sin(22.5f * rad), 1e-4);
}

TEST_F(EnemyMovement, TileWallFoundOnlyByTheGridRayTurnsTheWayOfTravel)
{
    EmptyGameResources store;
    store.Open(level.settings);
    store->tileKinds = {2};
    store->tileTextures.push_back(std::make_unique<Texture>());
    Map& map = *level.worldState.map;
    map.tileLayers.resize(1);
    map.tileLayers[0].Set(8, 7, 1);  // x 512 to 576, grid z 448 to 512
    for (int32_t k : {0, 50}) {
        auto enemy = MakeEnemy({500.0f, 0.0f, -480.0f}, true);
        level.draws = {k, 0};
        ProbeWalkingAlongX(*enemy, {1000.0f, 0.0f, -580.0f}, false);
        const float a = 0.45f * static_cast<float>(k) * 0.017452778f;
        EXPECT_NEAR(enemy->movement->detourDirection.x, std::cos(a), 1e-4) << k;
        EXPECT_NEAR(enemy->movement->detourDirection.z, -std::sin(a), 1e-4) << k;
        EXPECT_EQ(enemy->movement->detourTimer, 2.0f);
    }
    // Open floor beside it: nothing ahead.
    auto enemy = MakeEnemy({500.0f, 0.0f, -300.0f}, true);
    ProbeWalkingAlongX(*enemy, {1000.0f, 0.0f, -300.0f}, false);
    EXPECT_EQ(enemy->movement->detourTimer, 0.0f);
}

TEST_F(EnemyMovement, EnemiesPassThroughEachOtherUnlessTheyCollide)
{
    for (bool collide : {false, true}) {
        ClearWorld();
        level.settings.enemiesCollide = collide;
        auto ahead = MakeEnemy({530.0f, 0.0f, -500.0f}, true);
        auto walker = MakeEnemy({500.0f, 0.0f, -500.0f}, true);
        walker->movement->SetDestination(1000.0f, 0.0f, -500.0f);
        walker->movement->speed = 100.0f;
        walker->Update(0.1f);
        EXPECT_EQ(walker->movement->detourTimer > 0.0f, collide);
        EXPECT_FLOAT_EQ(walker->position.x, collide ? 474.0f : 510.0f);
        // Its own shape never blocks it: alone it walks on.
        walker->position = {800.0f, 0.0f, -800.0f};
        world().SetShapePosition(walker->shape, 800.0f, 0.0f, 800.0f, true, true);
        walker->movement->detourTimer = 0.0f;
        walker->movement->SetDestination(2000.0f, 0.0f, -800.0f);
        walker->Update(0.1f);
        EXPECT_FLOAT_EQ(walker->position.x, 810.0f) << collide;
    }
}

TEST_F(EnemyMovement, KnockbackOfEitherSignSlidesAndEndsAtExactlyZero)
{
    for (float start : {10.0f, -10.0f}) {
        auto enemy = MakeEnemy({500.0f, 0.0f, -500.0f}, false);
        enemy->knockbackDirection = {1.0f, 0.0f, 0.0f};
        enemy->knockbackSpeed = start;
        enemy->collision->Update(0.1f);
        EXPECT_FLOAT_EQ(enemy->position.x, 500.0f + start * 0.1f);
        EXPECT_FLOAT_EQ(enemy->knockbackSpeed, std::copysign(3.6f, start));
        enemy->collision->Update(0.1f);
        EXPECT_EQ(enemy->knockbackSpeed, 0.0f) << start;
        EXPECT_FLOAT_EQ(enemy->position.x, 500.0f + start * 0.136f);
    }
}

TEST_F(EnemyMovement, SlideIntoAWallBouncesOffAlongTheDetourKeepingThirtyToSeventyPercent)
{
    AddWallAt520();
    struct Case {
        float speed;
        int32_t k;
        float kept;
    };
    // From 506 the probe reaches the wall at 520 at either sign (17 or 15 units ahead).
    for (const Case& c : std::vector<Case>{{100.0f, 0, 30.0f}, {100.0f, 99, 69.6f}, {-100.0f, 50, 50.0f}}) {
        auto enemy = MakeEnemy({506.0f, 0.0f, -500.0f}, false);
        enemy->knockbackDirection = {1.0f, 0.0f, 0.0f};
        enemy->knockbackSpeed = c.speed;
        level.draws = {0, c.k};  // side B at 0 degrees: straight back off the wall
        enemy->collision->Update(0.01f);
        EXPECT_FLOAT_EQ(enemy->knockbackSpeed, c.kept - 0.64f) << c.speed << " " << c.k;
        EXPECT_NEAR(enemy->knockbackDirection.x, -1.0f, 1e-6);
    }
}

TEST_F(EnemyMovement, MissingMovementComponentCountsAsStandingStill)
{
    AddWallAt520();
    auto enemy = MakeEnemy({506.0f, 0.0f, -500.0f}, false);
    enemy->RemoveController("ENEMYMOVEMENT");
    ASSERT_EQ(enemy->movement, nullptr);
    for (int i = 0; i < 4; ++i)
        enemy->Update(0.1f);
    EXPECT_EQ(enemy->position, sf::Vector3f(506.0f, 0.0f, -500.0f));

    // A slide into the wall still bounces, on side B as there is no destination to choose by.
    enemy->knockbackDirection = {1.0f, 0.0f, 0.0f};
    enemy->knockbackSpeed = 100.0f;
    level.draws = {0, 0};
    enemy->collision->Update(0.01f);
    EXPECT_NEAR(enemy->knockbackDirection.x, -1.0f, 1e-6);
    EXPECT_FLOAT_EQ(enemy->knockbackSpeed, 30.0f - 0.64f);
}

// The chase's goal is the player: its last step stops where the circles touch, so the player's own
// collision has nothing to push. A walk to a goal beyond the player, or away from it, keeps its
// whole step (and the player is then pushed out of the enemy's circle, as by any circle).
TEST_F(EnemyMovement, AChaseEndsShortOfThePlayersCircleOtherWalksDoNot)
{
    enum class Goal { Player, Beyond, AwayFromPlayer };
    struct Case {
        float playerX, playerY;  // the player's circle, radius 16 and 42 high, at grid z 500
        Goal goal;
        float x;      // where the enemy, radius 16, ends its step of 10 along +x from 500
        bool pushed;  // the player's collision then moves the player
    };
    const std::vector<Case> cases = {
        {540.0f, 0.0f, Goal::Player, 507.99f, false},  // touching at 508: stops a hair short
        {560.0f, 0.0f, Goal::Player, 510.0f, false},   // still clear after the whole step
        {530.0f, 0.0f, Goal::Player, 500.0f, true},    // already overlapping: no step nearer
        {540.0f, 40.0f, Goal::Player, 510.0f, false},  // above the enemy's top, out of its reach in height
        {540.0f, 0.0f, Goal::Beyond, 510.0f, true},    // the goal lies past the player
        {470.0f, 0.0f, Goal::AwayFromPlayer, 510.0f, false},
    };
    for (const Case& c : cases) {
        ClearWorld();
        level.player().radius = 16.0f;
        Collision::CollisionCircle* body = world().AddCircle(16.0f, 42.0f);
        body->SetPosition(c.playerX, c.playerY, 500.0f, true);
        level.player().shape = body;
        auto enemy = MakeEnemy({500.0f, 0.0f, -500.0f}, true);
        enemy->movement->SetDestination(c.goal == Goal::Beyond ? 1000.0f : c.playerX, 0.0f, -500.0f);
        enemy->movement->away = c.goal == Goal::AwayFromPlayer;
        enemy->movement->speed = 100.0f;
        enemy->movement->Update(0.1f);
        enemy->movement->LateUpdate(0.1f);
        EXPECT_NEAR(enemy->position.x, c.x, 0.001f) << c.playerX << " " << c.playerY;
        // What the player's own collision then does with its circle.
        world().ResolveShape(body, false);
        EXPECT_EQ(body->position != sf::Vector3f(c.playerX, c.playerY, 500.0f), c.pushed)
            << c.playerX << " " << c.playerY;
        level.player().shape = nullptr;
    }
}

TEST_F(EnemyMovement, ThrownShapeComesBackOnlyClearOfThePlayer)
{
    // Radii 16 and 16: clear beyond 38.4 units.
    for (float x : {30.0f, 38.0f, 39.0f, 60.0f}) {
        ClearWorld();
        level.player().shape = nullptr;
        auto enemy = MakeEnemy({x, 0.0f, 0.0f}, true);
        enemy->shape->enabled = false;
        Collision::CollisionCircle* body = world().AddCircle(16.0f, 42.0f);
        level.player().shape = body;
        enemy->collision->Update(0.01f);
        EXPECT_EQ(enemy->shape->enabled, x > 38.4f) << x;
        level.player().shape = nullptr;
    }
}

}  // namespace
