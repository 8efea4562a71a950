// The last step of the level build: chunk part meshes into world space and into static GL
// buffers of 44-byte records, one occlusion query per chunk.
#include <GL/glew.h>

#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "map_build_fixture.h"
#include "media/mesh/mesh_vertex_buffer.h"
#include "media/mesh/vertex_buffer_stock.h"
#include "world/map_build_steps.h"

namespace {

// Two triangles of a unit square in mesh space, lying at height -10 (world 10), facing world up.
Mesh TwoTriangleSquare()
{
    Mesh part;
    for (auto [x, z] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, -1.0f}, {0.0f, -1.0f}}) {
        part.AppendPosition(x, -10.0f, z);
        part.AppendNormal(0.0f, -1.0f, 0.0f);
        part.AppendTexCoord(x, -z);
        part.colours.emplace_back(0.25f, 0.5f, 0.75f);
    }
    part.AppendPart(0, 1, 2);
    part.AppendPart(0, 2, 3);
    return part;
}

std::vector<PackedMeshVertex> BufferRecords(uint32_t buffer)
{
    GLint bytes = 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    std::vector<PackedMeshVertex> records(static_cast<std::size_t>(bytes) / sizeof(PackedMeshVertex));
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, bytes, records.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return records;
}

TEST_F(MapBuildTest, ChunkPartsGoToWorldSpaceWithTheirOwnPositionIntoA44ByteRecordBuffer)
{
    const sf::Texture* texture = store->tileTextures[0].get();
    Mesh& part = map->chunks[1][2].parts[texture] = TwoTriangleSquare();
    part.position = {100.0f, -5.0f, -200.0f};
    UploadChunkBuffers(*map);

    EXPECT_EQ(part.drawIndices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    ASSERT_TRUE(part.vertexBuffer);
    GLint bytes = 0;
    glBindBuffer(GL_ARRAY_BUFFER, part.vertexBuffer.Name());
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    GLint usage = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(bytes, 264);
    EXPECT_EQ(usage, GL_STATIC_DRAW);

    // (x + mx, -(y + my), -(z + mz)): the square's corner (1, -10, 0) lands at (101, 15, 200).
    const std::vector<PackedMeshVertex> records = BufferRecords(part.vertexBuffer.Name());
    ASSERT_EQ(records.size(), 6u);
    const PackedMeshVertex& r = records[1];
    EXPECT_EQ(sf::Vector3f(r.position[0], r.position[1], r.position[2]), sf::Vector3f(101.0f, 15.0f, 200.0f));
    EXPECT_EQ(sf::Vector3f(r.normal[0], r.normal[1], r.normal[2]), sf::Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(sf::Vector2f(r.texCoord[0], r.texCoord[1]), sf::Vector2f(1.0f, 0.0f));
    EXPECT_EQ(sf::Vector3f(r.colour[0], r.colour[1], r.colour[2]), sf::Vector3f(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(part.positions[1], sf::Vector3f(101.0f, 15.0f, 200.0f));
    EXPECT_EQ(part.normals[1], sf::Vector3f(0.0f, 1.0f, 0.0f));
}

TEST_F(MapBuildTest, EveryChunkGetsItsOwnQueryAndALevelBuildUploadsWorldSpaceWalls)
{
    MakeTileLinesDrawable();
    Cell(0, 5, 6, kWall);
    map->Build();

    std::set<uint32_t> queries;
    for (const auto& column : map->chunks)
        for (const MapChunk& chunk : column)
            queries.insert(chunk.occlusionQuery);
    EXPECT_EQ(queries.size(), map->chunks.size() * map->chunks.size());
    EXPECT_EQ(queries.count(0u), 0u);

    // The wall block of cell (5, 6) in chunk (1, 1), its five open faces as drawn: world heights 0 to 64.
    const Mesh& wall = map->chunks[1][1].parts.at(store->tileTextures[0].get());
    ASSERT_TRUE(wall.vertexBuffer);
    const std::vector<PackedMeshVertex> records = BufferRecords(wall.vertexBuffer.Name());
    EXPECT_EQ(records.size(), 5u * 6u);
    for (const PackedMeshVertex& r : records) {
        EXPECT_GE(r.position[0], 320.0f);
        EXPECT_LE(r.position[0], 384.0f);
        EXPECT_GE(r.position[1], 0.0f);
        EXPECT_LE(r.position[1], 64.0f);
        EXPECT_GE(r.position[2], 384.0f);
        EXPECT_LE(r.position[2], 448.0f);
    }
}

// A level change hands the old level's chunk buffers to the new one: the same geometry built again
// fills them with the same records, and the build deletes the ones it did not need.
TEST_F(MapBuildTest, ALevelBuiltAgainFillsTheBuffersTheLastLevelHandedOver)
{
    MakeTileLinesDrawable();
    const auto fill = [this] {
        for (int32_t x = 5; x < 12; ++x)
            Cell(0, x, 6, kWall);
        Cell(0, 6, 9, kFloor);
    };
    fill();
    map->Build();
    // Per chunk column, row and texture: the buffer name and what it holds.
    using Key = std::tuple<std::size_t, std::size_t, const sf::Texture*>;
    const auto eachPart = [this](auto visit) {
        for (std::size_t i = 0; i < map->chunks.size(); ++i)
            for (std::size_t j = 0; j < map->chunks[i].size(); ++j)
                for (const auto& [texture, part] : map->chunks[i][j].parts)
                    visit(Key{i, j, texture}, part);
    };
    std::map<Key, std::pair<uint32_t, std::vector<PackedMeshVertex>>> first;
    eachPart([&first](const Key& key, const Mesh& part) {
        first[key] = {part.vertexBuffer.Name(), BufferRecords(part.vertexBuffer.Name())};
    });
    ASSERT_GE(first.size(), 3u);

    VertexBufferStock stock;
    map->HandOverChunkBuffers(stock);
    ASSERT_EQ(stock.size(), first.size());
    Mesh unused = TwoTriangleSquare();
    unused.drawIndices = {0, 1, 2};
    UploadStaticVertexBuffer(unused);  // three vertices: no part of the level fits it
    const uint32_t unusedName = unused.vertexBuffer.Name();
    stock.Keep(std::move(unused.vertexBuffer));
    NewMap();
    map->spareChunkBuffers = std::move(stock);
    fill();
    map->Build();

    std::size_t parts = 0;
    eachPart([&](const Key& key, const Mesh& part) {
        const auto before = first.find(key);
        ASSERT_NE(before, first.end());
        EXPECT_EQ(part.vertexBuffer.Name(), before->second.first);
        const std::vector<PackedMeshVertex> records = BufferRecords(part.vertexBuffer.Name());
        ASSERT_EQ(records.size(), before->second.second.size());
        EXPECT_EQ(part.vertexBuffer.VertexCount(), records.size());
        EXPECT_EQ(std::memcmp(records.data(), before->second.second.data(), records.size() * sizeof(records[0])), 0);
        ++parts;
    });
    EXPECT_EQ(parts, first.size());
    EXPECT_EQ(map->spareChunkBuffers.size(), 0u);
    EXPECT_FALSE(glIsBuffer(unusedName));
}

}  // namespace
