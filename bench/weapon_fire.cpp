// One eight-pellet shot (Weapon::FireHitscan) into a full 64 x 64 collision grid with 200 enemies
// in the way, beside 100 projectiles flying through the same grid (Projectile::Update each).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "bench_gl_scene.h"
#include "entities/enemy/enemy.h"
#include "entities/player/player.h"
#include "entities/projectile/projectile.h"
#include "states/game_state.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// A level whose grid holds a box in every cell off the middle row, and 200 enemies along it.
class ShootingRange {
public:
    // Without a GL scene the constructor stops before making the map, and that null map is what
    // Ready reports; the other accessors dereference it, so callers must check Ready first.
    explicit ShootingRange(benchmark::State& state) : scene_(state)
    {
        if (!scene_.Ready())
            return;
        WorldState = &world_;
        world_.map = std::make_unique<Map>(*world_.collisionWorld, 0, Map::VariableTable{});
        CollisionWorld& grid = *world_.collisionWorld;
        std::mt19937 random(5);
        std::uniform_real_distribution<float> jitter(-8.0f, 8.0f);
        // Every row but 32 gets 64 boxes, 4032 in all, each nudged up to 8 units from its cell's
        // middle; row 32 stays open as the firing lane.
        for (int row = 0; row < 64; ++row)
            for (int column = 0; column < 64; ++column)
                if (row != 32)
                    grid.AddRectangle(column * 64 + 32 + jitter(random), 0, row * 64 + 32 + jitter(random), 24, 24, 64,
                                      0);
        for (int i = 0; i < 200; ++i) {
            auto enemy = std::make_unique<Enemy>(nullptr, 1.0f);
            // The 200 enemies stand 19 units apart from x = 96 to 3877, inside the 4096 units of
            // the grid.
            const float x = 96.0f + 19.0f * static_cast<float>(i);
            const float z = 32 * 64 + 32 + jitter(random);
            enemy->position = {x, 0.0f, -z};
            // Enough to outlast the run: one enemy taking all eight pellets at 40 each would last
            // over three million shots.
            enemy->health = 1 << 30;
            Collision::CollisionCircle* circle = grid.AddCircle(12.0f, 64.0f);
            // The circle keeps a plain pointer to the enemy, which stays valid when the unique_ptr
            // is moved into the map below, because the enemy itself doesn't move.
            circle->owner = enemy.get();
            circle->SetPosition(x, 0.0f, z, true);
            grid.AddToGrid(circle, Collision::kGroupEnemies);
            enemy->shape = circle;
            map().entities.push_back(std::move(enemy));
        }
        Player& player = *map().player;
        player.position = {40.0f, 0.0f, 32 * 64 + 32};
        player.rotation = {0.0f, -90.0f, 0.0f};  // along the row, toward +x
        player.currentWeapon = 0;
        Weapon& weapon = player.weapons[0];
        weapon.position = {40.0f, 32.0f, 32 * 64 + 32};
        weapon.rotation = player.rotation;
        weapon.bullets = 8;
        weapon.damage = 40;
        weapon.spread = 3.0f;
        weapon.maxAmmo = -1;
        picture_.create(8, 8);
    }
    ~ShootingRange()
    {
        // The map and its entities go while WorldState still points at their world; the global is
        // cleared before that world is destroyed.
        world_.map.reset();
        WorldState = nullptr;
    }

    bool Ready() const { return world_.map != nullptr; }
    Map& map() { return *world_.map; }
    Weapon& weapon() { return map().player->weapons[0]; }

    // A projectile from the range's start along the row, slightly turned so each crosses cells.
    std::unique_ptr<Projectile> Shot(int i)
    {
        auto shot = std::make_unique<Projectile>(&picture_, 8.0f, 600.0f, 10.0f);
        Aim(*shot, i);
        return shot;
    }
    static void Aim(Projectile& shot, int i)
    {
        shot.position = {40.0f, 20.0f, -(32 * 64 + 32.0f)};
        // Shot 0 leans by -0.1, shot 50 flies straight and shot 99 leans by 0.098.
        shot.direction = {1.0f, 0.0f, 0.002f * static_cast<float>(i - 50)};
        shot.impact = 0.0f;
        shot.removed = false;
        shot.lifetime = 5.0f;
    }

private:
    // First member, so it is built before the world and the texture and destroyed after them.
    BenchGlScene scene_;
    GameState3D world_{std::make_unique<CollisionWorld>()};
    sf::Texture picture_;
};

void BM_EightPelletShot(benchmark::State& state)
{
    ShootingRange range(state);
    if (!range.Ready())
        return;
    for (auto _ : state) {
        range.weapon().ready = true;
        range.weapon().FireHitscan();
        benchmark::DoNotOptimize(range.weapon().spreadAngles);
    }
}
BENCHMARK(BM_EightPelletShot);

void BM_HundredProjectileUpdates(benchmark::State& state)
{
    ShootingRange range(state);
    if (!range.Ready())
        return;
    // Declared after the range, so the shots are destroyed before the texture they were given.
    std::vector<std::unique_ptr<Projectile>> shots;
    for (int i = 0; i < 100; ++i)
        shots.push_back(range.Shot(i));
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            Projectile& shot = *shots[static_cast<std::size_t>(i)];
            // A shot that has hit or been removed is sent off again in place, so each update
            // starts from a flying one without a new allocation.
            if (shot.removed || shot.impact > 0.0f)
                ShootingRange::Aim(shot, i);
            shot.Update(1.0f / 60.0f + 1e-4f);
        }
        benchmark::ClobberMemory();
    }
    range.map().explosions.clear();
}
BENCHMARK(BM_HundredProjectileUpdates);

}  // namespace
