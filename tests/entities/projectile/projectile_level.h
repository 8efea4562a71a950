#pragma once
// A small running level for shots and blasts: the player 16 wide and 42 high at (500, 0, 500),
// its circle placed there (unfiled, as the level start leaves it), every random draw 50 (damage neither raised nor
// lowered), and an 8 x 8 texture.
#include <SFML/Graphics/Texture.hpp>

#include <memory>

#include "entities/enemy/enemy.h"
#include "entities/small_level.h"
#include "world/collision/collision_world.h"

class ProjectileLevel {
public:
    ProjectileLevel()
    {
        if (!level.Ready())
            return;
        SetRandomPercentSource([] { return 50; });
        texture.create(8, 8);
        Player& player = level.player();
        player.radius = 16.0f;
        player.height = 42.0f;
        player.position = {500.0f, 0.0f, 500.0f};
        player.shape->SetPosition(500.0f, 0.0f, 500.0f, true);
    }

    bool Ready() const { return level.Ready(); }
    Map& map() { return *level.worldState.map; }
    Player& player() { return level.player(); }

    // An enemy of radius 16 at (x, 0, -z) in entity form, its circle filed among the enemies; owned
    // by the level's object list.
    Enemy& AddEnemy(float x, float z, int32_t kind = EntityKind::kEnemy)
    {
        auto enemy = std::make_unique<Enemy>(nullptr, 1.0f);
        enemy->kind = kind;
        enemy->radius = 16.0f;
        enemy->position = {x, 0.0f, -z};
        Collision::CollisionCircle* circle = level.world().AddCircle(16.0f, 64.0f);
        circle->owner = enemy.get();
        circle->SetPosition(x, 0.0f, z, true);
        level.world().AddToGrid(circle, Collision::kGroupEnemies);
        enemy->shape = circle;
        map().entities.push_back(std::move(enemy));
        return static_cast<Enemy&>(*map().entities.back());
    }

    SmallLevel level;
    sf::Texture texture;
};
