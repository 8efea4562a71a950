/*
 * Checks how spawning hands out particles: each of two lists is a ring of a configured size whose
 * slots are reused in order, while the quads they are drawn with come from one pool that both
 * lists share. The tests spawn into a small level, then compare the returned pointers with the
 * list slots to see which one was taken. They also cover the values a reset stores, a ring size
 * that changes while the level runs, and the cases where a spawn must return null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects_level.h"
#include "entities/effects/particle.h"
#include "entities/effects/spawn_effects.h"
#include "media/mesh/mesh.h"

namespace {

class ParticleSpawnTest : public testing::Test {
protected:
    static constexpr size_t kCount = 4;

    void SetUp() override { ASSERT_TRUE(fx.Ready()); }

    Particle* Spawn(bool secondList, sf::Vector3f position = {}, const sf::Texture* texture = nullptr)
    {
        // A null texture falls back to the tall one here, so the case without a texture has to
        // call SpawnParticle directly. The lifetime of 10 is never run down, as no test here
        // updates particles.
        return SpawnParticle(texture ? texture : &fx.tall, position, {}, 10.0f, 0.0f, 1.0f, 1.0f, secondList);
    }
    std::vector<std::unique_ptr<Particle>>& List(bool secondList)
    {
        return secondList ? fx.map().particlesSecond : fx.map().particles;
    }

    EffectsLevel fx{kCount, 3};
};

TEST_F(ParticleSpawnTest, TheSpawnPastTheCountReusesTheListsFirstParticleEvenWhileItLives)
{
    for (bool secondList : {false, true}) {
        SCOPED_TRACE(secondList ? "list B" : "list A");
        auto& list = List(secondList);
        for (size_t i = 0; i < kCount; ++i) {
            // Slot i is marked with x = i, which later shows that the fifth spawn overwrote slot 0
            // and left slot 1 at x = 1.
            Particle* particle = Spawn(secondList, {static_cast<float>(i), 0.0f, 0.0f});
            ASSERT_EQ(particle, list[i].get());
            EXPECT_FALSE(particle->dead);
        }
        Particle* reused = Spawn(secondList, {7.0f, 8.0f, 9.0f});
        EXPECT_EQ(reused, list[0].get());
        EXPECT_FALSE(reused->dead);
        EXPECT_EQ(reused->position, sf::Vector3f(7.0f, 8.0f, 9.0f));
        EXPECT_EQ(list[1]->position, sf::Vector3f(1.0f, 0.0f, 0.0f));
        EXPECT_EQ(list.size(), kCount);
    }
}

// Sparks and blood drops of weapon hits go to list B, the frame actions' particles to list A.
TEST_F(ParticleSpawnTest, TheTwoListsNeverTakeEachOthersParticles)
{
    for (bool secondList : {false, true}) {
        SCOPED_TRACE(secondList ? "B spawns after A" : "A spawns after B");
        for (size_t i = 0; i < kCount; ++i)
            Spawn(!secondList, {100.0f + static_cast<float>(i), 0.0f, 0.0f});
        auto& own = List(secondList);
        // Three whole laps bring this ring back to slot 0. The second pass fills the same ring
        // again as the other list and expects slot i to hold 100 + i; with 10 spawns instead of 12
        // it would start at slot 2 and fail.
        for (size_t i = 0; i < 3 * kCount; ++i) {
            Particle* particle = Spawn(secondList);
            EXPECT_NE(std::find_if(own.begin(), own.end(), [&](auto& p) { return p.get() == particle; }), own.end());
        }
        auto& other = List(!secondList);
        for (size_t i = 0; i < kCount; ++i) {
            EXPECT_FALSE(other[i]->dead);
            EXPECT_EQ(other[i]->position, sf::Vector3f(100.0f + static_cast<float>(i), 0.0f, 0.0f));
        }
    }
}

// Every reset takes the next of the first "particlesnumber" quads, whichever list it serves: a
// particle that lives through that many further spawns shares its quad with the last of them and
// is drawn at that one's size.
TEST_F(ParticleSpawnTest, ALiveParticleSharesItsQuadAfterCountFurtherSpawnsOnEitherList)
{
    Particle* first = Spawn(false);
    ASSERT_NE(first->quad, nullptr);
    EXPECT_EQ(first->quad->texture, &fx.tall);
    EXPECT_EQ(QuadSize(*first->quad, false), sf::Vector2f(8.0f, 16.0f));
    Particle* last = nullptr;
    for (size_t i = 0; i < kCount; ++i) {
        // The lists alternate, starting with the second. The first list gets just two of these
        // spawns, at i = 1 and 3, so it uses three of its four slots and never resets `first`
        // itself; what changes under `first` is its quad alone.
        last = Spawn(i % 2 == 0, {}, &fx.square);
        // The three spawns at i = 0 to 2 take the other quads; the fourth comes round to the first
        // one again.
        if (i + 1 < kCount) {
            EXPECT_NE(last->quad, first->quad);
        }
    }
    EXPECT_FALSE(first->dead);
    EXPECT_EQ(last->quad, first->quad);
    EXPECT_EQ(QuadSize(*first->quad, false), sf::Vector2f(4.0f, 4.0f));
    EXPECT_EQ(first->quad->texture, &fx.square);
    EXPECT_FLOAT_EQ(first->height, 16.0f) << "the particle keeps its own height";
}

TEST_F(ParticleSpawnTest, ResetStoresTheCallersValues)
{
    Particle* particle =
        SpawnParticle(&fx.tall, {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, 0.75f, 30.0f, 0.5f, 2.0f, false);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->position, sf::Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(particle->velocity, sf::Vector3f(4.0f, 5.0f, 6.0f));
    EXPECT_FLOAT_EQ(particle->lifetime, 0.75f);
    EXPECT_FLOAT_EQ(particle->spin, 30.0f);
    // The factor 0.5 is stored as a gravity of 0.5 x 256 = 128, and the scale 2 turns the 8 x 16
    // image into a size of 16 x 32.
    EXPECT_FLOAT_EQ(particle->gravity, 128.0f);
    EXPECT_FLOAT_EQ(particle->height, 32.0f);
    EXPECT_EQ(particle->texture, &fx.tall);
    EXPECT_EQ(QuadSize(*particle->quad, false), sf::Vector2f(16.0f, 32.0f));

    // Without a texture the particle taken is left dead and the ring still moves on.
    Particle* blank = SpawnParticle(nullptr, {}, {}, 1.0f, 0.0f, 1.0f, 1.0f, false);
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->dead);
    // Slot 0 went to the first spawn and slot 1 to the blank one, so this one must get slot 2.
    EXPECT_EQ(SpawnParticle(&fx.tall, {}, {}, 1.0f, 0.0f, 1.0f, 1.0f, false), fx.map().particles[2].get());
}

TEST_F(ParticleSpawnTest, RaisingTheSettingGrowsTheListsAndPoolOnTheNextSpawnAndLoweringConfinesTheRing)
{
    // The lists were built for 4. The setting is read at the spawn, and one spawn into the second
    // list must grow both.
    fx.settings().particlesnumber = 6;
    Particle* particle = Spawn(true);
    EXPECT_EQ(fx.map().particles.size(), 6u);
    EXPECT_EQ(fx.map().particlesSecond.size(), 6u);
    EXPECT_EQ(particle, fx.map().particlesSecond[0].get());
    for (auto* list : {&fx.map().particles, &fx.map().particlesSecond})
        for (size_t i = 4; i < 6; ++i) {
            EXPECT_TRUE((*list)[i]->dead) << "made for the list, not spawned";
            EXPECT_EQ((*list)[i]->texture, &fx.tall);
        }
    // A count no level has used yet: the pool grows to twice it.
    fx.settings().particlesnumber = 1000;
    Spawn(false);
    EXPECT_EQ(fx.map().particles.size(), 1000u);
    // Two lists of 1000 need 2000 quads at once. The pool is reached through a global call and not
    // through the level, so the check is for at least that many.
    EXPECT_GE(ParticlePool().quads.size(), 2000u);

    fx.settings().particlesnumber = 2;
    EffectRings().particlesA = 5;  // past the new count: the ring starts again at 0
    std::vector<Particle*> spawned;
    for (int i = 0; i < 3; ++i)
        spawned.push_back(Spawn(false));
    EXPECT_EQ(spawned, (std::vector<Particle*>{fx.map().particles[0].get(), fx.map().particles[1].get(),
                                               fx.map().particles[0].get()}));
    EXPECT_EQ(fx.map().particles.size(), 1000u) << "lists never shrink";
}

TEST(EffectCounts, ZeroOrLessOrNoLevelSpawnsNothing)
{
    // The negative count matters because, converted to an unsigned size, -3 would become a huge
    // number; the lists must stay empty instead.
    for (int32_t count : {0, -3}) {
        SCOPED_TRACE(count);
        EffectsLevel fx(count, count);
        ASSERT_TRUE(fx.Ready());
        EXPECT_EQ(SpawnParticle(&fx.tall, {}, {}, 1.0f, 0.0f, 1.0f, 1.0f, false), nullptr);
        EXPECT_EQ(SpawnParticle(&fx.tall, {}, {}, 1.0f, 0.0f, 1.0f, 1.0f, true), nullptr);
        EXPECT_EQ(SpawnBulletHole(&fx.tall, {}), nullptr);
        EXPECT_EQ(SpawnBlood(&fx.tall, {}), nullptr);
        EXPECT_TRUE(fx.map().particles.empty());
        EXPECT_TRUE(fx.map().particlesSecond.empty());
        EXPECT_TRUE(fx.map().bulletHoles.empty());
        EXPECT_TRUE(fx.map().bloodDecals.empty());
    }
    EffectsLevel fx(4, 4);
    ASSERT_TRUE(fx.Ready());
    // The counts are valid this time, so the null results below come from the absent map alone.
    fx.level.worldState.map.reset();
    EXPECT_EQ(SpawnParticle(&fx.tall, {}, {}, 1.0f, 0.0f, 1.0f, 1.0f, false), nullptr);
    EXPECT_EQ(SpawnBulletHole(&fx.tall, {}), nullptr);
    EXPECT_EQ(SpawnBlood(&fx.tall, {}), nullptr);
}

}  // namespace
