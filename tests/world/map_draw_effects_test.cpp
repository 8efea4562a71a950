/*
 * Draws whole frames of a level and checks, from the record of draw steps, which particles and
 * bullet holes appear and in what order. The tests fill the slots of the level's existing rings
 * directly instead of spawning effects, so they know which slot holds what. DrawFrame empties the
 * record first, so the entries read back belong to the latest frame alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "entities/effects/bullet_hole.h"
#include "entities/effects/particle.h"
#include "map_draw_fixture.h"
#include "media/lights/light.h"

namespace {

class MapDrawEffectsTest : public MapDrawTest {
protected:
    // Every particle of both rings alive, `ahead` of the camera by its place in the ring.
    void WakeParticles()
    {
        for (auto* ring : {&map->particles, &map->particlesSecond})
            for (std::size_t i = 0; i < ring->size(); ++i) {
                Particle& particle = *(*ring)[i];
                particle.dead = false;
                // Slot i stands 50 + i ahead, so a ring of 100 spans 50 to 149, well inside the
                // far plane at 1000.
                particle.position = StoredAt(50.0f + static_cast<float>(i));
            }
    }
    static std::size_t Living(const std::vector<std::unique_ptr<Particle>>& ring)
    {
        return static_cast<std::size_t>(
            std::count_if(ring.begin(), ring.end(), [](const auto& particle) { return !particle->dead; }));
    }
    // A placed bullet hole of the ring at a stored position.
    BulletHole& PlaceHole(std::size_t slot, sf::Vector3f stored)
    {
        BulletHole& hole = *map->bulletHoles[slot];
        // Clearing this flag is what gets the slot drawn; a position alone is not enough.
        hole.hidden = false;
        hole.position = stored;
        return hole;
    }
};

TEST_F(MapDrawEffectsTest, ParticlesPastALoweredSettingDieAtTheRingsStart)
{
    // The expected counts below rest on rings of 100 slots.
    ASSERT_EQ(map->particles.size(), 100u);
    struct Case {
        int setting;
        std::size_t livingFirst;  // of the first ring after the frame
    };
    // The setting changes without a new level being made, so the frame itself has to apply it. A
    // negative value acts like zero.
    for (const Case& c : std::vector<Case>{{100, 100}, {60, 60}, {0, 0}, {-5, 0}}) {
        // The frame before may have left particles dead, so both rings are woken again for each
        // row.
        WakeParticles();
        gSettings->particlesnumber = c.setting;
        DrawFrame();
        EXPECT_EQ(Living(map->particles), c.livingFirst) << c.setting;
        // At 60 this range is slots 40 to 99, so the 40 that died are the first ones. At 0 the
        // range is empty and the check passes by itself.
        EXPECT_TRUE(std::all_of(map->particles.end() - static_cast<std::ptrdiff_t>(c.livingFirst), map->particles.end(),
                                [](const auto& particle) { return !particle->dead; }))
            << "the newest stay, setting " << c.setting;
        EXPECT_EQ(Living(map->particlesSecond), 100u) << "the second ring is not limited";
        EXPECT_EQ(Count(LevelDrawStep::Particle), c.livingFirst + 100u) << c.setting;
    }
}

TEST_F(MapDrawEffectsTest, ParticlesAreDrawnFarthestFirst)
{
    Particle& nearest = *map->particles[0];
    Particle& middle = *map->particlesSecond[0];
    Particle& farthest = *map->particles[1];
    // The distances run across both rings and against the slot order, so the expected order can
    // only come from sorting the two rings together.
    for (auto [particle, ahead] : {std::pair{&middle, 200.0f}, {&nearest, 100.0f}, {&farthest, 300.0f}}) {
        particle->dead = false;
        particle->position = StoredAt(ahead);
    }
    DrawFrame();
    EXPECT_EQ(Drawn(LevelDrawStep::Particle), (std::vector<const void*>{&farthest, &middle, &nearest}));
}

TEST_F(MapDrawEffectsTest, DecalsWithin16UnitsShareOneLightChoice)
{
    // Both lights share the holes' x and z, so height alone decides which is nearer. Lights hold
    // world z, not the negated z of objects.
    Light* nearLow = map->lights.Add(std::make_unique<Light>());
    nearLow->position = {kEyeX, 0.0f, kEyeZ + 100.0f};
    Light* nearHigh = map->lights.Add(std::make_unique<Light>());
    nearHigh->position = {kEyeX, 200.0f, kEyeZ + 100.0f};
    // Far from the holes, so the first one drawn cannot reuse an earlier choice.
    LightReferencePoint = {-5000.0f, 0.0f, 0.0f};

    // Sorted by height: the two low holes (10 apart) share the first choice, the high one makes its own.
    const BulletHole& high = PlaceHole(0, StoredAt(100.0f, 0.0f, 190.0f));
    const BulletHole& low = PlaceHole(1, StoredAt(100.0f, 0.0f, 0.0f));
    const BulletHole& lowBeside = PlaceHole(2, StoredAt(100.0f, 10.0f, 0.0f));
    map->bulletHoles[3]->position = StoredAt(100.0f);  // hidden: never drawn
    DrawFrame();

    std::vector<LevelDrawEntry> decalEntries;
    // Copying keeps the recorded order, which shows where the light choices fall between the
    // holes.
    std::copy_if(record.begin(), record.end(), std::back_inserter(decalEntries), [](const LevelDrawEntry& entry) {
        return entry.step == LevelDrawStep::Decal || entry.step == LevelDrawStep::DecalLights;
    });
    // Two choices and three holes; a choice for each hole would make six entries.
    ASSERT_EQ(decalEntries.size(), 5u);
    EXPECT_EQ(decalEntries[0].step, LevelDrawStep::DecalLights);
    EXPECT_EQ(decalEntries[1].object, &low);
    EXPECT_EQ(decalEntries[2].object, &lowBeside);
    EXPECT_EQ(decalEntries[3].step, LevelDrawStep::DecalLights);
    EXPECT_EQ(decalEntries[4].object, &high);
    // The last choice was made for the high hole: its nearest light comes first.
    EXPECT_EQ(map->lights.Pointers().front(), nearHigh);
    // The reference point is in world space: the hole's stored z of -228 appears here as 228.
    EXPECT_EQ(LightReferencePoint, sf::Vector3f(kEyeX, 190.0f, kEyeZ + 100.0f));
    EXPECT_EQ(nearLow, map->lights.Pointers().back());
}

}  // namespace
