// The demo's largest level baked as the level build will bake it, on one thread and on four.
#include <gtest/gtest.h>
#include <omp.h>

#include <vector>

#include "platform/gl/gl_scope.h"
#include "support/demo_data.h"
#include "support/demo_level.h"
#include "world/lightmap/lightmapper.h"

namespace {

TEST(DemoLightmap, CourtyardBakesTheSameBytesOnOneThreadAndFour)
{
    DemoData demo;
    GlScope gl;
    ASSERT_TRUE(gl.Ready());
    DemoLevel level;
    ASSERT_TRUE(level.Build("Courtyard.map"));
    Map& map = *level.map;
    const int saved = omp_get_max_threads();
    std::vector<std::vector<sf::Uint8>> images;
    for (int threads : {1, 4}) {
        omp_set_num_threads(threads);
        // The atlas is sized from this count, so it has to cover every triangle added below; those
        // beyond the last block would go unplaced.
        int32_t triangles = 0;
        for (auto& column : map.chunks)
            for (MapChunk& chunk : column) {
                // Both passes bake the same chunks, so the first pass's result is cleared before
                // the second.
                chunk.lightmapMesh = Mesh();
                for (const auto& [texture, part] : chunk.parts)
                    triangles += static_cast<int32_t>(part.parts.size());
            }
        // The closing 0 is the work threshold: every chunk is spread over the threads, however
        // small.
        Lightmapper lightmapper(16, triangles, map.lights.Pointers(), map.mapInfo->ambientColor, level.world, 0);
        for (auto& column : map.chunks)
            for (MapChunk& chunk : column)
                lightmapper.AddChunk(chunk);
        // Two blank images would also compare equal, so the bake must have lit and cast something.
        EXPECT_GT(lightmapper.Stats().litTriangles, 100u);
        EXPECT_GT(lightmapper.Stats().casts, 10'000u);
        const sf::Image& image = lightmapper.Image();
        // Copied, since the lightmapper ends with this pass.
        images.emplace_back(image.getPixelsPtr(), image.getPixelsPtr() + image.getSize().x * image.getSize().y * 4);
    }
    omp_set_num_threads(saved);
    EXPECT_TRUE(images[0] == images[1]);
}

}  // namespace
