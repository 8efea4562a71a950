/*
 * Writes MDL files in memory from an MDLSpec, reads them back with ReadMDL, and turns the result
 * into drawable lists with BuildMDLFrame. The reader keeps vertices as packed bytes, and building
 * a frame applies scale, translation, the normal table and the change to Y-up space. Indices and
 * texture coordinates survive from one build to the next, while positions and normals are made
 * afresh, so several tests call Build repeatedly on the same Lists. Damaged counts, indices and
 * lengths must end in an error message instead of a loaded model.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "media/models/mdl_file.h"
#include "media/models/mdl_frame.h"
#include "media/models/vertex_normal_table.h"
#include "support/model_file_writer.h"

namespace {

bool ReadMDLBytes(const std::vector<std::uint8_t>& bytes, MDLFile& file, std::string& error)
{
    return ReadMDL(bytes.data(), bytes.size(), file, error);
}

// A failed read is recorded but does not end the calling test, which goes on with whatever the
// reader left in the file object.
MDLFile ReadOrFail(const MDLSpec& spec)
{
    MDLFile file;
    std::string error;
    EXPECT_TRUE(ReadMDLBytes(WriteMDL(spec), file, error)) << error;
    return file;
}

void ExpectVertexNear(const sf::Vector3f& actual, const sf::Vector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::vector<sf::Vector3f> NormalTable()
{
    std::vector<sf::Vector3f> table;
    FillVertexNormalTable(table);
    return table;
}

// Owns the four output lists that BuildMDLFrame fills through the references given to it. Keeping
// one object across Build calls exposes what is reused, and a new one starts with everything
// empty.
struct Lists {
    std::vector<std::uint32_t> indices;
    std::vector<sf::Vector2f> texCoords;
    std::vector<sf::Vector3f> normals;
    std::vector<sf::Vector3f> positions;

    // The request holds the two frame numbers, the blend factor, whether to interpolate, and
    // whether texture coordinates are wanted.
    void Build(const MDLFile& file, MDLFrameRequest request)
    {
        BuildMDLFrame(file, NormalTable(), request, {indices, texCoords, normals, positions});
    }
};

TEST(VertexNormalTable, HoldsTheFormatsUnitNormalsInOrder)
{
    const std::vector<sf::Vector3f> table = NormalTable();
    ASSERT_EQ(table.size(), kVertexNormalCount);
    // The table stays in the file's Z-up axes. BuildMDLFrame turns a normal to Y-up when it uses
    // one.
    ExpectVertexNear(table.front(), {-0.525731f, 0, 0.850651f});
    ExpectVertexNear(table.back(), {-0.688191f, -0.587785f, -0.425325f});
    // The points of a subdivided icosahedron: each is a unit vector whose opposite is also there,
    // which a mistyped entry would break.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const sf::Vector3f n = table[i];
        EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f, 1e-5f) << i;
        int opposites = 0, copies = 0;
        for (const sf::Vector3f& m : table) {
            opposites += std::abs(m.x + n.x) + std::abs(m.y + n.y) + std::abs(m.z + n.z) < 1e-5f;
            // An entry matches itself, so a count of one means there is no duplicate.
            copies += std::abs(m.x - n.x) + std::abs(m.y - n.y) + std::abs(m.z - n.z) < 1e-5f;
        }
        EXPECT_EQ(opposites, 1) << i;
        EXPECT_EQ(copies, 1) << i;
    }
}

TEST(MDLFile, ReadsHeaderListsAndFramesWithYNegated)
{
    MDLSpec spec;
    spec.scale = {1, 2, 3};
    spec.translation = {4, 5, 6};
    spec.skinCount = 2;
    // Each vertex is three packed position bytes and a normal index. 161 is the highest valid
    // index, since the table has 162 entries.
    spec.frames.push_back({{9, 8, 7, 161}, {0, 0, 0, 5}, {1, 1, 1, 0}});
    const MDLFile file = ReadOrFail(spec);
    EXPECT_EQ(file.header.version, 6);
    // Y changes sign in both scale and translation, so a later scale-and-add gives a negated y
    // without a separate step.
    ExpectVertexNear(file.header.scale, {1, -2, 3});
    ExpectVertexNear(file.header.translation, {4, -5, 6});
    EXPECT_EQ(file.header.skinCount, 2);
    ASSERT_EQ(file.stVerts.size(), 3u);
    EXPECT_EQ(file.stVerts[1].s, 1);
    ASSERT_EQ(file.faces.size(), 1u);
    EXPECT_EQ(file.faces[0].facesFront, 1);
    EXPECT_EQ(file.faces[0].vertices, (std::array<std::int32_t, 3>{0, 1, 2}));
    ASSERT_EQ(file.frames.size(), 2u);
    EXPECT_EQ(file.frames[1].name, "frame1");
    ASSERT_EQ(file.frames[1].vertices.size(), 3u);
    // The bytes are stored as read, and the scale is not applied until a frame is built.
    EXPECT_EQ(file.frames[1].vertices[0].position, (std::array<std::uint8_t, 3>{9, 8, 7}));
    EXPECT_EQ(file.frames[1].vertices[0].normalIndex, 161);
}

TEST(MDLFile, AnEmptyModelAndSkinsOfNoSizeLoad)
{
    MDLSpec spec;
    spec.skinWidth = 0;
    spec.skinHeight = 0;
    spec.vertexCount = 0;
    spec.stVerts = {};
    spec.triangles = {};
    spec.frames = {};
    const MDLFile file = ReadOrFail(spec);
    EXPECT_TRUE(file.frames.empty());
    Lists lists;
    // Frame 0 is requested from a model with no frames, so even this lowest number must build
    // nothing.
    lists.Build(file, {0, 0, 0, true, true});
    EXPECT_TRUE(lists.positions.empty());
    EXPECT_TRUE(lists.indices.empty());
}

// Every count and index the file gives is checked; none may make the reader step outside it.
TEST(MDLFile, RejectsFilesThatCannotHoldWhatTheirHeaderClaims)
{
    using namespace mdl_offsets;
    struct Case {
        const char* what;
        std::size_t offset;
        std::int32_t value;
        const char* reason;
    };
    // The reason names the first list that fails to fit, so a vertex count of 1000 is reported at
    // the texture vertices. The triangle count is chosen for its product: 2^28 triangles of 16
    // bytes are 2^32 bytes, which would wrap to 0 in 32-bit arithmetic and seem to fit. A frame
    // count of 2 is just one more than the file holds.
    const Case cases[] = {
        {"negative skin count", kSkinCount, -1, "negative"},
        {"negative skin width", kSkinWidth, -4, "negative"},
        {"skin count", kSkinCount, 1000, "skins"},
        {"huge skin", kSkinWidth, 0x7fffffff, "skins"},
        {"huge skins", kSkinCount, 0x7fffffff, "skins"},
        {"vertex count", kVertexCount, 1000, "texture vertices"},
        {"negative vertex count", kVertexCount, -1, "negative"},
        {"triangle count", kTriangleCount, 1 << 28, "triangles"},
        {"frame count", kFrameCount, 2, "frames"},
        {"frame count to overflow", kFrameCount, 0x7fffffff, "frames"},
    };
    for (const Case& c : cases) {
        ByteWriter damaged{WriteMDL(MDLSpec{})};
        damaged.PatchI32(c.offset, c.value);
        MDLFile file;
        std::string error;
        EXPECT_FALSE(ReadMDLBytes(damaged.bytes, file, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(MDLFile, RejectsMissingVerticesNormalsAndTruncatedFiles)
{
    for (std::int32_t index : {3, -1}) {
        MDLSpec spec;
        // The first number is the facing flag and the other three are vertex indices. With three
        // vertices, 3 is one past the end.
        spec.triangles = {{1, 0, index, 2}};
        MDLFile file;
        std::string error;
        EXPECT_FALSE(ReadMDLBytes(WriteMDL(spec), file, error));
        EXPECT_NE(error.find("triangle 0 names vertex"), std::string::npos) << error;
    }
    MDLSpec spec;
    // Selects frame 0, vertex 2, and its fourth byte, the normal index. 162 is one past the end of
    // the table.
    spec.frames[0][2][3] = 162;
    MDLFile file;
    std::string error;
    EXPECT_FALSE(ReadMDLBytes(WriteMDL(spec), file, error));
    EXPECT_NE(error.find("frame 0 names normal 162"), std::string::npos) << error;

    const std::vector<std::uint8_t> whole = WriteMDL(MDLSpec{});
    // Cuts at nothing, just inside the header, shortly after it, and one byte before the end, so
    // that different stages of the reader run out of data.
    for (std::size_t length : {std::size_t{0}, kMDLHeaderSize - 1, kMDLHeaderSize + 5, whole.size() - 1}) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(ReadMDLBytes(cut, file, error)) << length;
        EXPECT_FALSE(error.empty());
    }
}

TEST(MDLFrame, BuildsYUpPositionsAndNormalsInReverseCornerOrder)
{
    MDLSpec spec;
    spec.scale = {1, 2, 3};
    spec.frames = {{{10, 20, 30, 0}, {1, 0, 0, 1}, {2, 0, 0, 2}}};
    spec.translation = {0, 0, 0};
    Lists lists;
    lists.Build(ReadOrFail(spec), {0, 0, 0, true, false});
    ASSERT_EQ(lists.positions.size(), 3u);
    // Corners are not shared between triangles: each gets its own entry and the indices simply
    // count up. This lets one vertex carry different texture coordinates in two triangles.
    EXPECT_EQ(lists.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // Triangle (0, 1, 2) is laid out from vertex 2 back to vertex 0.
    ExpectVertexNear(lists.positions[0], {2, 0, 0});
    ExpectVertexNear(lists.positions[1], {1, 0, 0});
    // Bytes (10, 20, 30) times the stored scale (1, -2, 3) give (10, -40, 90). Swapping the last
    // two makes this (10, 90, -40), and normal 0 is turned in the same way.
    ExpectVertexNear(lists.positions[2], {10, 90, -40});
    ExpectVertexNear(lists.normals[2], {-0.525731f, 0.850651f, 0});
    EXPECT_TRUE(lists.texCoords.empty());

    spec.translation = {1, 2, 3};
    lists.Build(ReadOrFail(spec), {0, 0, 0, true, false});
    // The translation is added before the axes are swapped: 90 + 3 = 93 for height and -40 - 2 =
    // -42 for depth.
    ExpectVertexNear(lists.positions[2], {11, 93, -42});
}

TEST(MDLFrame, SeamVerticesOfBackFacingTrianglesTakeTheRightHalfOfTheSkin)
{
    struct Case {
        std::int32_t width, height, onSeam, facesFront;
        sf::Vector2f expected;
    };
    // Coordinates are taken at texel centres: (10 + 0.5) / 64 = 0.1640625 and (8 + 0.5) / 32 =
    // 0.265625. A seam vertex on a back-facing triangle moves by half the skin width, so (42.5) /
    // 64 = 0.6640625. Both conditions are needed for the shift. A skin side of zero gives 0
    // instead of a division by zero.
    const Case cases[] = {
        {64, 32, 1, 0, {0.6640625f, 0.265625f}}, {64, 32, 1, 1, {0.1640625f, 0.265625f}},
        {64, 32, 0, 0, {0.1640625f, 0.265625f}}, {0, 32, 1, 0, {0, 0.265625f}},
        {64, 0, 1, 0, {0.6640625f, 0}},
    };
    for (const Case& c : cases) {
        MDLHeader header;
        header.skinWidth = c.width;
        header.skinHeight = c.height;
        const sf::Vector2f uv = MDLTexCoord(header, {c.onSeam, 10, 8}, c.facesFront != 0);
        EXPECT_FLOAT_EQ(uv.x, c.expected.x) << c.width << " " << c.onSeam << " " << c.facesFront;
        EXPECT_FLOAT_EQ(uv.y, c.expected.y) << c.height << " " << c.onSeam << " " << c.facesFront;
    }
}

TEST(MDLFrame, IndicesAndTexCoordsAreMadeOnceAndOnlyWithATexture)
{
    MDLSpec spec;
    spec.skinWidth = 64;
    spec.skinHeight = 32;
    spec.stVerts = {{1, 10, 8}, {0, 0, 0}, {0, 0, 0}};
    // Both triangles use seam vertex 0, the first facing back and the second facing front.
    // Reversed corner order puts it at entry 2 of the first and entry 3 of the second.
    spec.triangles = {{0, 0, 1, 2}, {1, 2, 1, 0}};
    const MDLFile file = ReadOrFail(spec);
    Lists lists;
    lists.Build(file, {0, 0, 0, true, false});
    EXPECT_EQ(lists.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(lists.texCoords.empty());
    // The indices already exist at this point, so the texture coordinates need their own check for
    // being empty. Otherwise a texture arriving after the first build would get none.
    lists.Build(file, {0, 0, 0, true, true});
    ASSERT_EQ(lists.texCoords.size(), 6u);
    EXPECT_EQ(lists.texCoords[2], sf::Vector2f(0.6640625f, 0.265625f));
    EXPECT_EQ(lists.texCoords[3], sf::Vector2f(0.1640625f, 0.265625f));
    // A marker value that no calculation here produces. If it survives the next build, the
    // coordinates were kept and not computed again.
    lists.texCoords[0] = {7, 7};
    lists.Build(file, {0, 0, 0, true, true});
    EXPECT_EQ(lists.indices.size(), 6u);
    EXPECT_EQ(lists.texCoords.size(), 6u);
    EXPECT_EQ(lists.texCoords[0], sf::Vector2f(7, 7));
    // Six, not twelve or more: positions are replaced on each build, so repeated drawing does not
    // lengthen the list.
    EXPECT_EQ(lists.positions.size(), 6u);
}

TEST(MDLFrame, AnimatesThroughFramesAndBlendsOnlyWhenAsked)
{
    MDLSpec spec;
    spec.vertexCount = 3;
    spec.frames.clear();
    // Reading the values as bytes lets them go into the byte arrays below without a narrowing
    // conversion, which braces forbid for a non-constant int.
    for (std::uint8_t x : {0, 10, 20, 30})
        spec.frames.push_back({{x, 0, 0, 0}, {x, 0, 0, 0}, {x, 0, 0, 0}});
    const MDLFile file = ReadOrFail(spec);
    struct Case {
        int a, b;
        float t;
        bool interpolate;
        float expectedX;  // -1: nothing built
    };
    // Without interpolation the first frame is used and the blend factor is ignored, giving 10.
    // From frame 3 back to 0, the blend is 30 + (0 - 30) * 0.25 = 22.5. A bad number in either
    // place builds nothing, even when the other frame exists, unlike MD3 frames, which fall back
    // to frame 0.
    const Case cases[] = {
        {1, 2, 0.5f, true, 15},     {1, 2, 0.5f, false, 10}, {1, 2, 0, true, 10},    {1, 2, 1, true, 20},
        {3, 0, 0.25f, true, 22.5f}, {2, 2, 0.5f, true, 20},  {3, 4, 0.5f, true, -1}, {-1, 0, 0, true, -1},
    };
    for (const Case& c : cases) {
        // New lists for each case, so that empty positions show this build made nothing, with no
        // leftovers from the previous case.
        Lists lists;
        lists.Build(file, {c.a, c.b, c.t, c.interpolate, false});
        if (c.expectedX < 0) {
            EXPECT_TRUE(lists.positions.empty()) << c.a << " " << c.b;
            EXPECT_TRUE(lists.normals.empty()) << c.a << " " << c.b;
            continue;
        }
        ASSERT_EQ(lists.positions.size(), 3u);
        EXPECT_FLOAT_EQ(lists.positions[0].x, c.expectedX) << c.a << " " << c.b << " " << c.t;
    }
}

}  // namespace
