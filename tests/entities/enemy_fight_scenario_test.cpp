// An enemy's whole fight on open floor, seeded, with the built-in states and the real collision
// world: it sees the player, chases, attacks, is killed and lies dead.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "small_level.h"
#include "support/empty_game_resources.h"
#include "support/sound_system_fixture.h"

namespace {

constexpr std::uint64_t kActLength = 1234;  // tells the act sound apart by its length
constexpr float kFrame = 0.05f;

// Notes its owner's state after the frames of each update (first in the list, before the AI)
// and after every controller, so that a state left within one update is seen too.
class StateRecorder : public EntityController {
public:
    explicit StateRecorder(std::vector<std::string>& states) : EntityController("RECORDER"), states_(states) {}
    bool Update(float) override { return Note(); }
    bool LateUpdate(float) override { return Note(); }

private:
    bool Note()
    {
        const std::string& name = static_cast<Entity*>(owner)->currentState->name;
        if (states_.empty() || states_.back() != name)
            states_.push_back(name);
        return true;
    }
    std::vector<std::string>& states_;
};

class EnemyFight : public SoundSystemTest {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        level = std::make_unique<SmallLevel>();
        ASSERT_TRUE(level->Ready());
        actSound = LoadSound(WriteTone("act.wav", {1, 44100, kActLength, 440.0f, 0.5f}));
        store.Open(level->settings);
        store->healthLevels.resize(1);  // the drop's
    }
    void TearDown() override
    {
        enemy.reset();
        level.reset();
        store.Close();
        SoundSystemTest::TearDown();
    }

    // The enemy at (500, 0, -500), radius 16, walking 100 units a second with an attack wait of
    // 0.5 to 1 s and a health pickup to drop; the player `distance` along +x.
    void Place(bool ranged, float distance)
    {
        enemy = std::make_unique<Enemy>(nullptr, 1.0f);
        enemy->radius = 16.0f;
        enemy->walkSpeed = 100.0f;
        enemy->attackDelay = 0.5f;
        enemy->ranged = ranged;
        enemy->actSound = actSound;
        enemy->dropType = 4;
        enemy->dropIndex = 0;
        enemy->position = {500.0f, 0.0f, -500.0f};
        Collision::CollisionCircle* circle = level->world().AddCircle(16.0f, 32.0f);
        circle->owner = enemy.get();
        circle->SetPosition(500.0f, 0.0f, 500.0f, true);
        level->world().AddToGrid(circle, Collision::kGroupEnemies);
        enemy->shape = circle;
        level->player().position = {500.0f + distance, 0.0f, 500.0f};
        level->player().radius = 16.0f;
        firstSound = NextSoundId;
    }

    // Updates until the state sequence has `count` entries (or 30 s have passed) and returns it,
    // each state once per stay.
    std::vector<std::string> RunStates(std::size_t count)
    {
        std::vector<std::string> states{enemy->currentState->name};
        enemy->AddController(new StateRecorder(states));
        std::rotate(enemy->controllers.begin(), enemy->controllers.end() - 1, enemy->controllers.end());
        float elapsed = 0.0f;
        for (int frame = 0; frame < 600 && states.size() < count; ++frame) {
            enemy->Update(kFrame);
            elapsed += kFrame;
            if (states.size() > count)
                states.resize(count);
            entered.resize(states.size() - 1, elapsed);
        }
        enemy->RemoveController("RECORDER");
        return states;
    }

    int ActSoundsPlayed() const
    {
        int count = 0;
        for (SoundId id = firstSound; id < NextSoundId; ++id)
            count += Sounds().ids.count(id) && Sounds().ids.at(id)->LengthInFrames() == kActLength ? 1 : 0;
        return count;
    }

    // Kills it and plays on into "DEAD".
    std::vector<std::string> KillAndRun()
    {
        enemy->TakeDamage(1000, false, 0);
        std::vector<std::string> states{enemy->currentState->name};
        for (int frame = 0; frame < 40 && states.back() != "DEAD"; ++frame) {
            enemy->Update(kFrame);
            if (enemy->currentState->name != states.back())
                states.push_back(enemy->currentState->name);
        }
        enemy->Update(kFrame);  // the first update in "DEAD" runs its handler
        return states;
    }

    std::unique_ptr<SmallLevel> level;
    EmptyGameResources store;
    std::unique_ptr<Enemy> enemy;
    Sound* actSound = nullptr;
    SoundId firstSound = 0;
    std::vector<float> entered;  // by when each state after the first was entered
};

TEST_F(EnemyFight, MeleeEnemySeesChasesStandsAttacksAndDies)
{
    Place(false, 300.0f);
    const std::vector<std::string> states = RunStates(8);
    EXPECT_EQ(states, (std::vector<std::string>{"IDLE", "SEE", "CHASE", "IDLE", "ATTACK", "CHASE", "IDLE", "ATTACK"}));
    EXPECT_EQ(ActSoundsPlayed(), 1);
    EXPECT_TRUE(enemy->ai->alerted);
    // It stopped within reach of the player (33 + 8 units).
    EXPECT_LT(enemy->ai->targetDistance, 41.0f);
    EXPECT_GT(enemy->position.x, 500.0f + 300.0f - 41.0f - 5.0f);
    // The second attack came after the wait drawn in the first (0.5 s with the draws at 0).
    ASSERT_EQ(entered.size(), 7u);
    EXPECT_NEAR(entered[6] - entered[5], 0.5f, 2.0f * kFrame);

    EXPECT_EQ(KillAndRun(), (std::vector<std::string>{"DEATH", "DEAD"}));
    const auto& pickups = level->worldState.map->pickups;
    ASSERT_EQ(pickups.size(), 1u) << "the drop, made once";
    EXPECT_EQ(pickups[0]->spawnType, 4);
    EXPECT_FALSE(enemy->ai->enabled);
    EXPECT_EQ(enemy->shape, nullptr);
}

TEST_F(EnemyFight, RangedEnemyAttacksFromTheChaseAtAThousandUnits)
{
    Place(true, 1000.0f);
    const std::vector<std::string> states = RunStates(6);
    EXPECT_EQ(states, (std::vector<std::string>{"IDLE", "SEE", "CHASE", "ATTACK", "CHASE", "ATTACK"}));
    EXPECT_EQ(ActSoundsPlayed(), 1);
    EXPECT_GT(enemy->ai->targetDistance, 700.0f) << "it attacked from afar";

    EXPECT_EQ(KillAndRun(), (std::vector<std::string>{"DEATH", "DEAD"}));
    EXPECT_EQ(level->worldState.map->pickups.size(), 1u);
    EXPECT_FALSE(enemy->ai->enabled);
    EXPECT_EQ(enemy->shape, nullptr);
}

}  // namespace
