// One shot of the weapon: pellets and their damage and blood, accumulated spread, recoil, a
// crouching aim, melee reach and its miss sound, explosions at every hit and projectile bullets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "entities/effects/bullet_hole.h"
#include "entities/player/player_controllers.h"
#include "media/mesh/mesh.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "media/texture/texture.h"
#include "weapon_level.h"

namespace {

class WeaponFireTest : public WeaponTest {
protected:
    void SetUp() override
    {
        WeaponTest::SetUp();
        for (auto* texture : {&store->spark, &store->blood, &store->meleeBulletHole, &store->bulletHole}) {
            *texture = std::make_unique<Texture>();
            (*texture)->create(4, 4);
        }
    }

    int ShownHoles()
    {
        int shown = 0;
        for (const auto& hole : map().bulletHoles)
            shown += hole->hidden ? 0 : 1;
        return shown;
    }
};

// Where the level's draw puts a vertex of a mark's quad: scaled with y and z turned over, turned by
// its three angles in the order its mode names (GL turns the vertex by the last named first), then
// moved to the mark's place (entity form).
sf::Vector3f Drawn(const Mesh& quad, const sf::Vector3f& place, sf::Vector3f v)
{
    v = {v.x * quad.scale.x, -v.y * quad.scale.y, -v.z * quad.scale.z};
    const auto turn = [&v](int axis, float degrees) {
        const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
        const sf::Vector3f u = v;
        if (axis == 0)
            v = {u.x, u.y * c - u.z * s, u.y * s + u.z * c};
        else if (axis == 1)
            v = {u.x * c + u.z * s, u.y, -u.x * s + u.z * c};
        else
            v = {u.x * c - u.y * s, u.x * s + u.y * c, u.z};
    };
    const sf::Vector3f& r = quad.rotation;
    if (quad.rotationOrder == 0) {
        turn(0, r.x), turn(1, r.y), turn(2, r.z);
    } else if (quad.rotationOrder == 1) {
        turn(2, r.z), turn(0, r.x), turn(1, r.y);
    } else if (quad.rotationOrder == 2) {
        turn(2, r.z), turn(1, r.y), turn(0, r.x);
    }
    return v + sf::Vector3f(place.x, place.y, -place.z);
}

TEST_F(WeaponFireTest, PelletsShareTheDamageAndEachDrawsBlood)
{
    Enemy& enemy = AddEnemy(300.0f, 500.0f);
    Weapon& w = weapon();
    w.bullets = 8;
    w.damage = 40;
    w.damageSpread = 0;
    w.FireHitscan();
    EXPECT_EQ(enemy.health, 100 - 8 * 5);
    EXPECT_EQ(LiveHitParticles(), 8 * 12) << "max(40 x 0.32, 4) drops a pellet";
    EXPECT_EQ(w.ammo, 19);
    EXPECT_EQ(w.magazine, 7);
    EXPECT_FLOAT_EQ(w.flashTimer, 0.1f);

    // A pellet never does less than 1, and a weak weapon still draws 4 drops.
    w.bullets = 2;
    w.damage = 1;
    enemy.health = 100;
    w.FireHitscan();
    EXPECT_EQ(enemy.health, 98);

    // A blow of 10^9 asks for 3.2 x 10^8 drops: the ring holds 200.
    w.bullets = 1;
    w.damage = 1000000000;
    enemy.health = 2000000000;
    w.FireHitscan();
    EXPECT_EQ(LiveHitParticles(), 200);
}

TEST_F(WeaponFireTest, SingleShotsBuildUpSpreadThatRelaxesAndReloadClears)
{
    Weapon& w = weapon();
    w.maxAmmo = -1;
    w.spread = 2.0f;
    for (int i = 0; i < 3; ++i)
        w.FireHitscan();
    EXPECT_NEAR(w.spreadAccumulator, 0.6f, 1e-5f);
    for (int i = 0; i < 60; ++i)
        w.FireHitscan();
    EXPECT_FLOAT_EQ(w.spreadAccumulator, 10.0f);
    w.Update(0.5f);
    EXPECT_FLOAT_EQ(w.spreadAccumulator, 9.0f);
    Run({Frame(1, 10.0f), Frame(1, 10.0f, ActionOpcode::RELOAD)}, 0.1f);
    EXPECT_EQ(w.spreadAccumulator, 0.0f);
}

TEST_F(WeaponFireTest, RecoilKicksOnlyWithTheSettingAndTheGameData)
{
    struct Case {
        bool setting, gameData;
        float target;
    };
    // Recoil 6 at a draw of 50: 2/3 of it plus half the rest.
    for (const Case& c : {Case{true, true, 5.0f}, Case{false, true, 0.0f}, Case{true, false, 0.0f}}) {
        gSettings->weaponrecoil = c.setting;
        store->gameInfo.recoilEnabled = c.gameData;
        weapon().recoil = 6.0f;
        weapon().kickPitchTarget = 0.0f;
        weapon().FireHitscan();
        EXPECT_FLOAT_EQ(weapon().kickPitchTarget, c.target) << c.setting << c.gameData;
    }
}

TEST_F(WeaponFireTest, CrouchingHalvesTheDeviation)
{
    auto* input = dynamic_cast<PlayerInputController*>(player().GetController("PLAYERINPUT"));
    ASSERT_NE(input, nullptr);
    Weapon& w = weapon();
    w.bullets = 2;
    w.spread = 4.0f;
    for (bool crouch : {false, true}) {
        input->crouch = crouch;
        draws = {0, 99, 50, 0, 99, 50};
        w.FireHitscan();
        const float h = crouch ? 0.5f : 1.0f;
        EXPECT_FLOAT_EQ(w.spreadAngles.x, -4.0f * h);
        EXPECT_FLOAT_EQ(w.spreadAngles.y, (-4.0f + 8.0f * 0.99f) * h);
    }
}

TEST_F(WeaponFireTest, MeleeReachesOnlyItsLength)
{
    constexpr std::uint64_t kMissLength = 1200;  // the miss sound is told apart by its length
    Weapon& w = weapon();
    w.melee = true;
    w.ammo = 0;
    w.missSound = LoadSound(WriteTone("miss.wav", {1, 44100, kMissLength}));
    ASSERT_NE(w.missSound, nullptr);
    struct Case {
        float wall;  // distance ahead
        int holes, sparks;
        bool heard;
    };
    // Reach 1 x (16 + 16).
    for (const Case& c : {Case{40.0f, 0, 0, false}, Case{20.0f, 1, 6, true}}) {
        world.collisionWorld->Clear();
        AddWall(100.0f + c.wall);
        const SoundId first = NextSoundId;
        w.FireHitscan();
        EXPECT_EQ(ShownHoles(), c.holes) << c.wall;
        EXPECT_EQ(LiveHitParticles(), c.sparks) << c.wall;
        ASSERT_EQ(NextSoundId - first, c.heard ? 1u : 0u) << c.wall;
        if (c.heard) {
            EXPECT_EQ(Sounds().ids.at(first)->LengthInFrames(), kMissLength);
            const SoundInfo played = GetSoundInfo(first);
            EXPECT_EQ(sf::Vector3f(played.x, played.y, played.z), sf::Vector3f(0.0f, 0.0f, 0.0f)) << "at the listener";
        }
    }
    for (const auto& hole : map().bulletHoles)
        if (!hole->hidden) {
            EXPECT_EQ(hole->quad->texture, store->meleeBulletHole.get());
            EXPECT_NEAR(hole->position.x, 120.0f, 0.1f);
        }
    EXPECT_EQ(w.ammo, 0);
}

// A mark lies on the wall it was left on, whatever its random spin, and stands as large as drawn.
TEST_F(WeaponFireTest, AMarkOnAWallLiesFlatOnIt)
{
    Weapon& w = weapon();
    struct Case {
        float yaw;
        int axis;      // the wall's across this axis of the level
        float facing;  // at this coordinate
    };
    // 20 units ahead of the weapon at (100, 500), east (x grows) and north (z falls).
    for (const Case& c : {Case{-90.0f, 0, 120.0f}, Case{0.0f, 2, 480.0f}}) {
        world.collisionWorld->Clear();
        if (c.axis == 0)
            AddWall(20.0f);
        else
            world.collisionWorld->AddRectangle(100.0f, 0.0f, 472.0f, 400.0f, 16.0f, 128.0f, 0)->decalFlag = true;
        w.rotation.y = c.yaw;
        for (int shot = 0; shot < 8; ++shot) {
            w.FireHitscan();
            for (const auto& hole : map().bulletHoles) {
                if (hole->hidden)
                    continue;
                for (const sf::Vector3f& corner : hole->quad->positions) {
                    const sf::Vector3f at = Drawn(*hole->quad, hole->position, corner);
                    EXPECT_NEAR(c.axis == 0 ? at.x : at.z, c.facing, 0.1f) << "shot " << shot << " yaw " << c.yaw;
                }
            }
            for (auto& hole : map().bulletHoles)
                hole->hidden = true;
        }
    }
}

TEST_F(WeaponFireTest, EveryHitExplodesEvenOnADeadEnemy)
{
    Enemy& dead = AddEnemy(300.0f, 500.0f);
    dead.health = 0;
    weapon().explosion = 64.0f;
    weapon().FireHitscan();
    EXPECT_EQ(dead.health, 0);
    ASSERT_EQ(map().explosions.size(), 1u);
    EXPECT_FLOAT_EQ(map().explosions[0]->radius, 64.0f);
    EXPECT_NEAR(map().explosions[0]->position.x, 284.0f, 0.5f);
    EXPECT_EQ(LiveHitParticles(), 0) << "no blood from the dead";
}

TEST_F(WeaponFireTest, ProjectileBulletsCarryTheWeaponsValues)
{
    Texture picture;
    picture.create(8, 8);
    Weapon& w = weapon();
    w.firesProjectiles = true;
    w.projectileTextures = {&picture, nullptr, nullptr, nullptr};
    w.bullets = 2;
    w.range = 2.0f;
    w.explosion = 32.0f;
    w.FireHitscan();
    ASSERT_EQ(map().projectiles.size(), 2u);
    const Projectile& shot = *map().projectiles[0];
    EXPECT_EQ(shot.damage, 40.0f) << "whole, not shared among the bullets";
    EXPECT_EQ(shot.radius, -8.0f);
    EXPECT_EQ(shot.lifetime, 10.0f);
    EXPECT_EQ(shot.explosionRadius, 32.0f);
    EXPECT_EQ(shot.spread, -1.0f);
    EXPECT_EQ(shot.owner, &player());
    EXPECT_EQ(shot.weaponIndex, 0);
    EXPECT_EQ(shot.shooterId, 0u) << "the player's shots are saved as the player's";
    EXPECT_EQ(shot.target, nullptr);
    EXPECT_EQ(shot.position, (sf::Vector3f{100.0f, 32.0f, -500.0f}));
    EXPECT_FALSE(shot.quad->lit);
    EXPECT_EQ(w.ammo, 19);
}

TEST_F(WeaponFireTest, NothingHappensWithoutAmmunition)
{
    Enemy& enemy = AddEnemy(300.0f, 500.0f);
    weapon().ammo = 0;
    weapon().FireHitscan();
    EXPECT_EQ(enemy.health, 100);
    EXPECT_EQ(weapon().flashTimer, 0.0f);
}

}  // namespace
