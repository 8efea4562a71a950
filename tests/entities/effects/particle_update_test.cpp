#include <gtest/gtest.h>

#include "entities/effects/particle.h"

namespace {

// A particle with no texture takes no quad, so these run without a GL context.
class LiveParticle : public Particle {
public:
    explicit LiveParticle(float lifetime, sf::Vector3f velocity = {}, float gravityFactor = 1.0f)
        : Particle(nullptr, velocity, lifetime, 0.0f, gravityFactor, 1.0f)
    {
        dead = false;
        this->lifetime = lifetime;
        this->velocity = velocity;
        gravity = gravityFactor * 256.0f;
    }
};

// The frame times of a run add up to 0.5 s only as real numbers: 0.5 - 5 x 0.1 leaves a
// float residue above 0, which must not keep the particle alive for a sixth frame.
TEST(ParticleUpdate, IsDeadAfterTheUpdateThatReachesItsLifetime)
{
    struct Case {
        float dt;
        int updates;
    };
    for (const Case c : {Case{0.25f, 2}, Case{0.125f, 4}, Case{0.1f, 5}, Case{0.05f, 10}, Case{1.0f / 60.0f, 30},
                         Case{0.02f, 25}, Case{0.045f, 12}}) {
        SCOPED_TRACE(testing::Message() << c.dt << " x " << c.updates);
        LiveParticle particle(0.5f);
        for (int i = 1; i < c.updates; ++i) {
            particle.Update(c.dt);
            ASSERT_FALSE(particle.dead) << "after update " << i;
        }
        particle.Update(c.dt);
        EXPECT_TRUE(particle.dead);
    }
}

TEST(ParticleUpdate, FliesAndFallsAndStillMovesInTheUpdateItExpires)
{
    LiveParticle particle(0.25f, {10.0f, 20.0f, -30.0f}, 0.5f);
    particle.position = {1.0f, 2.0f, 3.0f};
    particle.Update(0.5f);
    EXPECT_TRUE(particle.dead);
    EXPECT_EQ(particle.position, sf::Vector3f(6.0f, 12.0f, -12.0f));
    EXPECT_EQ(particle.velocity, sf::Vector3f(10.0f, -44.0f, -30.0f));
    EXPECT_FLOAT_EQ(particle.lifetime, -0.25f);
}

}  // namespace
