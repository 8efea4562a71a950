// CollisionWorld::RayCast against a brute-force cast over every shape, on a full 64 x 64 grid with one
// shape per cell. Prints how often the two disagree about hit or miss and the speed-up, then runs the
// Google Benchmark cases.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "world/collision/collision_math.h"
#include "world/collision/collision_world.h"

namespace {

constexpr float kAboveEverything = 100.0f;  // shapes reach at most y 80

struct Segment {
    sf::Vector3f from;
    sf::Vector3f to;
};

// Circles, rectangles, wedges and turned boxes in turn, jittered inside their cells.
void FillGrid(CollisionWorld& world)
{
    // The fixed seed gives the same grid on each run of a build, so the timings and the
    // disagreement count can be compared between runs.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-12, 12);
    std::uniform_real_distribution<float> size(16, 40);
    std::uniform_real_distribution<float> height(40, 80);
    std::uniform_int_distribution<int> code(37, 40);
    std::uniform_real_distribution<float> angle(0, 90);
    for (int row = 0; row < 64; ++row) {
        for (int column = 0; column < 64; ++column) {
            // Centres stay within 12 units of the cell's middle: column 2 gives 148 to 172.
            float x = column * 64 + 32 + jitter(random);
            float z = row * 64 + 32 + jitter(random);
            // Each row holds 16 of each kind, and the next row is shifted by two: row 0 starts
            // with a circle, row 1 with a tile polygon.
            switch ((column + 2 * row) % 4) {
                case 0: {
                    Collision::CollisionCircle* circle = world.AddCircle(size(random) / 2, height(random));
                    // The position is set before the circle enters the grid, so it is filed under
                    // its final cells.
                    circle->position = {x, 0, z};
                    world.AddToGrid(circle, Collision::kGroupDecorations);
                    break;
                }
                case 1:
                    world.AddRectangle(x, 0, z, size(random), size(random), height(random), 0);
                    break;
                case 2:
                    // Tile polygons stay at the cell's centre without jitter; the code is one of
                    // 37 to 40, both ends included.
                    world.AddTilePolygon(column * 64 + 32, 0, row * 64 + 32, code(random));
                    break;
                default: {
                    Collision::CollisionPolygon* box = world.AddBox(x, 0, z, size(random), 8, height(random), 0, 0, 0);
                    // AddBox has already filed the box unturned. It leaves the grid, turns and is
                    // added again, so that its cells fit the turned shape.
                    world.RemoveFromGrid(box, false);
                    box->Rotate(angle(random), 0, 0, 0);
                    world.AddToGrid(box, 0);
                    break;
                }
            }
        }
    }
}

// Lengths 256 and 1024 in any direction; most at height 32, every fifth above every shape.
std::vector<Segment> Segments(int count)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(0, 4096);
    std::uniform_real_distribution<float> turn(0, 6.2831853f);
    std::vector<Segment> segments;
    for (int i = 0; i < count; ++i) {
        // Of 2000 segments, 1000 have each length. The high ones are i = 4, 9, 14 and so on,
        // alternating between the lengths, so each length has 200 that can hit nothing.
        float length = i % 2 == 0 ? 256.0f : 1024.0f;
        float y = i % 5 == 4 ? kAboveEverything : 32.0f;
        float a = turn(random);
        sf::Vector3f from(place(random), y, place(random));
        // Segments are level, and one starting near the edge may end outside the grid: x = 4000
        // with length 1024 can reach 5024.
        segments.push_back({from, from + sf::Vector3f(std::cos(a) * length, 0, std::sin(a) * length)});
    }
    return segments;
}

// Every shape of the five tables with the cast's filters; the nearest hit.
CollisionRayHit BruteForceCast(CollisionWorld& world, const Segment& s)
{
    // Starts as a miss that ends at the segment's far end. The best squared distance starts at the
    // full length, so only hits nearer than that count; squares keep the order without a root.
    CollisionRayHit result{s.to, {0, 0, 0}, false, world.groundShape};
    float best = Collision::LengthSquared(s.to - s.from);
    for (const CollisionWorld::ShapeTable* table :
         {&world.circles, &world.polygons, &world.rectangles, &world.slopes, &world.cornerSlopes}) {
        for (const auto& entry : *table) {
            Collision::CollisionShape* shape = entry.second.get();
            int32_t g = shape->group;
            // These are the groups GridCast passes to RayCast. The two must change together, or
            // Compare would count differences in filtering as disagreements.
            if (!shape->enabled || !(g == 0 || g == 1 || g == 2 || g == 3))
                continue;
            Collision::SegmentHit hit = shape->SegmentTest(s.from, s.to, 0);
            // A test that returns the far end itself is taken as a miss.
            if (hit.point == s.to)
                continue;
            float distance = Collision::LengthSquared(hit.point - s.from);
            // Strictly nearer, so on a tie the shape met first stays.
            if (distance < best) {
                result = {hit.point, hit.normal, true, shape};
                best = distance;
            }
        }
    }
    return result;
}

CollisionRayHit GridCast(CollisionWorld& world, const Segment& s)
{
    return world.RayCast(s.from, s.to, 0, 0, 1, 2, 3, false, -1, nullptr);
}

struct Scene {
    CollisionWorld world;
    std::vector<Segment> segments = Segments(2000);
    Scene() { FillGrid(world); }
};

Scene& TheScene()
{
    // Built on the first call, which Compare makes, and shared by all casts afterwards.
    static Scene scene;
    return scene;
}

template <typename Cast>
double MicrosecondsPerCast(Cast cast, int rounds)
{
    // Fetched before the clock starts, so building the scene is never part of the time.
    Scene& scene = TheScene();
    int hits = 0;
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        for (const Segment& s : scene.segments)
            hits += cast(scene.world, s).hit;
    }
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    // Using the sum keeps the casts from being optimised away.
    benchmark::DoNotOptimize(hits);
    return spent.count() / (rounds * static_cast<double>(scene.segments.size()));
}

void Compare()
{
    Scene& scene = TheScene();
    int disagree = 0;
    int hits = 0;
    for (const Segment& s : scene.segments) {
        bool grid = GridCast(scene.world, s).hit;
        // Adds one when the hit flags differ; hit points and shapes are not compared.
        disagree += grid != BruteForceCast(scene.world, s).hit;
        hits += grid;
    }
    std::printf("segments: %zu, hits: %d, grid and brute force disagree about hit or miss on %d\n",
                scene.segments.size(), hits, disagree);
    // The brute-force cast gets fewer rounds because it tests every shape. Both results are per
    // cast, 40,000 casts against 4,000, so they can still be divided.
    double grid = MicrosecondsPerCast(GridCast, 20);
    double brute = MicrosecondsPerCast(BruteForceCast, 2);
    std::printf("RayCast %.3f us per cast, brute force %.3f us per cast, RayCast %.1f times faster\n", grid, brute,
                brute / grid);
}

template <CollisionRayHit (*cast)(CollisionWorld&, const Segment&)>
void BM_Cast(benchmark::State& state)
{
    Scene& scene = TheScene();
    const float length = static_cast<float>(state.range(0));
    std::vector<Segment> chosen;
    for (const Segment& s : scene.segments) {
        // The lengths come from rounded sines and cosines, hence the tolerance. An argument other
        // than 256 or 1024 would choose no segments.
        if (std::fabs(Collision::Length(s.to - s.from) - length) < 1.0f)
            chosen.push_back(s);
    }
    for (auto _ : state) {
        for (const Segment& s : chosen)
            benchmark::DoNotOptimize(cast(scene.world, s));
    }
    // One iteration casts all 1000 chosen segments, so the printed time is for the batch and the
    // item rate is per cast.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(chosen.size()));
}
BENCHMARK(BM_Cast<GridCast>)->Name("BM_RayCast")->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cast<BruteForceCast>)->Name("BM_BruteForceCast")->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Runs before the arguments are read, so the comparison is printed whatever benchmark filter
    // is given.
    Compare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
