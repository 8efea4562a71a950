/*
 * Checks MD3 loading, frame building and measuring on small models that WriteMD3 builds in memory.
 * The fixture's Load installs the bytes as Models/M.md3, on disk or in a pack, and passes that
 * path to the model; the tests then read the mesh lists. Packed coordinates are 64 to the unit and
 * the file's (x, y, z) becomes (x, z, -y), which gives the expected numbers. A loaded model holds
 * frame 0, and BuildFrame and ApplyScale change what its meshes hold, so the order of calls
 * matters.
 */
#include <gtest/gtest.h>

#include "core/pack/data_pack.h"
#include "core/text/log.h"
#include "media/models/md3.h"
#include "support/files.h"
#include "support/game_data.h"
#include "support/model_file_writer.h"

namespace {

// The range constructor copies by length, so zero bytes inside the model survive; a C-string
// conversion would stop at the first one.
std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Leaves room for rounding, yet 1e-5 is far below one packed step of 1/64, so a vertex off by a
// single step still fails.
void ExpectVertexNear(const sf::Vector3f& actual, const sf::Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// One vertex moving through three frames: (0, 0, 0), (2, 4, -2), (1, 0, 0) in model space.
MD3SurfaceSpec MovingSurface(const std::string& name)
{
    MD3SurfaceSpec spec;
    spec.name = name;
    spec.frameCount = 3;
    spec.vertexCount = 1;
    spec.triangles = {{0, 0, 0}};
    spec.texCoords = {{0.5f, 0.5f}};
    // With one vertex, entry f is frame f. Packed (128, 128, 256) in frame 1 gives x 128/64 = 2, y
    // 256/64 = 4 and z -128/64 = -2.
    spec.vertices = {{0, 0, 0}, {128, 128, 256}, {64, 0, 0}};
    return spec;
}

// Only body is visible after loading; !flag and muzzle start hidden, which later tests use to see
// what hidden meshes hold.
MD3Bytes ThreeFrameModel()
{
    return WriteMD3({MovingSurface("body"), MovingSurface("!flag"), MovingSurface("muzzle")}, 3);
}

class MD3Model : public ::testing::Test {
protected:
    // Writes the file under "Models/" (on disk unless told otherwise) and loads it.
    bool Load(MD3& model, const std::vector<std::uint8_t>& bytes, DataSource source = DataSource::Disk)
    {
        data = std::make_unique<GameData>(source);
        data->Add("Models/M.md3", Text(bytes)).Install();
        return model.Load(DataFolder + "Models/M.md3");
    }

    // Declared before data and so destroyed after it.
    ScopedWorkDir dir;
    // A member rather than a local of Load, so a test can go on loading from the same data after
    // the call.
    std::unique_ptr<GameData> data;
};

TEST_F(MD3Model, LoadsFromDiskAndFromThePack)
{
    MD3SurfaceSpec body;
    // (64, 128, -192) unpacks to (1, 2, -3) in the file's axes and (1, -3, -2) in the model's;
    // three different sizes make a swapped axis show.
    body.vertices = {{64, 128, -192}, {}, {}};
    body.texCoords = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0.25f}};  // 40 bytes for 3 vertices
    MD3SurfaceSpec flag = body;
    flag.name = "!flag";
    MD3SurfaceSpec muzzle = body;
    muzzle.name = "muzzle";
    muzzle.texCoords = {{0.5f, 0.5f}};  // fewer than the vertices
    MD3SurfaceSpec muzzleLeft = body;
    muzzleLeft.name = "muzzleLeft";
    const MD3Bytes file = WriteMD3({body, flag, muzzle, muzzleLeft});

    for (DataSource source : {DataSource::Disk, DataSource::Pack}) {
        SCOPED_TRACE(DataSourceName(source));
        MD3 model;
        ASSERT_TRUE(Load(model, file.bytes, source));
        EXPECT_EQ(model.kind, 1);
        ASSERT_EQ(model.meshes.size(), 4u);
        // muzzleLeft is hidden like muzzle, so the name does not have to match exactly.
        const bool visible[] = {true, false, false, false};
        for (std::size_t i = 0; i < 4; ++i) {
            const ModelMesh& mesh = model.meshes[i];
            EXPECT_EQ(mesh.visible, visible[i]) << mesh.name;
            EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{2, 1, 0})) << mesh.name;
            // Hidden surfaces hold frame 0 as well, ready for when they show.
            ASSERT_EQ(mesh.positions.size(), 3u) << mesh.name;
            ExpectVertexNear(mesh.positions[0], {1, -3, -2});
            ExpectVertexNear(mesh.normals[0], {0, 1, 0});
        }
        EXPECT_EQ(model.meshes[0].name, "body");
        // Coordinates beyond the three vertices are kept, not cut off.
        EXPECT_EQ(model.meshes[0].texCoords.size(), 5u);
        EXPECT_EQ(model.meshes[0].texCoords[4], sf::Vector2f(0.5f, 0.25f));
        // A short coordinate block is padded, so no draw reads past it.
        ASSERT_EQ(model.meshes[2].texCoords.size(), 3u);
        EXPECT_EQ(model.meshes[2].texCoords[0], sf::Vector2f(0.5f, 0.5f));
        EXPECT_EQ(model.meshes[2].texCoords[2], sf::Vector2f(0, 0));
    }
}

TEST_F(MD3Model, AMissingFileFailsQuietlyADamagedOneWithALogLine)
{
    for (DataSource source : {DataSource::Disk, DataSource::Pack}) {
        SCOPED_TRACE(DataSourceName(source));
        MD3 missing;
        // A model with no surfaces still loads, so the failure that follows comes from the missing
        // name alone.
        ASSERT_TRUE(Load(missing, WriteMD3({}).bytes, source));
        EXPECT_FALSE(missing.Load(DataFolder + "Models/Other.md3"));
        EXPECT_EQ(LogText(), "");

        MD3Bytes damaged = WriteMD3({MD3SurfaceSpec{}});
        ByteWriter patch{damaged.bytes};
        // 1 << 28 triangles of three 4-byte indices would take 3,221,225,472 bytes, more than a
        // signed 32-bit size can hold, so the range check must not wrap round and accept the
        // count.
        patch.PatchI32(damaged.surfaceStarts[0] + md3_offsets::kSurfTriangleCount, 1 << 28);
        MD3 model;
        EXPECT_FALSE(Load(model, patch.bytes, source));
        EXPECT_TRUE(model.meshes.empty());
        EXPECT_EQ(LogText(), "Damaged MD3 model \"Data/Models/M.md3\": surface 0: triangles lie outside the file\n");
        // The next pass expects an empty log after its missing file, so this pass's line has to
        // go.
        ClearLog();
    }
}

TEST_F(MD3Model, BuildsTheFramePairItIsAskedForOnce)
{
    MD3 model;
    ASSERT_TRUE(Load(model, ThreeFrameModel().bytes));
    ModelMesh& body = model.meshes[0];
    struct Case {
        int a, b;
        float t;
        sf::Vector3f expected;
    };
    const Case cases[] = {
        {0, 1, 0.5f, {1, 2, -1}},  // blended
        {0, 2, 1.0f, {1, 0, 0}},   // t 1 is frame B
        {1, 0, 0.0f, {2, 4, -2}},  // t 0 is frame A
        {2, 3, 0.25f, {0, 0, 0}},  // 3 is not below 3: frame 0
        {-1, 1, 0.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        model.BuildFrame(c.a, c.b, c.t);
        ExpectVertexNear(body.positions[0], c.expected);
    }
    // The last case asked for (-1, 1, 0.5). The model records what it built, frame 0 with t 0, not
    // what was asked for.
    EXPECT_EQ(model.lastFrameA, 0);
    EXPECT_EQ(model.lastT, 0.0f);

    // The same pair again leaves the lists alone: what a caller wrote there stays.
    model.BuildFrame(0, 1, 0.5f);
    // No frame of this model gives (9, 9, 9), so finding it afterwards proves that the repeated
    // call skipped the build.
    body.positions[0] = {9, 9, 9};
    model.BuildFrame(0, 1, 0.5f);
    ExpectVertexNear(body.positions[0], {9, 9, 9});
    // Hidden meshes keep what they held.
    ExpectVertexNear(model.meshes[1].positions[0], {0, 0, 0});
}

// The second BuildFrame repeats the pair, but muzzle still holds frame 0 from the load. Comparing
// the pair alone would skip it and show an outdated pose.
TEST_F(MD3Model, AMeshHiddenWhileTheFramesMovedOnCatchesUpWhenItShows)
{
    MD3 model;
    ASSERT_TRUE(Load(model, ThreeFrameModel().bytes));
    model.BuildFrame(1, 1, 0);
    model.SetSurfaceVisible("muzzle", true);
    model.BuildFrame(1, 1, 0);
    ExpectVertexNear(model.meshes[2].positions[0], {2, 4, -2});
    ExpectVertexNear(model.meshes[1].positions[0], {0, 0, 0});
}

TEST_F(MD3Model, ApplyScaleTakesEffectAtOnce)
{
    MD3 model;
    ASSERT_TRUE(Load(model, ThreeFrameModel().bytes));
    model.BuildFrame(1, 1, 0);
    // No BuildFrame comes between this and the check: (2, 4, -2) has to double in place.
    model.ApplyScale(2);
    ExpectVertexNear(model.meshes[0].positions[0], {4, 8, -4});
    // Hidden meshes are scaled with the frame they hold.
    ExpectVertexNear(model.meshes[1].positions[0], {0, 0, 0});
    // Asking for the frame again must not scale it a second time, to (8, 16, -8).
    model.BuildFrame(1, 1, 0);
    ExpectVertexNear(model.meshes[0].positions[0], {4, 8, -4});
    // Halfway from (0, 0, 0) to (1, 0, 0) is (0.5, 0, 0), doubled to (1, 0, 0): frames built later
    // are scaled too.
    model.BuildFrame(0, 2, 0.5f);
    ExpectVertexNear(model.meshes[0].positions[0], {1, 0, 0});
    model.SetSurfaceVisible("!flag", true);
    model.BuildFrame(1, 1, 0);
    ExpectVertexNear(model.meshes[1].positions[0], {4, 8, -4});
}

TEST_F(MD3Model, SetSurfaceVisibleChangesTheFirstMeshOfThatNameOnly)
{
    MD3 model;
    ASSERT_TRUE(Load(model, WriteMD3({MovingSurface("arm"), MovingSurface("arm"), MovingSurface("leg")}, 3).bytes));
    model.SetSurfaceVisible("arm", false);
    // Part of a name matches nothing; like an unknown name, it changes no mesh.
    model.SetSurfaceVisible("ar", false);
    model.SetSurfaceVisible("nothing", false);
    EXPECT_FALSE(model.meshes[0].visible);
    EXPECT_TRUE(model.meshes[1].visible);
    EXPECT_TRUE(model.meshes[2].visible);
}

TEST_F(MD3Model, MeasuresEveryMeshShownOrHidden)
{
    MD3 empty;
    const ModelFootprint none = empty.GetFootprint(1, 0, 0, 0);
    EXPECT_EQ((std::array{none.x, none.z, none.width, none.depth}), (std::array{-8.0f, -8.0f, 16.0f, 16.0f}));
    EXPECT_EQ(empty.GetHeight(), -999999.0f);

    // Frame 1 reaches x -20 and 30, z 5 and 10, y 12; the hidden second surface holds the height.
    MD3SurfaceSpec wide;
    wide.frameCount = 2;
    // The first three entries are frame 0, at the origin. The other three are frame 1: (-20, 0,
    // 5), (30, 0, 10) and (0, 3, 0) in model space.
    wide.vertices = {{}, {}, {}, {-20 * 64, -5 * 64, 0}, {30 * 64, -10 * 64, 0}, {0, 0, 3 * 64}};
    MD3SurfaceSpec tall = MovingSurface("!tall");
    tall.frameCount = 2;
    tall.vertices = {{0, 0, 12 * 64}, {}};
    MD3 model;
    ASSERT_TRUE(Load(model, WriteMD3({wide, tall}, 2).bytes));
    // Measured while the meshes still hold frame 0, where the vertex of tall has y 12 * 64 / 64 =
    // 12.
    EXPECT_EQ(model.GetHeight(), 12.0f);
    const ModelFootprint one = model.GetFootprint(1, 1, 1, 0);
    // x runs from -20 to 30, a width of 50. z starts at the default square's -8, since 5 is not
    // below it, and ends at 10, a depth of 18.
    EXPECT_EQ((std::array{one.x, one.z, one.width, one.depth}), (std::array{-20.0f, -8.0f, 50.0f, 18.0f}));
    const ModelFootprint two = model.GetFootprint(2, 1, 1, 0);
    // The vertices are scaled but the square is not: x runs from -40 to 60 and z from -8 to 20.
    EXPECT_EQ((std::array{two.x, two.z, two.width, two.depth}), (std::array{-40.0f, -8.0f, 100.0f, 28.0f}));
}

// A surface without frames holds no vertices whatever its header claims; nothing is sized by
// the claim.
TEST_F(MD3Model, ASurfaceWithoutFramesLoadsEmpty)
{
    MD3SurfaceSpec hollow;
    hollow.frameCount = 0;
    // Positions sized by this count would take about 26 billion bytes at 12 bytes each.
    hollow.vertexCount = 0x7fffffff;
    hollow.vertices = {};
    MD3 model;
    ASSERT_TRUE(Load(model, WriteMD3({MovingSurface("body"), hollow}, 3).bytes));
    ASSERT_EQ(model.meshes.size(), 2u);
    EXPECT_TRUE(model.meshes[1].positions.empty());
    EXPECT_EQ(model.meshes[1].texCoords.size(), 3u);
    // Blending has to pass over a mesh that has no frames to read.
    model.BuildFrame(1, 2, 0.5f);
    EXPECT_TRUE(model.meshes[1].positions.empty());
}

}  // namespace
