// Which way the weapon's shots and actions point, the camera turned and raised: a projectile flies
// along the aim, KNOCKBACK pushes back from it, PARTICLES "ahead" lie in front and MOVE "back"
// moves back. The renderer keeps a forward vector whose x and z point behind the view, so a sign
// taken the wrong way shows here as a dot of the wrong sign.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/math/degrees.h"
#include "entities/effects/particle.h"
#include "media/renderer/camera.h"
#include "media/texture/texture.h"
#include "weapon_level.h"

namespace {

using Op = ActionOpcode;

sf::Vector3f Flipped(const sf::Vector3f& v)
{
    return {v.x, v.y, -v.z};
}

float Dot(const sf::Vector3f& a, const sf::Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float Length(const sf::Vector3f& v)
{
    return std::sqrt(Dot(v, v));
}

class WeaponDirectionsTest : public WeaponTest {
protected:
    struct View {
        float yaw, pitch;
    };

    static std::vector<View> Views()
    {
        std::vector<View> views;
        for (float yaw : {0.0f, 90.0f, -90.0f, 180.0f})
            for (float pitch : {0.0f, 10.0f})
                views.push_back({yaw, pitch});
        return views;
    }

    static std::string Name(const View& v)
    {
        std::ostringstream text;
        text << "yaw " << v.yaw << " pitch " << v.pitch;
        return text.str();
    }

    // The player, the weapon and the renderer's camera turned to the view; the aim as a unit
    // vector in the player's coordinates.
    sf::Vector3f Face(const View& v)
    {
        player().rotation = {v.pitch, v.yaw, 0.0f};
        weapon().rotation = player().rotation;
        const CameraVectors vectors = ComputeCameraVectors(v.pitch, v.yaw);
        gRenderer->forward = vectors.forward;
        gRenderer->right = vectors.right;
        const float yaw = v.yaw * kDegreesToRadians;
        const sf::Vector3f aim{-std::sin(yaw), std::tan(v.pitch * kDegreesToRadians), -std::cos(yaw)};
        return aim / Length(aim);
    }
};

TEST_F(WeaponDirectionsTest, AProjectileFliesAlongTheAim)
{
    Texture picture;
    picture.create(8, 8);
    Weapon& w = weapon();
    w.firesProjectiles = true;
    w.projectileTextures = {&picture, nullptr, nullptr, nullptr};
    w.projectileSpeed = 800.0f;
    w.spread = 0.0f;
    for (const View& v : Views()) {
        const sf::Vector3f aim = Face(v);
        map().projectiles.clear();
        w.FireHitscan();
        ASSERT_EQ(map().projectiles.size(), 1u) << Name(v);
        Projectile& shot = *map().projectiles[0];
        const sf::Vector3f from = shot.position;
        shot.Update(0.1f);
        const sf::Vector3f moved = Flipped(shot.position - from);
        EXPECT_GT(Dot(moved, aim), 0.99f * Length(moved)) << Name(v);
        EXPECT_GT(std::hypot(moved.x, moved.z), 100.0f) << Name(v);
    }
}

TEST_F(WeaponDirectionsTest, KnockbackPushesBackFromTheAim)
{
    for (const View& v : Views()) {
        const sf::Vector3f aim = Face(v);
        player().pushVelocity = {};
        Run({Frame(1, 10.0f), Frame(1, 10.0f, Op::KNOCKBACK, {"100", "0", "0"})});
        const sf::Vector3f push = player().pushVelocity;
        EXPECT_LT(Dot(push, aim), -0.9f * Length(push)) << Name(v);
        EXPECT_NEAR(push.y, -200.0f * std::sin(v.pitch * kDegreesToRadians), 0.01f) << "up by -2 f.y k, " << Name(v);
    }
}

TEST_F(WeaponDirectionsTest, ParticlesAheadLieInFrontOfTheWeapon)
{
    std::vector<std::unique_ptr<Texture>> images;
    images.push_back(nullptr);
    images.push_back(std::make_unique<Texture>());
    images[1]->create(4, 4);
    weapon().frameTextures = &images;
    for (const View& v : Views()) {
        const sf::Vector3f aim = Face(v);
        for (auto& particle : map().particles)
            particle->dead = true;
        Run({Frame(1, 10.0f), Frame(1, 10.0f, Op::PARTICLES, {"1", "1,1,0,0,50", "0,1,0,0"})});
        const Particle* thrown = nullptr;
        for (const auto& particle : map().particles)
            if (!particle->dead)
                thrown = particle.get();
        ASSERT_NE(thrown, nullptr) << Name(v);
        const sf::Vector3f offset = Flipped(thrown->position) - weapon().position;
        EXPECT_GT(Dot(offset, aim), 0.9f * Length(offset)) << Name(v);
    }
    weapon().frameTextures = nullptr;
}

TEST_F(WeaponDirectionsTest, MoveBackStepsAwayFromTheAim)
{
    for (const View& v : Views()) {
        const sf::Vector3f aim = Face(v);
        const sf::Vector3f from = player().position;
        Run({Frame(1, 10.0f), Frame(1, 10.0f, Op::MOVE, {"0", "0", "20"})});
        const sf::Vector3f moved = player().position - from;
        EXPECT_NEAR(Length(moved), 20.0f * std::cos(v.pitch * kDegreesToRadians), 0.01f) << Name(v);
        EXPECT_LT(Dot(moved, aim), -0.9f * Length(moved)) << Name(v);
    }
}

}  // namespace
