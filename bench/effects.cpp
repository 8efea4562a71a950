// Spawning effects into full rings of 100 and of 10,000: 100,000 particle and 100,000 bullet-hole
// spawns per run. A spawn is a ring step, a quad resize and a few field writes, so its cost should
// not grow with the ring. Run under Xvfb (the level makes textures).
#include <benchmark/benchmark.h>

#include <SFML/Graphics/Texture.hpp>
#include <memory>

#include "bench_gl_scene.h"
#include "entities/effects/spawn_effects.h"
#include "states/game_state.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr int kSpawns = 100000;

template <typename Spawn>
void RunSpawns(benchmark::State& state, Spawn spawn)
{
    BenchGlScene scene(state);
    if (!scene.Ready())
        return;
    scene.settings.particlesnumber = static_cast<int>(state.range(0));
    scene.settings.decalsnumber = static_cast<int>(state.range(0));
    GameState3D world{std::make_unique<CollisionWorld>()};
    WorldState = &world;
    world.map = std::make_unique<Map>(*world.collisionWorld, 0, Map::VariableTable{});
    sf::Texture texture;
    texture.create(16, 16);
    for (auto _ : state)
        for (int i = 0; i < kSpawns; ++i)
            benchmark::DoNotOptimize(spawn(texture, static_cast<float>(i)));
    // Seconds per spawn, shown with an SI prefix (n for nanoseconds).
    state.counters["per_spawn"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSpawns,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    world.map.reset();
    WorldState = nullptr;
}

void BM_SpawnParticle(benchmark::State& state)
{
    RunSpawns(state, [](const sf::Texture& texture, float x) {
        return SpawnParticle(&texture, {x, 0.0f, 0.0f}, {0.0f, 64.0f, 0.0f}, 1.0f, 0.0f, 1.0f, 1.0f,
                             static_cast<int>(x) % 2 == 0);
    });
}
BENCHMARK(BM_SpawnParticle)->ArgName("ring")->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SpawnBulletHole(benchmark::State& state)
{
    RunSpawns(state, [](const sf::Texture& texture, float x) { return SpawnBulletHole(&texture, {x, 0.0f, 0.0f}); });
}
BENCHMARK(BM_SpawnBulletHole)->ArgName("ring")->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
