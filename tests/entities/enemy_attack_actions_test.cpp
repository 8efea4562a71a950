// The enemy's fighting frame actions on a small level with the real collision world: arming and
// attacking once, melee reach and facing, the hitscan chance and what blocks it, aimed and fixed
// projectiles, leaving the level, and the player's push.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math/object_math.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/projectile/projectile.h"
#include "media/mesh/mesh.h"
#include "media/models/model.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "small_level.h"
#include "support/sound_system_fixture.h"

namespace {

constexpr std::uint64_t kAttackLength = 1500;  // the attack sound is told apart by its length

// Fixture for one action at a time: MakeEnemy or MakeShooter places an enemy and the player, Play
// runs the action, and the test then reads the player's health, the sounds started or the
// projectiles in the map. The fixture owns the enemies, not the level, so a test can still inspect
// one after it was removed.
class EnemyAttackActions : public SoundSystemTest {
protected:
    void SetUp() override
    {
        // The base starts the sound system, which LoadSound below relies on.
        SoundSystemTest::SetUp();
        level = std::make_unique<SmallLevel>();
        ASSERT_TRUE(level->Ready());
        level->settings.drawblood = false;
        attackSound = LoadSound(WriteTone("attack.wav", {1, 44100, kAttackLength, 440.0f, 0.5f}));
        sf::Image image;
        image.create(4, 4, sf::Color::White);
        projectileImage.loadFromImage(image);
        // Projectiles are aimed at 0.75 of this height, so 40 gives the 30 that the aiming test
        // counts on.
        player().height = 40.0f;
    }
    void TearDown() override
    {
        // Taken down in the reverse of the order in which SetUp built things: enemies before the
        // level they stand in, and the sound system last.
        enemies.clear();
        level.reset();
        SoundSystemTest::TearDown();
    }

    // A melee sprite enemy of damage 10 with a reach of 33 + 8 at (500, 0, -500); the player stands
    // `distance` along +x.
    Enemy& MakeEnemy(float distance)
    {
        auto enemy = std::make_unique<Enemy>(nullptr, 1.0f);
        enemy->position = {500.0f, 0.0f, -500.0f};
        enemy->damage = 10;
        enemy->mapCode = 9;
        enemy->attackSound = attackSound;
        enemy->ai->attackRange = 33;
        // The player's depth has the opposite sign to an enemy's, so 500 here is the same row as
        // the enemy's -500 and the two are exactly `distance` apart.
        player().position = {500.0f + distance, 0.0f, 500.0f};
        enemies.push_back(std::move(enemy));
        // The reference stays good when later enemies make the vector grow, because the vector
        // holds pointers and the enemies themselves do not move.
        return *enemies.back();
    }
    Enemy& MakeShooter(float distance, bool projectiles)
    {
        Enemy& enemy = MakeEnemy(distance);
        enemy.ranged = true;
        // Without projectiles, a ranged enemy's attack is a hitscan shot decided by a roll.
        enemy.firesProjectiles = projectiles;
        enemy.projectileTexture = &projectileImage;
        return enemy;
    }

    // Enters a new looping state whose frames after a plain first one carry the actions (10 a
    // second), with the random draws scripted from here on, and runs one update that fires them all.
    void Play(Enemy& enemy, const std::vector<ActionOpcode>& opcodes, std::vector<int32_t> draws = {},
              std::vector<std::string> params = {"0", "0", "0"})
    {
        std::vector<StateFrame> frames{Frame(0, 10.0f)};
        for (ActionOpcode opcode : opcodes)
            frames.push_back(Frame(1, 10.0f, opcode, params));
        // A fresh name each time, so SetState cannot find a state left by an earlier call.
        const std::string name = "ACT" + std::to_string(++states_);
        enemy.AddState(name, std::move(frames), "", false);
        enemy.SetState(name, true, false);
        // Assigned just before the update because making an enemy already takes two draws for its
        // timers. Leftovers of an earlier script are replaced, and with no script the draws count
        // as 0.
        level->draws.assign(draws.begin(), draws.end());
        // Half a frame beyond the last action's start: two actions start at 0.1 s and 0.2 s and
        // the update lasts 0.25 s, short of the loop at 0.3 s that would begin the state again.
        // The margin also keeps float rounding away from a frame boundary.
        enemy.Update(0.1f * static_cast<float>(opcodes.size()) + 0.05f);
    }

    // Walks the ids handed out since `first`, which a test takes from NextSoundId before it calls
    // Play. An id no longer in the table is skipped, and other sounds are told apart by their
    // length.
    int AttackSoundsSince(SoundId first)
    {
        int count = 0;
        for (SoundId id = first; id < NextSoundId; ++id)
            count += Sounds().ids.count(id) && Sounds().ids.at(id)->LengthInFrames() == kAttackLength ? 1 : 0;
        return count;
    }

    // A shape of the group standing across the way at x = 650.
    void AddBlocker(int32_t group)
    {
        Collision::CollisionCircle* circle = level->world().AddCircle(16.0f, 128.0f);
        // Given in the collision world's coordinates, where depth has the player's sign. With the
        // shooter at x = 500 and the player at 800, the circle stands halfway on the line of fire.
        circle->SetPosition(650.0f, 0.0f, 500.0f, true);
        level->world().AddToGrid(circle, group);
    }

    const Projectile* OnlyProjectile()
    {
        const auto& list = level->worldState.map->projectiles;
        // Null for an empty list and also for more than one projectile, so a test that asserts on
        // it catches both.
        return list.size() == 1 ? list[0].get() : nullptr;
    }

    Player& player() { return level->player(); }

    std::unique_ptr<SmallLevel> level;
    std::vector<std::unique_ptr<Enemy>> enemies;
    Sound* attackSound = nullptr;
    Texture projectileImage;
    int states_ = 0;
};

TEST_F(EnemyAttackActions, AnAttackIsCarriedOutOnceUntilReady)
{
    using Op = ActionOpcode;
    struct Case {
        std::vector<ActionOpcode> frames;
        int blows;
    };
    const std::vector<Case> cases = {
        {{Op::ATTACK, Op::ATTACK}, 1},
        {{Op::ATTACK, Op::SOUNDANDATTACK}, 1},
        {{Op::ATTACK, Op::READY, Op::SOUNDANDATTACK}, 2},
    };
    for (const Case& c : cases) {
        player().health = 100;
        Enemy& enemy = MakeEnemy(30.0f);
        const SoundId first = NextSoundId;
        // In the third case the actions start at 0.1, 0.2 and 0.3 s within one update of 0.35 s. A
        // blow of 7.5 loses its fraction and costs 7, so two leave 86.
        Play(enemy, c.frames);
        // Each blow is randomised with a draw of 0: 75 % of 10.
        EXPECT_EQ(player().health, 100 - 7 * c.blows) << c.frames.size();
        EXPECT_EQ(AttackSoundsSince(first), c.blows) << "READY lets the next attack be heard too";
        // The last action is an attack in each case, so the flag ends up set even where READY
        // cleared it in between.
        EXPECT_TRUE(enemy.ai->attackDone);
    }
}

// An enemy has one voice an update: a hurt sound from an earlier action of the same update leaves
// the attack silent, though its blow lands.
TEST_F(EnemyAttackActions, AnAttackIsSilentWhenAVoiceSoundedInTheSameUpdate)
{
    using Op = ActionOpcode;
    // 700 samples against the attack's 1500, so AttackSoundsSince does not count it.
    Sound* hurtSound = LoadSound(WriteTone("hurt.wav", {1, 44100, 700, 440.0f, 0.5f}));
    struct Case {
        std::vector<ActionOpcode> frames;
        int attackSounds;
    };
    const std::vector<Case> cases = {
        {{Op::ATTACK}, 1},
        {{Op::SOUNDANDATTACK}, 1},
        {{Op::HURT, Op::ATTACK}, 0},
        {{Op::HURT, Op::SOUNDANDATTACK}, 0},
    };
    for (const Case& c : cases) {
        player().health = 100;
        Enemy& enemy = MakeEnemy(30.0f);
        enemy.hurtSound = hurtSound;
        const SoundId first = NextSoundId;
        Play(enemy, c.frames, {}, {"5", "0", "0"});
        EXPECT_EQ(AttackSoundsSince(first), c.attackSounds)
            << c.frames.size() << " " << static_cast<int>(c.frames.back());
        // Ids are handed out in sequence, so the difference is the number of sounds started,
        // whichever sound it was.
        EXPECT_EQ(NextSoundId - first, 1u) << "one voice";
        EXPECT_EQ(player().health, 93) << "the blow lands all the same";
    }
}

TEST_F(EnemyAttackActions, MeleeLandsWithinReachAndAModelOnlyWhereItLooks)
{
    // Left empty: the enemy just needs a model pointer that is not null for its facing to matter.
    Model model;
    struct Case {
        float distance;
        bool withModel;
        float yaw;
        bool lands;
    };
    // The reach is exclusive: 40.9 lands and 41.0, exactly 33 + 8, does not. A sprite lands its
    // blow even at yaw 180, turned away. A model at yaw 0 looks along +x, straight at the player;
    // it still lands at 50 degrees and no longer at 70.
    const std::vector<Case> cases = {
        {40.9f, false, 180.0f, true}, {41.0f, false, 0.0f, false}, {30.0f, true, 0.0f, true},
        {30.0f, true, 50.0f, true},   {30.0f, true, 70.0f, false}, {30.0f, true, 180.0f, false},
    };
    for (const Case& c : cases) {
        player().health = 100;
        Enemy& enemy = MakeEnemy(c.distance);
        enemy.model = c.withModel ? &model : nullptr;
        enemy.rotation.y = c.yaw;
        const SoundId first = NextSoundId;
        Play(enemy, {ActionOpcode::ATTACK});
        EXPECT_EQ(player().health, c.lands ? 93 : 100) << c.distance << " " << c.withModel << " " << c.yaw;
        EXPECT_EQ(AttackSoundsSince(first), 1) << "heard, landed or not";
    }
}

TEST_F(EnemyAttackActions, HitscanHitsOnItsRollAgainstAStandingOrWalkingPlayer)
{
    struct Case {
        bool walking;
        std::vector<int32_t> draws;  // walking: the chance first; then the roll, then the damage
        bool lands;
    };
    // A standing player is hit on rolls up to 75. For a walking one the first draw sets the
    // chance, from 60 at a draw of 0 down to 50 at 99, and the second is the roll: 60 still hits
    // at a chance of 60, 61 misses. The last draw is the damage, 0 giving 7.
    const std::vector<Case> cases = {
        {false, {0, 0}, true},    {false, {75, 0}, true},    {false, {76, 0}, false},   {false, {99, 0}, false},
        {true, {0, 60, 0}, true}, {true, {0, 61, 0}, false}, {true, {99, 50, 0}, true}, {true, {99, 51, 0}, false},
    };
    for (const Case& c : cases) {
        player().health = 100;
        // Forward input is what makes the player count as walking.
        player().inputForward = c.walking ? 1.0f : 0.0f;
        Enemy& enemy = MakeShooter(300.0f, false);
        Play(enemy, {ActionOpcode::ATTACK}, c.draws);
        EXPECT_EQ(player().health, c.lands ? 93 : 100) << c.walking << " " << c.draws[0] << " " << c.draws[1];
    }
}

TEST_F(EnemyAttackActions, HitscanIsBlockedByDecorationsAndCustomTilesButNotByOtherEnemies)
{
    struct Case {
        int32_t group;
        bool lands;
    };
    for (const Case& c : std::vector<Case>{{Collision::kGroupDecorations, false},
                                           {Collision::kGroupSpecialGeometry, false},
                                           {Collision::kGroupEnemies, true}}) {
        player().health = 100;
        Enemy& enemy = MakeShooter(300.0f, false);
        AddBlocker(c.group);
        // With no scripted draws the roll is 0, a sure hit on a clear line, so the blocker alone
        // decides the result.
        Play(enemy, {ActionOpcode::ATTACK});
        EXPECT_EQ(player().health, c.lands ? 93 : 100) << c.group;
        EXPECT_TRUE(enemy.solid) << "restored after the cast";
        // Clear empties the world of its shapes, so the player's pointer to one is dropped before
        // it.
        player().shape = nullptr;
        level->world().Clear();
    }
}

TEST_F(EnemyAttackActions, ProjectileAttackAimsAtThePlayersChestWithAnErrorThatStopsGrowingAt500)
{
    Enemy& straight = MakeShooter(300.0f, true);
    straight.projectileSpeed = 250.0f;
    Play(straight, {ActionOpcode::ATTACK});
    const Projectile* shot = OnlyProjectile();
    ASSERT_NE(shot, nullptr);
    // From half the enemy's height (16) to 0.75 of the player's (30).
    const sf::Vector3f aim(300.0f, 14.0f, 0.0f);
    // The length is about 300.33, which makes the direction about (0.9989, 0.0466, 0).
    const float length = std::sqrt(aim.x * aim.x + aim.y * aim.y);
    EXPECT_EQ(shot->position, sf::Vector3f(500.0f, 16.0f, -500.0f));
    EXPECT_NEAR(shot->direction.x, aim.x / length, 1e-5f);
    EXPECT_NEAR(shot->direction.y, aim.y / length, 1e-5f);
    EXPECT_NEAR(shot->direction.z, 0.0f, 1e-5f);
    EXPECT_EQ(shot->speed, 250.0f);
    EXPECT_EQ(shot->damage, 10.0f);
    EXPECT_EQ(shot->target, &player());
    EXPECT_EQ(shot->owner, &straight);
    EXPECT_EQ(shot->shooterMapCode, 9);
    EXPECT_EQ(shot->shooterId, straight.id) << "kept for a save after the enemy is gone";
    EXPECT_EQ(shot->shooterDefinition, straight.definitionIndex);
    EXPECT_EQ(shot->weaponIndex, -1);
    EXPECT_FALSE(shot->quad->lit);

    // At 1000 units the error is that of 500: x -10 (r 0), height +3.92 (r 99), z 0 (r 50).
    level->worldState.map->projectiles.clear();
    // The draws go to x, height and z in that order. The expected errors fit 10 x (r - 50) / 50
    // with the height taking 0.4 of it: 0 gives -10, 99 gives 9.8 x 0.4 = 3.92, and 50 gives none.
    Enemy& spread = MakeShooter(1000.0f, true);
    spread.aimSpread = 10.0f;
    Play(spread, {ActionOpcode::ATTACK}, {0, 99, 50});
    shot = OnlyProjectile();
    ASSERT_NE(shot, nullptr);
    const sf::Vector3f off = Normalize({990.0f, 14.0f + 3.92f, 0.0f});
    EXPECT_NEAR(shot->direction.x, off.x, 1e-5f);
    EXPECT_NEAR(shot->direction.y, off.y, 1e-5f);
    EXPECT_NEAR(shot->direction.z, 0.0f, 1e-5f);

    // Without a projectile image the attack is spent and heard, and nothing flies.
    level->worldState.map->projectiles.clear();
    // A missing image must not leave the attack unspent, or the enemy would try it again at the
    // next attack frame.
    Enemy& empty = MakeShooter(300.0f, true);
    empty.projectileTexture = nullptr;
    const SoundId first = NextSoundId;
    Play(empty, {ActionOpcode::ATTACK});
    EXPECT_TRUE(level->worldState.map->projectiles.empty());
    EXPECT_TRUE(empty.ai->attackDone);
    EXPECT_EQ(AttackSoundsSince(first), 1);
}

// The projectile action takes its settings from the frame's parameters and not from the melee or
// aimed attack. Its shots start out level unless spread is given: the player stands 20 higher, yet
// the expected directions have no height in them.
TEST_F(EnemyAttackActions, ProjectileActionFliesAtItsAngleFromTheTargetOrFromTheLowerRows)
{
    struct Case {
        // In order: an angle in degrees, whether it is fixed (1) or turned from the way to the
        // target (0), the starting height above the enemy's middle, and an optional spread. So
        // "90", "0", "5" turns from +x to -z and starts at 16 + 5 = 21, while "player" adds the
        // player's 20 and starts at 36.
        std::vector<std::string> params;
        std::vector<int32_t> draws;
        sf::Vector3f direction;  // before normalising
        float height;
    };
    // The player stands 300 along +x and 20 up.
    const std::vector<Case> cases = {
        {{"0", "1", "0"}, {}, {-800.0f * std::sin(3.1415f), 0.0f, -800.0f * std::cos(3.1415f)}, 16.0f},
        {{"0", "0", "player"}, {}, {800.0f, 0.0f, 0.0f}, 36.0f},
        {{"90", "0", "5"}, {}, {0.0f, 0.0f, -800.0f}, 21.0f},
        {{"0", "0", "0", "10"}, {0, 0, 50}, {800.0f - 10.0f, -4.0f, 0.0f}, 16.0f},
    };
    for (const Case& c : cases) {
        level->worldState.map->projectiles.clear();
        Enemy& enemy = MakeShooter(300.0f, true);
        // Set after MakeShooter, which puts the player back at height 0.
        player().position.y = 20.0f;
        enemy.ai->attackDone = true;  // the aimed action pays it no heed
        Play(enemy, {ActionOpcode::PROJECTILE}, c.draws, c.params);
        const Projectile* shot = OnlyProjectile();
        ASSERT_NE(shot, nullptr) << c.params[0] << " " << c.params[1];
        const sf::Vector3f expected = Normalize(c.direction);
        EXPECT_NEAR(shot->direction.x, expected.x, 1e-4f) << c.params[0] << " " << c.params[1];
        EXPECT_NEAR(shot->direction.y, expected.y, 1e-4f);
        EXPECT_NEAR(shot->direction.z, expected.z, 1e-4f);
        EXPECT_FLOAT_EQ(shot->position.y, c.height);
        EXPECT_FALSE(enemy.ai->soundStarted) << "no sound of its own";
    }
    // The fixed angle uses 3.1415 for pi, so the sine is not quite zero and a shot straight along
    // the rows drifts by -0.074 in 800. An exact pi would fail here.
    EXPECT_NEAR(Normalize(cases[0].direction).x * 800.0f, -0.074f, 0.001f);

    level->worldState.map->projectiles.clear();
    // This one has an image but is not ranged, so the image alone must not be enough.
    Enemy& melee = MakeEnemy(300.0f);
    melee.projectileTexture = &projectileImage;
    Play(melee, {ActionOpcode::PROJECTILE});
    EXPECT_TRUE(level->worldState.map->projectiles.empty()) << "ranged projectile enemies only";
}

TEST_F(EnemyAttackActions, RemoveEndsTheEnemyAndSkipsTheRestOfTheFrames)
{
    Enemy& enemy = MakeEnemy(30.0f);
    // Both actions fall within the one update, and the player at 30 is well within reach, so the
    // attack would land if the frames went on after the removal.
    Play(enemy, {ActionOpcode::REMOVE, ActionOpcode::ATTACK});
    EXPECT_TRUE(enemy.removed);
    EXPECT_EQ(player().health, 100);
    EXPECT_FALSE(enemy.ai->attackDone);
}

TEST_F(EnemyAttackActions, BlowsInOneUpdatePushThePlayerByTheirMean)
{
    Enemy& west = MakeEnemy(30.0f);  // pushes toward +x
    Enemy& north = MakeEnemy(0.0f);
    // Comes after both MakeEnemy calls, since each of them moves the player; the second left it at
    // x = 500.
    player().position = {530.0f, 0.0f, 500.0f};
    north.position = {530.0f, 0.0f, -470.0f};  // 30 units before the player along the rows: pushes toward +z
    for (Enemy* enemy : {&west, &north}) {
        enemy->knockbackFactor = 0.5f;
        // Each call updates one enemy and never the player, so the two pushes gather as samples
        // instead of being used up in between.
        Play(*enemy, {ActionOpcode::ATTACK});
    }
    // Each sample is 10 x 32 x 0.5 = 160 away from its enemy.
    EXPECT_EQ(player().impulseSamples, 2);
    // The samples are (160, 0, 0) and (0, 0, 160); their sum halved gives 80 on each axis, where
    // plain adding would give 160.
    EXPECT_NEAR(player().impulse.x, 80.0f, 1e-3f);
    EXPECT_NEAR(player().impulse.y, 0.0f, 1e-3f);
    EXPECT_NEAR(player().impulse.z, 80.0f, 1e-3f);
    EXPECT_EQ(player().health, 100 - 7 - 7);
}

}  // namespace
