// Filing, moving and resolving circle movers among wall boxes on a full 64 x 64 collision grid.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "world/collision/collision_world.h"

namespace {

// Walls on every fourth column and row (with a door gap in each wall segment), 64 units high;
// the movers walk in the 3 x 3 rooms between them, so most of them touch a wall or each other.
struct Level {
    CollisionWorld world;
    std::vector<Collision::CollisionCircle*> movers;

    explicit Level(int moverCount)
    {
        world.stepHeight = 18;
        for (int row = 0; row < 64; ++row) {
            for (int column = 0; column < 64; ++column) {
                bool wall = column % 4 == 0 || row % 4 == 0;
                bool gap = (column % 4 == 2 && row % 4 == 0) || (row % 4 == 2 && column % 4 == 0);
                if (wall && !gap)
                    world.AddBox(column * 64 + 32, 0, row * 64 + 32, 64, 64, 64, Collision::kGroupMapGeometry, 0, 0);
            }
        }
        std::mt19937 random(7);
        std::uniform_int_distribution<int> room(0, 15);
        std::uniform_real_distribution<float> inside(64 + 8, 4 * 64 - 8);
        for (int i = 0; i < moverCount; ++i) {
            Collision::CollisionCircle* mover = world.AddCircle(16, 38);
            mover->position = {room(random) * 256 + inside(random), 0, room(random) * 256 + inside(random)};
            movers.push_back(mover);
        }
    }

    void FileAll()
    {
        for (Collision::CollisionCircle* mover : movers)
            world.AddToGrid(mover, Collision::kGroupEnemies);
    }
};

void SetCounters(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Filing every mover and taking it out again.
void BM_FileAndUnfileMovers(benchmark::State& state)
{
    Level level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        level.FileAll();
        for (Collision::CollisionCircle* mover : level.movers)
            level.world.RemoveFromGrid(mover, false);
    }
    SetCounters(state);
}
BENCHMARK(BM_FileAndUnfileMovers)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One step of every filed mover through SetShapePosition with regrid (back and forth, so they stay put).
void BM_MoveMoversWithRegrid(benchmark::State& state)
{
    Level level(static_cast<int>(state.range(0)));
    level.FileAll();
    float step = 3.0f;
    for (auto _ : state) {
        for (Collision::CollisionCircle* mover : level.movers)
            level.world.SetShapePosition(mover, step, 0, -step, true, false);
        step = -step;
    }
    SetCounters(state);
}
BENCHMARK(BM_MoveMoversWithRegrid)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of the movers' collision: unfiled, a step towards the walls, resolved, filed again.
void BM_ResolveMovers(benchmark::State& state)
{
    Level level(static_cast<int>(state.range(0)));
    level.FileAll();
    float step = 5.0f;
    for (auto _ : state) {
        for (Collision::CollisionCircle* mover : level.movers) {
            level.world.RemoveFromGrid(mover, false);
            mover->position.x += step;
            level.world.ResolveShape(mover, false);
            level.world.AddToGrid(mover, mover->group);
        }
        step = -step;
    }
    SetCounters(state);
}
BENCHMARK(BM_ResolveMovers)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
