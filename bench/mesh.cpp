// Mesh costs: three subdivision passes of the level's prototype pieces, and drawing a
// 10,000-triangle level mesh from its static vertex buffer (and, for comparison, from the lists)
// in a 1280 x 720 window (llvmpipe under Xvfb on the test machines).
#include <GL/glew.h>
#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>

#include <memory>

#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

namespace {

void BM_SubdivideThreePasses(benchmark::State& state)
{
    const std::unique_ptr<Mesh> box(GenerateBox(64, 64, 64, 1, true, true, 1, 1, 1));
    for (auto _ : state) {
        Mesh mesh = *box;
        mesh.Subdivide(3);
        benchmark::DoNotOptimize(mesh.parts.data());
    }
    state.counters["triangles"] = static_cast<double>(box->parts.size() * 64);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(box->parts.size() * 64));
}
BENCHMARK(BM_SubdivideThreePasses);

// 100 x 50 quads over the view: 10,000 small triangles, each with its own draw indices.
Mesh TenThousandTriangles()
{
    Mesh mesh;
    for (int row = 0; row < 50; ++row)
        for (int column = 0; column < 100; ++column) {
            const float x = -1.0f + column * 0.02f, y = -1.0f + row * 0.04f;
            const auto b = static_cast<std::uint32_t>(mesh.positions.size());
            const sf::Vector3f corners[4] = {
                {x, y, 0}, {x + 0.02f, y, 0}, {x + 0.02f, y + 0.04f, 0}, {x, y + 0.04f, 0}};
            for (const sf::Vector3f& corner : corners) {
                mesh.positions.push_back(corner);
                mesh.normals.emplace_back(0, 0, 1);
                mesh.texCoords.emplace_back(corner.x, corner.y);
                mesh.colours.emplace_back(0.5f, 0.5f, 0.5f);
            }
            mesh.drawIndices.insert(mesh.drawIndices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
    return mesh;
}

void DrawTenThousand(benchmark::State& state, bool fromBuffer)
{
    sf::RenderWindow window(sf::VideoMode(1280, 720), "mesh bench", sf::Style::None);
    window.setActive(true);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        state.SkipWithError("GLEW did not start");
        return;
    }
    Mesh mesh = TenThousandTriangles();
    if (fromBuffer)
        UploadStaticVertexBuffer(mesh);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        mesh.Draw();
        glFinish();  // count the rasterising, not just the submission
    }
    state.counters["triangles"] = 10000;
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_DrawTenThousandTrianglesStaticBuffer(benchmark::State& state)
{
    DrawTenThousand(state, true);
}
void BM_DrawTenThousandTrianglesClientLists(benchmark::State& state)
{
    DrawTenThousand(state, false);
}
BENCHMARK(BM_DrawTenThousandTrianglesStaticBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawTenThousandTrianglesClientLists)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
