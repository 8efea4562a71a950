#pragma once
// A running level with its game states, a small game window and sound on loopback, the player
// holding weapon slot 0 at (100, 32, 500) in the player's form, facing +x (yaw -90), with a
// 200-particle ring. Random draws come from `draws` and then `fallback`.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/math/random_percent.h"
#include "entities/player/player.h"
#include "entities/small_level.h"
#include "media/renderer/renderer.h"
#include "support/fake_input_devices.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/sound_system_fixture.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

class WeaponTest : public SoundSystemTest, protected LevelGameStates {
protected:
    void SetUp() override { Open(320, 180); }
    void TearDown() override
    {
        SetRandomPercentSource({});
        CloseLevelStates();
        SoundSystemTest::TearDown();
    }

    // The sound system first, then the level's states in a window of that size.
    void Open(int width, int height)
    {
        SoundSystemTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenLevelStates(width, height);
        gSettings->particlesnumber = 200;
        world.map = std::make_unique<Map>(*world.collisionWorld, 0, Map::VariableTable{});
        gRenderer->input.devices = &devices;
        gRenderer->input.blockTimer = 0.0f;
        gRenderer->input.hasFocus = true;
        SetRandomPercentSource([this] {
            if (draws.empty())
                return fallback;
            const int32_t draw = draws.front();
            draws.pop_front();
            return draw;
        });
        Player& p = player();
        p.radius = 16.0f;
        p.position = {100.0f, 0.0f, 500.0f};
        p.rotation = {0.0f, -90.0f, 0.0f};
        p.currentWeapon = 0;
        Weapon& w = weapon();
        w.available = true;
        w.owned = true;
        w.position = {100.0f, 32.0f, 500.0f};
        w.rotation = p.rotation;
        w.damage = 40;
        w.ammo = 20;
        w.maxAmmo = 100;
        w.magazine = 8;
        w.magazineSize = 8;
        w.flashOnShot = true;
    }

    Map& map() { return *world.map; }
    Player& player() { return *world.map->player; }
    Weapon& weapon() { return world.map->player->weapons[0]; }

    // An enemy 32 wide and 64 high at (x, 0, z) in the player's form, its circle filed; the level's.
    Enemy& AddEnemy(float x, float z, int32_t kind = EntityKind::kEnemy)
    {
        auto enemy = std::make_unique<Enemy>(nullptr, 1.0f);
        enemy->kind = kind;
        enemy->radius = 16.0f;
        enemy->position = {x, 0.0f, -z};
        Collision::CollisionCircle* circle = world.collisionWorld->AddCircle(16.0f, 64.0f);
        circle->owner = enemy.get();
        circle->SetPosition(x, 0.0f, z, true);
        world.collisionWorld->AddToGrid(circle, Collision::kGroupEnemies);
        enemy->shape = circle;
        map().entities.push_back(std::move(enemy));
        return static_cast<Enemy&>(*map().entities.back());
    }

    // A wall of level geometry across the way at x, taking decals.
    Collision::CollisionShape& AddWall(float x)
    {
        Collision::CollisionRectangle* wall =
            world.collisionWorld->AddRectangle(x + 8.0f, 0.0f, 500.0f, 16.0f, 400.0f, 128.0f, 0);
        wall->decalFlag = true;
        return *wall;
    }

    // Live particles of the list the weapons' hits use.
    int LiveHitParticles()
    {
        int live = 0;
        for (const auto& particle : map().particlesSecond)
            live += particle->dead ? 0 : 1;
        return live;
    }

    // The weapon in one state "ACT" of these frames, from its first frame, then one update of dt.
    void Run(std::vector<StateFrame> frames, float dt = 0.25f)
    {
        Weapon& w = weapon();
        w.ReplaceStates({});
        w.AddState("ACT", std::move(frames), "", false);
        w.AddState("JUMPED", {Frame(9, 10.0f)}, "", false);
        w.SetState("ACT", true, false);
        w.Update(dt);
    }

    FakeInputDevices devices;
    std::deque<int32_t> draws;
    int32_t fallback = 50;
};
