#pragma once
// A demo level made the running one (WorldState) over the demo's data folder and a GL context, its
// enemies bound to their state handlers, for tests that let its objects play while the player
// stands still.
#include <memory>
#include <optional>
#include <string>

#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/state_handler_registration.h"
#include "entities/player/player.h"
#include "entities/projectile/projectile.h"
#include "platform/gl/gl_scope.h"
#include "states/game_state.h"
#include "support/demo_data.h"
#include "support/demo_level.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

class RunningDemoLevel {
public:
    explicit RunningDemoLevel(const std::string& mapFile)
    {
        if (!gl_.Ready())
            return;
        RegisterEntityStateHandlers();  // before the definitions are read: they bind the enemy states
        WorldState = &state_;
        demoLevel_.emplace();
        if (!demoLevel_->Build(mapFile, state_.collisionWorld.get()))
            return;
        state_.map = std::move(demoLevel_->map);
        state_.map->built = true;
    }
    ~RunningDemoLevel()
    {
        state_.map.reset();  // before the store that holds its pictures
        WorldState = nullptr;
    }
    RunningDemoLevel(const RunningDemoLevel&) = delete;
    RunningDemoLevel& operator=(const RunningDemoLevel&) = delete;

    // False without GL or when the level did not build.
    bool Ready() const { return state_.map != nullptr; }
    Map& level() { return *state_.map; }

    // Stands the player at (x, y, z), its shape with it.
    void PutPlayer(float x, float y, float z)
    {
        Player& player = *state_.map->player;
        player.position = {x, y, z};
        if (player.shape)
            state_.collisionWorld->SetShapePosition(player.shape, x, y, z, true, true);
    }

    // One frame of the level's objects and flying projectiles; the player does not move.
    void UpdateObjects(float dt)
    {
        Map& map = *state_.map;
        for (std::size_t i = 0; i < map.entities.size(); ++i)
            if (!map.entities[i]->removed)
                map.entities[i]->Update(dt);
        for (std::size_t i = 0; i < map.projectiles.size(); ++i)
            if (!map.projectiles[i]->removed)
                map.projectiles[i]->Update(dt);
    }

private:
    DemoData demo_;
    GlScope gl_;
    GameState3D state_{std::make_unique<CollisionWorld>()};
    std::optional<DemoLevel> demoLevel_;
};

// The first enemy of this definition on the level's ground storey (below 64 units), with every
// other enemy's thinking stopped so that it acts alone; null when the level has none.
inline Enemy* OnlyGroundEnemyAwake(Map& level, const std::string& definition)
{
    Enemy* awake = nullptr;
    for (const auto& object : level.entities) {
        auto* enemy = dynamic_cast<Enemy*>(object.get());
        if (!enemy || object->kind != EntityKind::kEnemy)
            continue;
        if (!awake && enemy->definitionName == definition && enemy->position.y < 64.0f)
            awake = enemy;
        else if (enemy->ai)
            enemy->ai->enabled = false;
    }
    return awake;
}
