/*
 * Builds MD3 files in memory with WriteMD3, parses them with ReadMD3 and checks the surfaces, then
 * the frame selection and blending that run on them. The reader tests cover axis conversion, list
 * sizes and rejection of damaged or shortened bytes. The frame tests take a parsed three-frame
 * surface, let ResolveMD3FramePair turn requested frame numbers into a usable pair, and hand that
 * pair to BuildMD3SurfaceFrame, which fills the position and normal lists. Each test makes its own
 * model, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "media/models/md3_file.h"
#include "media/models/md3_frame.h"
#include "support/model_file_writer.h"

namespace {

bool ReadMD3Bytes(const std::vector<std::uint8_t>& bytes, MD3File& file, std::string& error)
{
    return ReadMD3(bytes.data(), bytes.size(), file, error);
}

// The default tolerance suits values that divide exactly by 64. Normals decoded from byte angles
// pass a looser one.
void ExpectVertexNear(const sf::Vector3f& actual, const sf::Vector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MD3File, ReadsSurfaceInYUpSpaceScaledBy64)
{
    MD3SurfaceSpec spec;
    spec.name = "!hidden";
    // Each row is x, y, z in 1/64 units, then two angle bytes for the normal. The first row is (1,
    // 2, -3) with Z up, and Y-up space takes (x, z, -y), giving (1, -3, -2).
    spec.vertices = {{64, 128, -192, 0, 0}, {0, 0, 0, 64, 0}, {0, 0, 0, 128, 128}};
    MD3File file;
    std::string error;
    ASSERT_TRUE(ReadMD3Bytes(WriteMD3({spec}, 2, 1).bytes, file, error)) << error;
    ASSERT_EQ(file.surfaces.size(), 1u);
    const MD3Surface& s = file.surfaces[0];
    EXPECT_EQ(s.name, "!hidden");
    EXPECT_EQ(file.frames.size(), 2u);
    EXPECT_EQ(file.frames[1].name, "frame1");
    ASSERT_EQ(file.tags.size(), 1u);
    EXPECT_EQ(file.tags[0].name, "tag_weapon");
    ASSERT_EQ(s.shaders.size(), 1u);
    EXPECT_EQ(s.shaders[0].name, "skin");
    ASSERT_EQ(s.triangles.size(), 1u);
    EXPECT_EQ(s.triangles[0], (std::array<std::int32_t, 3>{0, 1, 2}));
    // Three positions, although the file has two frame records: the list length follows the
    // surface's own frame count times its vertices.
    ASSERT_EQ(s.positions.size(), 3u);
    ExpectVertexNear(s.positions[0], {1, -3, -2});
    ExpectVertexNear(s.normals[0], {0, 1, 0});
    // The first angle byte tilts away from the up axis, with 255 standing for a full turn. 64 is
    // therefore slightly more than a right angle, and its cosine, about -0.006, becomes y. In the
    // next row, 128 is just over half a turn, so y is close to -1 and a small x remains.
    ExpectVertexNear(s.normals[1], {1, -0.006f, 0}, 0.01f);
    ExpectVertexNear(s.normals[2], {0.012f, -1, 0}, 0.01f);
}

TEST(MD3File, TexCoordCountFollowsTheBlockLengthNotTheVertexCount)
{
    MD3SurfaceSpec spec;
    spec.texCoords = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0.25f}};  // 40 bytes, 3 vertices
    MD3File file;
    std::string error;
    ASSERT_TRUE(ReadMD3Bytes(WriteMD3({spec}).bytes, file, error)) << error;
    // A coordinate takes 8 bytes, so 40 bytes yield five entries even though the surface has three
    // vertices.
    ASSERT_EQ(file.surfaces[0].texCoords.size(), 5u);
    EXPECT_EQ(file.surfaces[0].texCoords[4], sf::Vector2f(0.5f, 0.25f));
}

TEST(MD3File, ReadsSurfacesBackToBackAndAnEmptyModel)
{
    MD3SurfaceSpec second;
    second.name = "muzzle";
    MD3File file;
    std::string error;
    ASSERT_TRUE(ReadMD3Bytes(WriteMD3({MD3SurfaceSpec{}, second}).bytes, file, error)) << error;
    ASSERT_EQ(file.surfaces.size(), 2u);
    // Reaching this name depends on stepping over the whole first surface to where the second
    // starts.
    EXPECT_EQ(file.surfaces[1].name, "muzzle");

    // The same MD3File still holds two surfaces here, so a successful read has to replace old
    // contents, not add to them.
    ASSERT_TRUE(ReadMD3Bytes(WriteMD3({}, 0, 0).bytes, file, error)) << error;
    EXPECT_TRUE(file.surfaces.empty());
}

// Every offset and count the header claims is checked against the file; none may be trusted.
TEST(MD3File, RejectsHeadersThatClaimMoreThanTheFileHolds)
{
    using namespace md3_offsets;
    // Offsets count from the start of the file, or from the start of the first surface when
    // inSurface is set. The reason is a piece of text that the error must contain, which ties the
    // rejection to the intended check. A bad vertex offset is reported as texture coordinates,
    // because that block runs up to the vertices. The frame count times vertices case asks for
    // 2147483647 * 3 = 6442450941 vertices, a product that does not fit in 32 bits.
    struct Case {
        const char* what;
        bool inSurface;
        std::size_t offset;
        std::int32_t value;
        const char* reason;
    };
    const Case cases[] = {
        {"frame count", false, kFrameCount, 1000, "frames"},
        {"negative frame count", false, kFrameCount, -1, "frames"},
        {"frame offset", false, kFrameOffset, 1 << 30, "frames"},
        {"tag count", false, kTagCount, 0x7fffffff, "tags"},
        {"tag offset", false, kTagOffset, -8, "tags"},
        {"surface count", false, kSurfaceCount, 5000000, "surfaces"},
        {"negative surface count", false, kSurfaceCount, -3, "surface"},
        {"surface offset", false, kSurfaceOffset, 1 << 20, "surfaces"},
        {"triangle count", true, kSurfTriangleCount, 1 << 28, "triangles"},
        {"triangle offset", true, kSurfTriangles, -1000, "triangles"},
        {"shader offset", true, kSurfShaders, 1 << 24, "shaders"},
        {"texcoords after vertices", true, kSurfTexCoords, 1 << 16, "texture coordinates"},
        {"vertex count", true, kSurfVertexCount, 1 << 20, "vertices"},
        {"frame count times vertices", true, kSurfFrameCount, 0x7fffffff, "vertices"},
        {"negative vertex count", true, kSurfVertexCount, -1, "negative"},
        {"vertex offset", true, kSurfVertices, 1 << 24, "texture coordinates"},
    };
    for (const Case& c : cases) {
        MD3Bytes md3 = WriteMD3({MD3SurfaceSpec{}});
        ByteWriter damaged{md3.bytes};
        damaged.PatchI32((c.inSurface ? md3.surfaceStarts[0] : 0) + c.offset, c.value);
        MD3File file;
        std::string error;
        EXPECT_FALSE(ReadMD3Bytes(damaged.bytes, file, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(MD3File, RejectsTrianglesNamingMissingVerticesAndTruncatedFiles)
{
    // The surface has three vertices, so 3 is the first index past the end, and -1 catches a check
    // that tests the upper bound alone.
    for (std::int32_t index : {3, -1}) {
        MD3SurfaceSpec spec;
        spec.triangles = {{0, 1, index}};
        MD3File file;
        std::string error;
        EXPECT_FALSE(ReadMD3Bytes(WriteMD3({spec}).bytes, file, error));
        EXPECT_NE(error.find("triangle names vertex"), std::string::npos) << error;
    }
    const std::vector<std::uint8_t> whole = WriteMD3({MD3SurfaceSpec{}}).bytes;
    // The lengths are an empty file, one byte less than the 108-byte header, a cut after the
    // header, and a file lacking just its last byte.
    for (std::size_t length : {std::size_t{0}, std::size_t{107}, std::size_t{200}, whole.size() - 1}) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        MD3File file;
        std::string error;
        EXPECT_FALSE(ReadMD3Bytes(cut, file, error)) << length;
        EXPECT_FALSE(error.empty());
    }
}

MD3Surface ThreeFrameSurface()
{
    MD3SurfaceSpec spec;
    spec.frameCount = 3;
    spec.vertexCount = 1;
    spec.triangles = {};
    // With one vertex per surface, each row is a whole frame. In Y-up space the frames are (0, 0,
    // 0), (2, 4, -2) and (1, 0, 0).
    spec.vertices = {{0, 0, 0, 0, 0}, {128, 128, 256, 0, 0}, {64, 0, 0, 0, 0}};
    MD3File file;
    std::string error;
    // Both temporary files live until the end of this full expression, so the pointer stays valid
    // during the read, and equal arguments give equal sizes. A failed read does not stop the
    // helper, but at(0) then throws if there is no surface.
    EXPECT_TRUE(ReadMD3(WriteMD3({spec}, 3).bytes.data(), WriteMD3({spec}, 3).bytes.size(), file, error)) << error;
    return file.surfaces.at(0);
}

TEST(MD3Frame, FramesOutsideTheModelFallBackToFrameZero)
{
    struct Case {
        int frames, a, b;
        float t;
        MD3FramePair expected;
    };
    // One bad frame number discards the whole request: with three frames, the pair 2 and 3 becomes
    // 0 and 0 with no blend, not frame 2 alone. A model without frames also resolves to pair 0, 0.
    const Case cases[] = {
        {3, 2, 3, 0.25f, {0, 0, 0}},   {3, -1, 1, 0.5f, {0, 0, 0}}, {1, 0, 0, 0.5f, {0, 0, 0}},
        {3, 1, 2, 0.5f, {1, 2, 0.5f}}, {0, 0, 0, 0, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveMD3FramePair(c.frames, c.a, c.b, c.t), c.expected) << c.frames << " " << c.a << " " << c.b;
}

TEST(MD3Frame, BuildsOneFrameOrBlendsAPair)
{
    const MD3Surface surface = ThreeFrameSurface();
    std::vector<sf::Vector3f> positions, normals;
    BuildMD3SurfaceFrame(surface, ResolveMD3FramePair(3, 2, 3, 0.25f), positions, normals);
    ASSERT_EQ(positions.size(), 1u);
    ExpectVertexNear(positions[0], {0, 0, 0});
    BuildMD3SurfaceFrame(surface, ResolveMD3FramePair(3, 0, 1, 0.5f), positions, normals);
    // Halfway from (0, 0, 0) to (2, 4, -2). The output lists are reused between calls, so old
    // values must be overwritten.
    ExpectVertexNear(positions[0], {1, 2, -1});
    BuildMD3SurfaceFrame(surface, ResolveMD3FramePair(3, 0, 2, 1.0f), positions, normals);
    ExpectVertexNear(positions[0], {1, 0, 0});
    ExpectVertexNear(normals[0], {0, 1, 0});
}

TEST(MD3Frame, ASurfaceWithFewerFramesNeverReadsPastItsList)
{
    MD3Surface surface = ThreeFrameSurface();
    // The count and both lists shrink together to keep the surface consistent. The pair below
    // skips ResolveMD3FramePair, so BuildMD3SurfaceFrame itself has to notice that frames 2 and 1
    // do not exist here and use frame 0.
    surface.frameCount = 1;
    surface.positions.resize(1);
    surface.normals.resize(1);
    std::vector<sf::Vector3f> positions, normals;
    BuildMD3SurfaceFrame(surface, {2, 1, 0.5f}, positions, normals);
    ASSERT_EQ(positions.size(), 1u);
    ExpectVertexNear(positions[0], {0, 0, 0});
}

}  // namespace
