#include <gtest/gtest.h>
#include <omp.h>

#include <vector>

#include "support/idle_workers.h"
#include "support/lightmap_scene.h"
#include "world/lightmap/lightmapper.h"

namespace {

struct Bake {
    std::vector<sf::Uint8> texels;
    std::vector<sf::Vector2f> coordinates;
    LightmapStats stats;
};

// A synthetic level of cells x cells baked with every chunk spread over the given number of threads.
Bake BakeWithThreads(int cells, int threads)
{
    SyntheticLevel level;
    BuildSyntheticLevel(level, cells, 4);
    const int saved = omp_get_max_threads();
    omp_set_num_threads(threads);
    Bake bake;
    {
        Lightmapper lightmapper(16, level.triangles, level.scene.lights, level.scene.ambient, level.scene.collision, 0);
        for (auto& column : level.chunks)
            for (MapChunk& chunk : column) {
                lightmapper.AddChunk(chunk);
                bake.coordinates.insert(bake.coordinates.end(), chunk.lightmapMesh.texCoords.begin(),
                                        chunk.lightmapMesh.texCoords.end());
            }
        const sf::Image& image = lightmapper.Image();
        bake.texels.assign(image.getPixelsPtr(), image.getPixelsPtr() + image.getSize().x * image.getSize().y * 4);
        bake.stats = lightmapper.Stats();
    }
    omp_set_num_threads(saved);
    return bake;
}

TEST(LightmapThreads, OneThreadAndFourBakeTheSameBytes)
{
    const Bake one = BakeWithThreads(10, 1);
    const Bake four = BakeWithThreads(10, 4);
    ASSERT_GT(one.stats.casts, 100'000u);  // a bake with shadows to get wrong
    EXPECT_EQ(one.stats.texels, four.stats.texels);
    EXPECT_EQ(one.stats.casts, four.stats.casts);
    EXPECT_EQ(one.coordinates, four.coordinates);
    EXPECT_TRUE(one.texels == four.texels);
}

// Once the bake is over its workers take no core beside the rest of the level build.
TEST(LightmapThreads, IdleWorkersDoNotSpin)
{
    const std::size_t before = ThreadsOfThisProcess();
    BakeWithThreads(6, 4);
    ExpectIdleWorkersQuiet(before);
}

}  // namespace
