// The enemy as built: its size from its first image, its built-in states and controllers, and the
// order of its update and drawing.
#include "entities/enemy/enemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_collision_controller.h"
#include "entities/enemy/enemy_movement_controller.h"
#include "entities/enemy/enemy_state_handlers.h"
#include "media/mesh/mesh.h"
#include "media/texture/texture.h"
#include "small_level.h"

namespace {

// The quad's extent along x and y.
sf::Vector2f QuadSize(const Mesh& quad)
{
    // Starting from 0 instead of the first vertex is enough for a centred quad, which has the
    // origin inside. One lying from 5 to 10 would give left 0 and right 10 and fail the symmetry
    // check.
    float left = 0, right = 0, bottom = 0, top = 0;
    for (const sf::Vector3f& p : quad.positions) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    EXPECT_FLOAT_EQ(left, -right) << "centred";
    EXPECT_FLOAT_EQ(bottom, -top) << "centred";
    return {right - left, top - bottom};
}

// Records every call of its owner's update and drawing passes.
class Recorder : public EntityController {
public:
    // The log is held by reference, so the tests declare it before the enemy and it outlives the
    // controllers.
    Recorder(std::string name, std::vector<std::string>& log) : EntityController(std::move(name)), log_(log) {}
    bool Update(float) override { return Note("update"); }
    bool LateUpdate(float) override { return Note("late"); }
    bool PreDraw() override { return Note("pre"); }
    bool Draw() override { return Note("draw"); }

private:
    bool Note(const char* pass)
    {
        log_.push_back(std::string(pass) + " " + name);
        return true;
    }
    std::vector<std::string>& log_;
};

// Without its movement component, which otherwise takes the first update for itself.
class CountingEnemy : public Enemy {
public:
    CountingEnemy() : Enemy(nullptr, 1.0f) { movement->enabled = false; }
    void OnFirstUpdate() override { ++firstUpdates; }
    int firstUpdates = 0;
};

TEST(Enemy, WithoutAnImageIsA32UnitSquareInIdleWithItsFiveControllers)
{
    SmallLevel level;
    // Set before the enemy is built, because construction copies it into corpseTimer.
    level.settings.enemieslifetime = 7.5f;
    // The size of 3 has no effect without an image: the quad and both extents stay 32.
    Enemy enemy(nullptr, 3.0f);

    EXPECT_EQ(QuadSize(*enemy.spriteQuad), sf::Vector2f(32, 32));
    EXPECT_EQ(enemy.height, 32.0f);
    EXPECT_EQ(enemy.width, 32.0f);
    EXPECT_EQ(enemy.kind, EntityKind::kEnemy);
    EXPECT_TRUE(enemy.solid);
    EXPECT_TRUE(enemy.shootable);
    ASSERT_NE(enemy.currentState, nullptr);
    EXPECT_EQ(enemy.currentState->name, "IDLE");
    EXPECT_EQ(enemy.image, 0);
    EXPECT_EQ(enemy.previousImage, 0);
    EXPECT_EQ(enemy.corpseTimer, 7.5f);
    EXPECT_EQ(enemy.attackDelay, 1.0f);
    EXPECT_EQ(enemy.projectileSpeed, 384.0f);
    EXPECT_EQ(enemy.projectileHeight, 0.5f);
    EXPECT_EQ(enemy.customTextureName, "NONE");
    EXPECT_TRUE(enemy.bleeds);
    EXPECT_TRUE(enemy.unlitProjectiles);
    EXPECT_EQ(enemy.shadow, nullptr);

    std::vector<std::string> names;
    for (const EntityController* controller : enemy.controllers)
        names.push_back(controller->name);
    // The list order is also the update order, so the AI sets up a walk before the movement
    // component carries it out, and collision comes after both.
    EXPECT_EQ(names, (std::vector<std::string>{"ENEMYAI", "ENEMYMOVEMENT", "ENEMYCOLLISION", "ENEMYFACEBILLBOARD",
                                               "ENEMYMODEL"}));
    // The typed pointers are shortcuts to entries of the list, not further controllers. The casts
    // to the base class make the addresses comparable.
    EXPECT_EQ(static_cast<EntityController*>(enemy.ai), enemy.controllers[0]);
    EXPECT_EQ(static_cast<EntityController*>(enemy.movement), enemy.controllers[1]);
    EXPECT_EQ(static_cast<EntityController*>(enemy.collision), enemy.controllers[2]);
    for (const EntityController* controller : enemy.controllers)
        EXPECT_EQ(controller->owner, &enemy);
}

// States are compared by index, so their position in the table counts as well as their content.
// CHASE and FLEE share one walk cycle and differ in name and handler; DEATH and XDEATH differ in
// name alone. In ATTACK the muzzle flash comes one frame before the shot, and these two frames
// have rate 16 against 4 for the others.
TEST(Enemy, BuiltInStatesAreTheNineOfTheTableWithTheirHandlers)
{
    SmallLevel level;
    Enemy enemy(nullptr, 1.0f);
    using Op = ActionOpcode;
    struct Expected {
        std::string name;
        std::vector<std::tuple<int32_t, Op, float>> frames;  // image, action, rate
        std::string next;
        EnemyStateHandler handler;
    };
    const std::vector<std::tuple<int32_t, Op, float>> walk = {
        {1, Op::NONE, 4}, {2, Op::NONE, 4}, {3, Op::NONE, 4}, {4, Op::READY, 4}};
    const std::vector<std::tuple<int32_t, Op, float>> dying = {{9, Op::NONE, 6}, {10, Op::NONE, 6}, {11, Op::NONE, 6}};
    const std::vector<Expected> table = {
        {"IDLE", {{0, Op::NONE, 8}, {0, Op::READY, 8}}, "", EnemyIdleHandler},
        {"SEE", {{0, Op::NONE, 8}, {0, Op::READY, 8}}, "CHASE", EnemyEmptyHandler},
        {"CHASE", walk, "", EnemyChaseHandler},
        {"FLEE", walk, "", EnemyFleeHandler},
        {"ATTACK",
         {{5, Op::NONE, 4},
          {5, Op::NONE, 4},
          {6, Op::MUZZLEFLASH, 16},
          {6, Op::ATTACK, 16},
          {0, Op::NONE, 4},
          {0, Op::READY, 4}},
         "CHASE",
         EnemyAttackHandler},
        {"HURT", {{7, Op::NONE, 4}, {8, Op::NONE, 4}}, "CHASE", EnemyHurtHandler},
        {"DEATH", dying, "DEAD", EnemyDeathHandler},
        {"XDEATH", dying, "DEAD", EnemyDeathHandler},
        {"DEAD", {{12, Op::NONE, 8}, {12, Op::NONE, 8}}, "", EnemyDeadHandler},
    };
    // A mismatch must end the test here, as the loop indexes both tables with the same number.
    ASSERT_EQ(enemy.states.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const EntityState& state = enemy.states[i];
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(state.name, table[i].name);
        EXPECT_EQ(state.next, table[i].next);
        EXPECT_EQ(state.handler, table[i].handler);
        EXPECT_FALSE(state.firstFrameAtStateRate);
        ASSERT_EQ(state.frames.size(), table[i].frames.size());
        for (std::size_t f = 0; f < state.frames.size(); ++f) {
            const StateFrame& frame = state.frames[f];
            EXPECT_EQ(std::make_tuple(frame.image, frame.opcode, frame.rate), table[i].frames[f]) << "frame " << f;
            EXPECT_EQ(frame.params, (std::vector<std::string>{"0", "0", "0"}));
            EXPECT_EQ(frame.viewOffset[0] + frame.viewOffset[1] + frame.viewOffset[2], 0.0f);
        }
    }
}

// Sizes are pixels x 0.4 x size: 128 x 0.4 = 51.2 for the height, and the quad drops the fraction,
// 25.6 by 51.2 becoming 25 by 51. The entity's width does not follow the image but is 25.6 x size,
// as the third case shows: 10 pixels at 0.5 make a quad 2 wide and an entity 12.8 wide.
TEST(Enemy, ImageSizesTheQuadInWholeUnitsAndTheHeightExactly)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    struct Case {
        unsigned width, height;
        float size;
        sf::Vector2f quad;
        float entityHeight, entityWidth;
    };
    for (const Case& c : {Case{64, 128, 1.0f, {25, 51}, 51.2f, 25.6f}, Case{64, 128, 2.5f, {64, 128}, 128.0f, 64.0f},
                          Case{10, 30, 0.5f, {2, 6}, 6.0f, 12.8f}}) {
        Texture texture;
        ASSERT_TRUE(texture.create(c.width, c.height));
        Enemy enemy(&texture, c.size);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(c.size));
        EXPECT_EQ(QuadSize(*enemy.spriteQuad), c.quad);
        EXPECT_FLOAT_EQ(enemy.height, c.entityHeight);
        EXPECT_FLOAT_EQ(enemy.width, c.entityWidth);
    }
}

// The update pass goes over the whole list before the late pass begins, so a LateUpdate can rely
// on the other controllers' Update being done. A disabled controller is left out of both.
TEST(Enemy, UpdateRunsEveryEnabledControllerThenEveryLateUpdateInOrder)
{
    SmallLevel level;
    std::vector<std::string> log;
    CountingEnemy enemy;
    enemy.AddController(new Recorder("A", log));
    enemy.AddController(new Recorder("B", log))->enabled = false;
    enemy.AddController(new Recorder("C", log));
    enemy.viewDistance = 321.0f;

    enemy.Update(0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"update A", "update C", "late A", "late C"}));
    EXPECT_EQ(enemy.lastViewDistance, 321.0f);
    EXPECT_FLOAT_EQ(enemy.lastDamageTimer, -0.05f) << "no lower bound";
    EXPECT_TRUE(enemy.firstUpdateDone);
    EXPECT_FALSE(enemy.removed);
    enemy.Update(0.05f);
    EXPECT_EQ(enemy.firstUpdates, 1);

    // A script-placed object skips the first-update hook.
    CountingEnemy placed;
    // The done flag is set although the hook is skipped, so the hook is passed over for good, not
    // put off to a later update.
    placed.scriptPlaced = true;
    placed.Update(0.05f);
    EXPECT_TRUE(placed.firstUpdateDone);
    EXPECT_EQ(placed.firstUpdates, 0);

    // A walking enemy's movement takes the first update: the hook does not run.
    CountingEnemy walker;
    walker.ai->enabled = false;  // its "IDLE" would stop the walk first
    walker.movement->enabled = true;
    walker.Update(0.05f);
    EXPECT_TRUE(walker.firstUpdateDone);
    EXPECT_EQ(walker.firstUpdates, 0);

    // A removed enemy does nothing at all.
    log.clear();
    // The unchanged lastViewDistance of 321 shows that the update returns before it even copies
    // viewDistance.
    enemy.removed = true;
    enemy.viewDistance = 5.0f;
    enemy.Update(0.05f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(enemy.lastViewDistance, 321.0f);
}

TEST(Enemy, NoLifetimeRemovesEveryEnemyAtItsFirstUpdateWhateverItsState)
{
    SmallLevel level;
    for (float lifetime : {0.0f, -1.0f, 10.0f}) {
        // The setting has to precede the constructor, which copies it. At 0 or below even a living
        // enemy in IDLE or CHASE goes at its first update, while 10 outlasts a step of 0.01 in
        // each state tried.
        level.settings.enemieslifetime = lifetime;
        for (const char* state : {"IDLE", "CHASE", "DEAD"}) {
            Enemy enemy(nullptr, 1.0f);
            ASSERT_TRUE(enemy.ChangeState(state));
            enemy.Update(0.01f);
            EXPECT_EQ(enemy.removed, lifetime <= 0.0f) << lifetime << " in " << state;
        }
    }
}

TEST(Enemy, DrawRunsEveryPreDrawThenEveryDrawOnlyWithAState)
{
    SmallLevel level;
    std::vector<std::string> log;
    Enemy enemy(nullptr, 1.0f);
    enemy.AddController(new Recorder("A", log));
    enemy.AddController(new Recorder("B", log))->enabled = false;
    enemy.AddController(new Recorder("C", log));
    enemy.Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"pre A", "pre C", "draw A", "draw C"}));

    log.clear();
    // An empty table leaves the enemy without a current state, and drawing then runs neither pass.
    enemy.ReplaceStates({});
    enemy.Draw();
    EXPECT_TRUE(log.empty());
}

// ChangeState clears the flag only when the switch succeeds. ChangeStateIf takes the new state
// first and the required one second, and its answer does not tell whether a switch happened: while
// there are states, it is true both when the enemy is in another state and when the new name is
// unknown.
TEST(Enemy, StateChangesClearTheVoiceFlag)
{
    SmallLevel level;
    Enemy enemy(nullptr, 1.0f);
    ASSERT_TRUE(enemy.ChangeState("CHASE"));

    enemy.ai->soundStarted = true;
    EXPECT_FALSE(enemy.ChangeState("NOSUCHSTATE"));
    EXPECT_EQ(enemy.currentState->name, "CHASE");
    EXPECT_TRUE(enemy.ai->soundStarted) << "a failed change keeps it";

    // Not in "IDLE": nothing changes, yet the answer is true and the flag is cleared.
    EXPECT_TRUE(enemy.ChangeStateIf("SEE", "IDLE"));
    EXPECT_EQ(enemy.currentState->name, "CHASE");
    EXPECT_FALSE(enemy.ai->soundStarted);

    enemy.ai->soundStarted = true;
    EXPECT_TRUE(enemy.ChangeState("IDLE"));
    EXPECT_FALSE(enemy.ai->soundStarted);
    EXPECT_TRUE(enemy.ChangeStateIf("SEE", "IDLE"));
    EXPECT_EQ(enemy.currentState->name, "SEE");
    EXPECT_TRUE(enemy.ChangeStateIf("NOSUCHSTATE", "SEE")) << "true even when the switch fails";
    EXPECT_EQ(enemy.currentState->name, "SEE");

    // With no states at all ChangeStateIf does report failure, and like a failed ChangeState it
    // leaves the flag set.
    enemy.ReplaceStates({});
    enemy.ai->soundStarted = true;
    EXPECT_FALSE(enemy.ChangeStateIf("SEE", "IDLE"));
    EXPECT_TRUE(enemy.ai->soundStarted);
}

TEST(Enemy, RemovedControllersAreForgotten)
{
    SmallLevel level;
    Enemy enemy(nullptr, 1.0f);
    enemy.RemoveController("ENEMYAI");
    // With the AI gone the list has moved up, so index 0 is what was index 1. Removal by name and
    // by pointer must both reset the typed pointer, or later calls would reach for a component
    // that is no longer in the list.
    enemy.RemoveController(enemy.controllers[0]);  // the movement
    EXPECT_EQ(enemy.ai, nullptr);
    EXPECT_EQ(enemy.movement, nullptr);
    ASSERT_NE(enemy.collision, nullptr);
    // A successful change normally clears the voice flag, which lives in the AI component, so it
    // has to cope with that component being gone.
    EXPECT_TRUE(enemy.ChangeState("CHASE"));
    enemy.TakeDamage(10, false, 0);
    // Damage and death have to work without AI and movement; the hits of 10 and 200 together end
    // in DEATH, not XDEATH.
    enemy.TakeDamage(200, false, 0);
    EXPECT_EQ(enemy.currentState->name, "DEATH");
    enemy.ClearControllers();
    EXPECT_EQ(enemy.collision, nullptr);
    // No check follows: the test passes if an update with an empty controller list completes.
    enemy.Update(0.1f);
}

}  // namespace
