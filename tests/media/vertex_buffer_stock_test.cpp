// Static vertex buffers filled again in place: a held buffer takes new vertices only when they fit
// and nobody shares it; the stock hands a new mesh the smallest kept buffer that fits closely.
#include <set>
#include <vector>

#include "gl_test_context.h"
#include "media/mesh/mesh.h"
#include "media/mesh/vertex_buffer_stock.h"

namespace {

// A mesh of `count` vertices in draw order, vertex i at x = first + i.
Mesh Strip(std::size_t count, float first = 0.0f)
{
    Mesh mesh;
    for (std::size_t i = 0; i < count; ++i) {
        mesh.positions.emplace_back(first + static_cast<float>(i), 0.0f, 0.0f);
        mesh.normals.emplace_back(0.0f, 0.0f, 1.0f);
        mesh.texCoords.emplace_back(0.0f, 0.0f);
        mesh.drawIndices.push_back(static_cast<uint32_t>(i));
    }
    return mesh;
}

MeshVertexBuffer BufferOf(std::size_t vertices)
{
    Mesh mesh = Strip(vertices);
    UploadStaticVertexBuffer(mesh);
    return mesh.vertexBuffer;
}

// The x of the first `count` vertices the GL buffer holds.
std::vector<float> HeldXs(uint32_t name, std::size_t count)
{
    std::vector<PackedMeshVertex> records(count);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(PackedMeshVertex)), records.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    std::vector<float> xs;
    for (const PackedMeshVertex& r : records)
        xs.push_back(r.position[0]);
    return xs;
}

}  // namespace

TEST_F(GLTest, AHeldBufferIsOverwrittenOnlyWhenTheVerticesFitAndNobodySharesIt)
{
    MeshVertexBuffer buffer = BufferOf(3);
    const uint32_t name = buffer.Name();
    ASSERT_NE(name, 0u);
    EXPECT_EQ(buffer.Capacity(), 3 * sizeof(PackedMeshVertex));

    EXPECT_FALSE(buffer.Overwrite(PackMeshVertices(Strip(4, 10.0f))));
    EXPECT_FALSE(buffer.Overwrite({}));
    EXPECT_EQ(buffer.VertexCount(), 3u);
    {
        const MeshVertexBuffer copy = buffer;  // a mesh copy drawing from the same buffer
        EXPECT_FALSE(buffer.Overwrite(PackMeshVertices(Strip(2, 10.0f))));
    }
    EXPECT_EQ(HeldXs(name, 3), (std::vector<float>{0.0f, 1.0f, 2.0f}));

    ASSERT_TRUE(buffer.Overwrite(PackMeshVertices(Strip(2, 10.0f))));
    EXPECT_EQ(buffer.Name(), name);
    EXPECT_EQ(buffer.VertexCount(), 2u);
    EXPECT_EQ(buffer.Capacity(), 3 * sizeof(PackedMeshVertex));
    EXPECT_EQ(HeldXs(name, 2), (std::vector<float>{10.0f, 11.0f}));
}

TEST_F(GLTest, TheStockGivesTheSmallestKeptBufferAtMostAQuarterLargerElseANewOne)
{
    VertexBufferStock stock;
    std::vector<uint32_t> kept;  // by vertex capacity 8, 10, 16
    for (std::size_t vertices : {16u, 8u, 10u}) {
        MeshVertexBuffer buffer = BufferOf(vertices);
        kept.push_back(buffer.Name());
        stock.Keep(std::move(buffer));
    }
    stock.Keep(MeshVertexBuffer());  // no storage: not kept
    ASSERT_EQ(stock.size(), 3u);
    const uint32_t of16 = kept[0], of8 = kept[1], of10 = kept[2];

    struct Case {
        std::size_t vertices;
        uint32_t takes;  // 0: a new buffer
    };
    // 12 would fit in the 16 but leave more than a quarter of it unused; 9 fits the 10 better than the 16.
    std::vector<Mesh> made;  // alive to the end, so that no new buffer takes a deleted one's name
    for (const Case& c : {Case{12, 0}, Case{9, of10}, Case{8, of8}, Case{16, of16}, Case{7, 0}}) {
        Mesh& mesh = made.emplace_back(Strip(c.vertices, 100.0f));
        stock.Upload(mesh);
        const uint32_t name = mesh.vertexBuffer.Name();
        ASSERT_NE(name, 0u) << c.vertices;
        EXPECT_EQ(mesh.vertexBuffer.VertexCount(), c.vertices);
        if (c.takes != 0)
            EXPECT_EQ(name, c.takes) << c.vertices;
        else
            EXPECT_EQ(std::set<uint32_t>(kept.begin(), kept.end()).count(name), 0u) << c.vertices;
        EXPECT_EQ(HeldXs(name, 1), std::vector<float>{100.0f}) << c.vertices;
    }
    EXPECT_EQ(stock.size(), 0u);
}
