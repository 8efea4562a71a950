// Damage to an enemy: the amount dealt, the damage window, the killing blow and the hit it
// survives, with the sounds, the record, the push and the blood each leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_movement_controller.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "small_level.h"
#include "support/empty_game_resources.h"
#include "support/sound_system_fixture.h"

namespace {

// The sounds are told apart by their lengths in frames.
constexpr std::uint64_t kDeath = 1000;
constexpr std::uint64_t kMelee = 2000;
constexpr std::uint64_t kHurt = 3000;

// Fixture for hits on one enemy in a small level. Each test builds its enemy with MakeEnemy, calls
// TakeDamage and reads the effects back from the enemy, the map's lists and the sounds numbered
// since the hit.
class EnemyDamage : public SoundSystemTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so sounds are loaded, and the level
        // and store live, only while it is up.
        SoundSystemTest::SetUp();
        level = std::make_unique<SmallLevel>();
        ASSERT_TRUE(level->Ready());
        // The store opens on the level's settings, so the level has to exist by now. TearDown
        // closes the store before it drops the level for the same reason.
        store.Open(level->settings);
        store->playerMeleeHitSound = LoadSound(WriteTone("melee.wav", {1, 44100, kMelee, 440.0f, 0.5f}));
        // An empty texture is enough: the tests compare its address and never its pixels.
        store->bloodFloor = std::make_unique<Texture>();
        deathSound = LoadSound(WriteTone("death.wav", {1, 44100, kDeath, 440.0f, 0.5f}));
        hurtSound = LoadSound(WriteTone("hurt.wav", {1, 44100, kHurt, 440.0f, 0.5f}));
    }
    void TearDown() override
    {
        store.Close();
        level.reset();
        SoundSystemTest::TearDown();
    }

    std::unique_ptr<Enemy> MakeEnemy()
    {
        auto enemy = std::make_unique<Enemy>(nullptr, 1.0f);
        enemy->deathSound = deathSound;
        enemy->hurtSound = hurtSound;
        // The fractions show how a position becomes whole numbers in the record of a body: 100.7
        // must give 100 and not 101, and -200.4 must give -200 and not -201.
        enemy->position = {100.7f, 12.9f, -200.4f};
        enemy->mapCode = 42;
        // A known starting state, so a test can tell a hit that changes the state from one that
        // leaves it alone.
        enemy->ChangeState("CHASE");
        return enemy;
    }

    // Fills slot 2 and puts it in hand. This damage belongs to the weapon and is separate from the
    // amount a test passes to TakeDamage; the slide and the push are checked against this one.
    void HoldWeapon(int32_t damage, bool melee)
    {
        Player& player = level->player();
        player.currentWeapon = 2;
        player.weapons[2].damage = damage;
        player.weapons[2].melee = melee;
    }

    // The lengths of the sounds started since `first`, in order.
    static std::vector<std::uint64_t> Played(SoundId first)
    {
        std::vector<std::uint64_t> lengths;
        // Walks the ids from `first` up to the next free one, so `first` must be taken from
        // NextSoundId before the hit. An id that is no longer registered gives 0, so a sound that
        // has already gone still shows in the list.
        for (SoundId id = first; id < NextSoundId; ++id)
            lengths.push_back(Sounds().ids.count(id) ? Sounds().ids.at(id)->LengthInFrames() : 0);
        return lengths;
    }

    Map& map() { return *level->worldState.map; }

    // Hidden splats stay in the map's list, so its size says nothing about what shows; only the
    // ones not hidden are counted.
    int VisibleSplats()
    {
        int count = 0;
        for (const auto& splat : map().bloodDecals)
            count += splat->hidden ? 0 : 1;
        return count;
    }

    std::unique_ptr<SmallLevel> level;
    EmptyGameResources store;
    // Plain pointers that the fixture never deletes; every enemy from MakeEnemy shares them.
    Sound* deathSound = nullptr;
    Sound* hurtSound = nullptr;
};

TEST_F(EnemyDamage, DealtAmountFollowsTheRandomiseAndSpreadRules)
{
    // Splats take their numbers from the same queue of draws, so blood would upset the count of
    // draws left over.
    level->settings.drawblood = false;
    struct Case {
        int32_t amount;
        bool randomise;
        int32_t spread;
        std::vector<int32_t> draws;
        int32_t dealt;
    };
    // With randomise, 40 becomes 30 on draw 0, 40 on draw 50 and 49 on draw 99. With a spread of 5
    // the same draws give 35, 40 and 44. A spread of zero or less changes nothing, and a negative
    // amount is rolled by the same rule, from -40 to -30.
    const std::vector<Case> cases = {
        {40, true, 0, {0}, 30},   {40, true, 0, {99}, 49},  {40, true, 7, {50}, 40},
        {40, false, 5, {50}, 40}, {40, false, 5, {0}, 35},  {40, false, 5, {99}, 44},
        {40, false, 0, {99}, 40}, {40, false, -5, {0}, 40}, {-40, true, 0, {0}, -30},
    };
    for (const Case& c : cases) {
        auto enemy = MakeEnemy();
        level->draws.assign(c.draws.begin(), c.draws.end());
        enemy->TakeDamage(c.amount, c.randomise, c.spread);
        // The enemy starts with 100 health, so the loss is the amount dealt. The negative case
        // heals: dealing -30 leaves 130.
        EXPECT_EQ(100 - enemy->health, c.dealt) << c.amount << " " << c.randomise << " " << c.spread;
        EXPECT_EQ(enemy->lastDamage, c.dealt);
        EXPECT_EQ(level->draws.size(), c.randomise || c.spread > 0 ? 0u : 1u) << "one draw only when rolled";
    }
}

TEST_F(EnemyDamage, HitsWithinTheDamageWindowAddUp)
{
    auto enemy = MakeEnemy();
    // Enough health to outlast all the hits, since a dead enemy ignores damage.
    enemy->health = 1000;
    enemy->TakeDamage(10, false, 0);
    EXPECT_FLOAT_EQ(enemy->lastDamageTimer, 0.01f);
    // Half of the 0.01 window passes, so the next hit still falls inside it and the sum becomes 10
    // + 15 = 25.
    enemy->Update(0.005f);
    enemy->TakeDamage(15, false, 0);
    EXPECT_EQ(enemy->lastDamage, 25);
    // Longer than a whole window, so the sum has ended even if the second hit restarted the timer.
    // The 7 then stands alone, while health has lost all 32.
    enemy->Update(0.02f);
    enemy->TakeDamage(7, false, 0);
    EXPECT_EQ(enemy->lastDamage, 7);
    EXPECT_EQ(enemy->health, 968);
}

TEST_F(EnemyDamage, KillingBlowWithoutAWeaponPlaysTheDeathSoundAndRecordsTheBody)
{
    auto enemy = MakeEnemy();
    const SoundId first = NextSoundId;
    // Exactly the health the enemy has: reaching 0 is already death.
    enemy->TakeDamage(100, false, 0);

    EXPECT_EQ(enemy->health, 0);
    EXPECT_EQ(enemy->currentState->name, "DEATH");
    EXPECT_EQ(Played(first), std::vector<std::uint64_t>{kDeath});
    const SoundInfo info = GetSoundInfo(first);
    EXPECT_EQ(sf::Vector3f(info.x, info.y, info.z), enemy->position);
    EXPECT_FALSE(enemy->ai->soundStarted) << "set by the death sound, cleared again by the change to DEATH";
    EXPECT_FALSE(enemy->ai->alerted);
    EXPECT_EQ(enemy->movement->speed, 0.0f) << "no slide";
    EXPECT_FALSE(enemy->movement->away);
    EXPECT_EQ(enemy->knockbackForce, 0.0f);
    // Blood was not switched off here, so the zero shows that the killing blow itself leaves no
    // splat.
    EXPECT_EQ(VisibleSplats(), 0);
    EXPECT_EQ(enemy->cellX, 1);
    // The row is positive although the stored z is negative, because objects keep z negated
    // against the map's rows.
    EXPECT_EQ(enemy->cellZ, 3);
    ASSERT_EQ(map().destroyedObjects.size(), 1u);
    const LevelObjectRecord& record = map().destroyedObjects[0];
    EXPECT_EQ(std::vector<int32_t>({record.x, record.y, record.z, record.code}),
              std::vector<int32_t>({100, 12, -200, 42}));
    EXPECT_EQ(record.extra, (std::array<int32_t, 3>{0, 0, 0}));
}

TEST_F(EnemyDamage, KillingBlowWithAMeleeWeaponSlidesTheBodyAway)
{
    HoldWeapon(30, true);
    auto enemy = MakeEnemy();
    // Switched off beforehand, so finding it on afterwards proves that the blow did it.
    enemy->movement->enabled = false;
    const SoundId first = NextSoundId;
    enemy->TakeDamage(150, false, 0);

    EXPECT_EQ(Played(first), (std::vector<std::uint64_t>{kMelee, kDeath}));
    // The force is the weapon's 30 and not the 150 dealt; the slide's speed and its deceleration
    // take the same number.
    EXPECT_EQ(enemy->knockbackForce, 30.0f);
    EXPECT_EQ(enemy->movement->speed, 30.0f);
    EXPECT_EQ(enemy->movement->deceleration, 30.0f);
    EXPECT_TRUE(enemy->movement->enabled);
    EXPECT_TRUE(enemy->movement->away);
    EXPECT_EQ(enemy->currentState->name, "DEATH");
}

TEST_F(EnemyDamage, SurvivedHitWithoutAWeaponBleedsCriesAndAlertsButKeepsTheState)
{
    // No weapon, or a weapon index that names no slot.
    for (int32_t inHand : {-1, 1024}) {
        level->player().currentWeapon = inHand;
        // The splats belong to the map and outlast the first pass's enemy, so they are hidden to
        // start the count from zero again.
        for (const auto& splat : map().bloodDecals)
            splat->hidden = true;
        auto enemy = MakeEnemy();
        level->draws = {0, 0, 50, 20, 25};  // one splat, straight along +x
        // Well away from the enemy's own height of 12.9, so the splat's height can only match if
        // it is taken from the floor.
        enemy->floorHeight = 64.0f;
        const SoundId first = NextSoundId;
        enemy->TakeDamage(30, false, 0);

        EXPECT_EQ(enemy->health, 70);
        EXPECT_EQ(enemy->currentState->name, "CHASE");
        EXPECT_EQ(Played(first), std::vector<std::uint64_t>{kHurt});
        EXPECT_TRUE(enemy->ai->soundStarted);
        EXPECT_FLOAT_EQ(enemy->ai->hurtSoundTimer, 0.2f);
        EXPECT_TRUE(enemy->ai->alerted);
        EXPECT_TRUE(map().destroyedObjects.empty());
        ASSERT_EQ(VisibleSplats(), 1);
        for (const auto& splat : map().bloodDecals) {
            if (splat->hidden)
                continue;
            // The last draw sets the distance: 8 + 0.08 x 25 = 10.
            EXPECT_FLOAT_EQ(splat->position.x, 100.7f + 10.0f);
            EXPECT_FLOAT_EQ(splat->position.y, 64.0f + 0.01f + 0.15f);
            EXPECT_FLOAT_EQ(splat->position.z, -200.4f);
            EXPECT_EQ(splat->quad->texture, store->bloodFloor.get());
        }
    }
}

TEST_F(EnemyDamage, SurvivedHitWithAWeaponHurtsAndPushesBackWhenHarderThanTheWalk)
{
    level->settings.drawblood = false;
    level->player().position = {300.0f, 0.0f, 500.0f};
    struct Case {
        bool melee;
        float walk;
        float speedAfter;
        bool pushed;
    };
    // Both rows fit a push of 80, twice the weapon's 40. Against a walk of 50 the push wins and 80
    // - 50 = 30 carries the enemy away; against 100 it only slows the walk to 100 - 80 = 20.
    for (const Case& c : {Case{false, 50.0f, 30.0f, true}, Case{true, 100.0f, 20.0f, false}}) {
        HoldWeapon(40, c.melee);
        auto enemy = MakeEnemy();
        enemy->movement->speed = c.walk;
        const SoundId first = NextSoundId;
        enemy->TakeDamage(10, false, 0);

        EXPECT_EQ(enemy->currentState->name, "HURT");
        const std::vector<std::uint64_t> expected =
            c.melee ? std::vector<std::uint64_t>{kMelee, kHurt} : std::vector<std::uint64_t>{kHurt};
        EXPECT_EQ(Played(first), expected) << "the change to HURT frees the voice for the hurt sound";
        EXPECT_EQ(enemy->movement->speed, c.speedAfter);
        EXPECT_EQ(enemy->movement->away, c.pushed);
        if (c.pushed) {
            // The destination is the player's position with z negated. The direction still points
            // toward the player, from (100.7, 12.9, -200.4), and it is the `away` flag that tells
            // a push from an approach.
            EXPECT_EQ(enemy->movement->destination, sf::Vector3f(300.0f, 0.0f, -500.0f));
            const sf::Vector3f toward =
                sf::Vector3f(199.3f, -12.9f, -299.6f) / std::sqrt(199.3f * 199.3f + 12.9f * 12.9f + 299.6f * 299.6f);
            EXPECT_NEAR(enemy->movement->targetDirection.x, toward.x, 1e-5f);
            EXPECT_NEAR(enemy->movement->targetDirection.z, toward.z, 1e-5f);
        }
    }
}

TEST_F(EnemyDamage, HurtSoundWaitsForItsPauseAndForTheVoice)
{
    level->settings.drawblood = false;
    auto enemy = MakeEnemy();
    enemy->health = 1000;
    SoundId first = NextSoundId;
    enemy->TakeDamage(1, false, 0);
    EXPECT_EQ(Played(first).size(), 1u);

    // The AI clears its voice flag every update; the pause still holds.
    enemy->ai->soundStarted = false;
    // Taken once for the three hits that follow, so the final check also proves that the two held
    // back started nothing.
    first = NextSoundId;
    enemy->TakeDamage(1, false, 0);
    EXPECT_TRUE(Played(first).empty());

    // Another voice in this update holds it too.
    enemy->ai->hurtSoundTimer = 0.0f;
    enemy->ai->soundStarted = true;
    enemy->TakeDamage(1, false, 0);
    EXPECT_TRUE(Played(first).empty());

    // The timer is still at zero from the step before, so with the flag cleared both conditions
    // are met.
    enemy->ai->soundStarted = false;
    enemy->TakeDamage(1, false, 0);
    EXPECT_EQ(Played(first), std::vector<std::uint64_t>{kHurt});
}

TEST_F(EnemyDamage, DeadEnemyIgnoresEveryHit)
{
    // A melee weapon in hand would add its own hit sound, so silence shows that the hit is dropped
    // before the weapon is looked at.
    HoldWeapon(40, true);
    for (int32_t health : {0, -5}) {
        auto enemy = MakeEnemy();
        enemy->health = health;
        // A mark other than zero, so a reset of the running sum would show as well as an addition
        // to it.
        enemy->lastDamage = 3;
        const SoundId first = NextSoundId;
        enemy->TakeDamage(50, true, 0);
        EXPECT_EQ(enemy->health, health);
        EXPECT_EQ(enemy->lastDamage, 3);
        EXPECT_EQ(enemy->lastDamageTimer, 0.0f);
        EXPECT_EQ(enemy->currentState->name, "CHASE");
        EXPECT_TRUE(Played(first).empty());
        EXPECT_EQ(VisibleSplats(), 0);
        EXPECT_TRUE(map().destroyedObjects.empty());
        EXPECT_FALSE(enemy->ai->alerted);
    }
}

TEST_F(EnemyDamage, SplatRingOfEightReusesItsFirstSplatForTheNinth)
{
    // Set before the first hit, so all nine splats are placed under the limit of 8.
    level->settings.decalsnumber = 8;
    auto enemy = MakeEnemy();
    enemy->health = 1000;
    const Blood* first = nullptr;
    for (int hit = 0; hit < 9; ++hit) {
        // One splat per hit, each at its own distance along +x.
        level->draws = {0, 0, 0, 0, static_cast<int32_t>(hit * 10)};
        enemy->TakeDamage(1, false, 0);
        // After the first hit just one splat is visible, and its address is kept. Finding the
        // ninth splat's position at that address shows that the object was reused and not
        // replaced.
        if (hit == 0)
            for (const auto& splat : map().bloodDecals)
                if (!splat->hidden)
                    first = splat.get();
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(VisibleSplats(), 8);
    // The ninth hit has index 8 and so draws 80, which puts the splat 8 + 6.4 = 14.4 from the
    // enemy.
    EXPECT_FLOAT_EQ(first->position.x, 100.7f + 8.0f + 0.08f * 80.0f) << "the ninth splat took the first's place";

    // No blood with the setting off or from an enemy that does not bleed.
    for (const auto& splat : map().bloodDecals)
        splat->hidden = true;
    level->settings.drawblood = false;
    enemy->TakeDamage(1, false, 0);
    level->settings.drawblood = true;
    // The setting is on again by now, so each of the two conditions is tested with the other one
    // allowing blood.
    enemy->bleeds = false;
    enemy->TakeDamage(1, false, 0);
    EXPECT_EQ(VisibleSplats(), 0);
}

}  // namespace
