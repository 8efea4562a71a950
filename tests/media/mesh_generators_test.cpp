/*
 * Pins down what the mesh generators produce: vertex numbering, triangle corners, winding, normals
 * and texture ranges. A test builds a shape with chosen sizes and compares its lists with worked
 * values, often by fixed vertex index, so the order in which a generator emits its faces is part
 * of what is tested. Two helpers serve many shapes: one compares winding with the stored normals,
 * the other measures the span of a run of texture coordinates.
 */
#include <algorithm>
#include <memory>

#include "media/mesh/generators.h"
#include "mesh_test_helpers.h"

namespace {

using MeshPtr = std::unique_ptr<Mesh>;

// Every triangle of a closed shape seen from outside winds counter-clockwise: its geometric normal
// points the way of the face's stored normal.
void ExpectWindingAlongNormals(const Mesh& mesh, float sign = 1.0f)
{
    // A sign of -1 turns the check round for shapes seen from inside, such as the cube sky.
    for (const MeshPart& part : mesh.parts) {
        const sf::Vector3f a = mesh.positions[part.corners[0]];
        const sf::Vector3f b = mesh.positions[part.corners[1]];
        const sf::Vector3f c = mesh.positions[part.corners[2]];
        const sf::Vector3f u = b - a, v = c - a;
        // With u = (1, 0, 0) and v = (0, 1, 0) this gives (0, 0, 1), the side from which a, b, c
        // run counter-clockwise.
        const sf::Vector3f cross(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
        const sf::Vector3f n = mesh.normals[part.corners[0]];
        // Strictly greater than zero, so a triangle without area fails too. Only the first
        // corner's normal is used, which suits flat faces.
        EXPECT_GT(sign * (cross.x * n.x + cross.y * n.y + cross.z * n.z), 0.0f)
            << "part " << part.corners[0] << "," << part.corners[1] << "," << part.corners[2];
    }
}

// Returns the lowest and highest u, or v when the flag is set, over the indices from up to but not
// including to. An empty range returns the start values 1e9 and -1e9.
std::pair<float, float> Range(const std::vector<sf::Vector2f>& uvs, std::size_t from, std::size_t to, bool v)
{
    float lo = 1e9f, hi = -1e9f;
    for (std::size_t i = from; i < to; ++i) {
        lo = std::min(lo, v ? uvs[i].y : uvs[i].x);
        hi = std::max(hi, v ? uvs[i].y : uvs[i].x);
    }
    return {lo, hi};
}

}  // namespace

TEST(MeshGenerators, BoxSidesOnly)
{
    MeshPtr box(GenerateBox(64, 64, 64, 1, false, false, 1, 1, 1));
    ASSERT_EQ(box->positions.size(), 16u);
    // Faces share no vertices, so four sides take 4 * 4 = 16 of them and 8 triangles. The second
    // face lists its corners backwards, (6, 5, 4), and still winds outward.
    EXPECT_EQ(PartCorners(*box),
              (std::vector<Corners>{
                  {0, 1, 2}, {0, 2, 3}, {6, 5, 4}, {7, 6, 4}, {8, 9, 10}, {8, 10, 11}, {12, 13, 14}, {12, 14, 15}}));
    // The box is centred on the origin: a size of 64 puts each coordinate at 32 or -32.
    for (const sf::Vector3f& p : box->positions)
        for (float c : {p.x, p.y, p.z})
            EXPECT_FLOAT_EQ(std::abs(c), 32.0f);
    EXPECT_EQ(Range(box->texCoords, 0, 16, false), std::make_pair(0.0f, 1.0f));
    EXPECT_EQ(Range(box->texCoords, 0, 16, true), std::make_pair(0.0f, 1.0f));
    ExpectWindingAlongNormals(*box);
}

TEST(MeshGenerators, BoxCaps)
{
    // A lone bottom cap follows the sides directly: vertices 16 to 19 and parts 8 and 9.
    MeshPtr bottomOnly(GenerateBox(64, 64, 64, 1, false, true, 1, 1, 1));
    EXPECT_EQ(bottomOnly->positions.size(), 20u);
    ASSERT_EQ(bottomOnly->parts.size(), 10u);
    EXPECT_EQ(PartCorners(*bottomOnly)[8], (Corners{16, 17, 18}));
    EXPECT_EQ(PartCorners(*bottomOnly)[9], (Corners{16, 18, 19}));

    MeshPtr both(GenerateBox(64, 64, 64, 1, true, true, 1, 1, 1));
    ASSERT_EQ(both->positions.size(), 24u);
    EXPECT_EQ(both->parts.size(), 12u);
    // With both caps the bottom comes first, at 16 to 19, and the top follows at 20 to 23. The
    // door mesh has them the other way round.
    for (int i = 16; i < 20; ++i)
        ExpectNear(both->normals[i], {0, -1, 0});
    for (int i = 20; i < 24; ++i)
        ExpectNear(both->normals[i], {0, 1, 0});
    ExpectWindingAlongNormals(*both);
}

TEST(MeshGenerators, BoxTextureScales)
{
    // The fourth argument multiplies the last two scales: u ends at 3 * 5 = 15 on the Z faces and
    // at 3 * 7 = 21 on the X faces.
    MeshPtr box(GenerateBox(10, 20, 30, 3, false, false, 2, 5, 7));
    EXPECT_EQ(Range(box->texCoords, 0, 16, true), std::make_pair(-5.0f, 3.0f));
    EXPECT_FLOAT_EQ(Range(box->texCoords, 0, 8, false).second, 15.0f);   // the Z faces
    EXPECT_FLOAT_EQ(Range(box->texCoords, 8, 16, false).second, 21.0f);  // the X faces
    // A negative first scale anchors v at 0: it runs from 0 to 2 here, where +2 gave -5 to 3.
    MeshPtr anchored(GenerateBox(10, 20, 30, 3, false, false, -2, 5, 7));
    EXPECT_EQ(Range(anchored->texCoords, 0, 16, true), std::make_pair(0.0f, 2.0f));
}

TEST(MeshGenerators, FlatQuadLayouts)
{
    struct Case {
        bool up, skyCell, half;
        std::vector<sf::Vector2f> uvs;
    };
    // A sky cell is one cell of a grid four wide and three high: u from 0.25 to 0.5, with v in the
    // first third for the down-facing quad and in the last third for the up-facing one. The half
    // form takes the full width and v from 0.5 to 1, and the plain form takes the whole texture.
    const std::vector<Case> cases = {
        {false, true, true, {{0, 1}, {1, 1}, {1, 0.5f}, {0, 0.5f}}},
        {false, true, false, {{0.25f, 0.333333f}, {0.5f, 0.333333f}, {0.5f, 0}, {0.25f, 0}}},
        {false, false, false, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        {true, true, true, {{0, 1}, {1, 1}, {1, 0.5f}, {0, 0.5f}}},
        {true, true, false, {{0.25f, 1}, {0.5f, 1}, {0.5f, 0.666666f}, {0.25f, 0.666666f}}},
        {true, false, false, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        MeshPtr quad(c.up ? GenerateFlatQuadUp(4, 6, 7, c.skyCell, c.half)
                          : GenerateFlatQuad(4, 6, 7, c.skyCell, c.half));
        ASSERT_EQ(quad->texCoords.size(), 4u);
        // Compared exactly, so the generator has to use the same rounded constants: a computed
        // 1.0f / 3 differs from 0.333333f and would fail.
        EXPECT_EQ(quad->texCoords, c.uvs) << "up " << c.up << " sky " << c.skyCell << " half " << c.half;
        ExpectNear(quad->normals[0], {0, c.up ? 1.0f : -1.0f, 0});
        // Width 4 and depth 6 give half sizes 2 and 3 at height 7. The down-facing quad starts at
        // the opposite x, which mirrors its corners and so turns its winding.
        ExpectNear(quad->positions[0], {c.up ? -2.0f : 2.0f, 7, 3});
        ExpectWindingAlongNormals(*quad);
    }
}

TEST(MeshGenerators, QuadsAppendToATarget)
{
    Mesh target = MakeQuad();
    // Comparing addresses shows that the target itself comes back and not a copy of it.
    EXPECT_EQ(&GenerateFlatQuad(2, 2, 0, false, false, target), &target);
    EXPECT_EQ(&GenerateSideQuad(1, 2, 2, false, false, target), &target);
    EXPECT_EQ(target.positions.size(), 12u);
    // The new corners are shifted by the vertices already there: the second quad starts at 4 and
    // the third at 8.
    EXPECT_EQ(PartCorners(target)[2], (Corners{4, 5, 6}));
    EXPECT_EQ(PartCorners(target)[5], (Corners{8, 10, 11}));
}

TEST(MeshGenerators, SideQuads)
{
    for (int side = 0; side < 4; ++side) {
        MeshPtr quad(GenerateSideQuad(side, 10, 20, true, false));
        ASSERT_EQ(quad->positions.size(), 4u);
        // Sides 0, 1, 2, 3 take the cells 0, 2, 3, 1 of the middle row, so side 2 spans u from
        // 0.75 to 1.
        const float u0 = 0.25f * (side == 0 ? 0 : side == 1 ? 2 : side == 2 ? 3 : 1);
        ExpectNear(quad->texCoords[0], {u0, 0.666666f});
        ExpectNear(quad->texCoords[2], {u0 + 0.25f, 0.333333f});
        ExpectWindingAlongNormals(*quad);
    }
    // The half form here uses v from 0 to 0.5, the other half from the one the flat quads use.
    MeshPtr half(GenerateSideQuad(2, 10, 20, true, true));
    EXPECT_EQ(half->texCoords, (std::vector<sf::Vector2f>{{0, 0.5f}, {1, 0.5f}, {1, 0}, {0, 0}}));
    // One value on either side of the valid range 0 to 3: the result is an empty mesh, not null.
    for (int side : {-1, 4}) {
        MeshPtr none(GenerateSideQuad(side, 10, 20, false, false));
        EXPECT_TRUE(none->positions.empty() && none->parts.empty());
    }
}

TEST(MeshGenerators, TileQuadsAcrossTheDiagonal)
{
    MeshPtr kind4(GenerateTileQuad(4));
    ASSERT_EQ(kind4->positions.size(), 4u);
    // The length is about 1.414. The vector is perpendicular to the plane x = z, on which (32, 32,
    // 32) lies.
    ExpectNear(kind4->normals[0], {1, 0, -1});  // not normalised
    ExpectNear(kind4->positions[1], {32, 32, 32});
    // Kinds without a diagonal quad still return a mesh, only an empty one.
    for (int kind : {3, 8})
        EXPECT_TRUE(GenerateTileQuad(kind)->positions.empty());
}

TEST(MeshGenerators, SpriteQuads)
{
    MeshPtr hanging(GenerateSpriteQuad(10, 20, false));
    MeshPtr centred(GenerateSpriteQuad(10, 20, true));
    for (const Mesh* quad : {hanging.get(), centred.get()}) {
        EXPECT_EQ(quad->drawIndices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
        ExpectNear(quad->normals[3], {0, 0, -1});
    }
    // Hanging puts the top edge at y = 0 and the bottom at -20; centred splits the height into 10
    // and -10. Both reach 5 to either side.
    ExpectNear(hanging->positions[0], {-5, 0, 0});
    ExpectNear(hanging->positions[2], {5, -20, 0});
    ExpectNear(centred->positions[0], {-5, 10, 0});
    ExpectNear(centred->positions[2], {5, -10, 0});

    centred->position = {1, 2, 3};
    centred->scale = {2, 2, 2};
    // Resizing rewrites the corners and also resets position and scale, so a caller that wants to
    // keep those has to set them again afterwards.
    ResizeSpriteQuad(*centred, 4, 8);
    ExpectNear(centred->positions[0], {-2, 0, 0});  // always the hanging form
    ExpectNear(centred->positions[2], {2, -8, 0});
    ExpectNear(centred->position, {0, 0, 0});
    ExpectNear(centred->scale, {1, 1, 1});
}

TEST(MeshGenerators, ResizeFlatQuadAndTooSmallMeshes)
{
    MeshPtr decal(GenerateFlatQuad(2, 2, 5, true, false));
    decal->rotation = {10, 20, 30};
    // The new size 8 by 4 gives half sizes 4 and 2. The height of 5, the sky cell coordinates and
    // the rotation are all lost.
    ResizeFlatQuad(*decal, 8, 4);
    ExpectNear(decal->positions[0], {4, 0, 2});
    ExpectNear(decal->positions[2], {-4, 0, -2});
    ExpectNear(decal->texCoords[0], {1, 0});
    ExpectNear(decal->rotation, {0, 0, 0});

    // One vertex is too few for the four corners a resize writes, so both calls must leave
    // everything as it was, the position included.
    Mesh small;
    small.AppendPosition(1, 1, 1);
    small.position = {5, 5, 5};
    ResizeFlatQuad(small, 8, 4);
    ResizeSpriteQuad(small, 8, 4);
    ExpectNear(small.positions[0], {1, 1, 1});
    ExpectNear(small.position, {5, 5, 5});
}

TEST(MeshGenerators, LightmapQuadGrid)
{
    MeshPtr grid(GenerateLightmapQuad(100, 200));
    // Three by three cells with four vertices of their own give 36, and two triangles per cell
    // give 18.
    ASSERT_EQ(grid->positions.size(), 36u);
    EXPECT_EQ(grid->parts.size(), 18u);
    // First cell: x -50 to -16.6667, z -100 to -33.3333, v 1 to 0.666667.
    ExpectNear(grid->positions[0], {-50, 0, -33.3333f});
    ExpectNear(grid->positions[2], {-16.6667f, 0, -100});
    // v falls as z grows, from 1 at z = -100. Index 35 - 3 = 32 below is the first corner of the
    // ninth and last cell.
    EXPECT_NEAR(grid->texCoords[0].y, 0.666667f, 1e-6f);
    EXPECT_FLOAT_EQ(grid->texCoords[2].y, 1.0f);
    // The far edge's v lies within 1e-7 of 0.
    EXPECT_NEAR(grid->texCoords[35 - 3].y, 0.0f, 1e-7f);
    for (const sf::Vector3f& n : grid->normals)
        ExpectNear(n, {0, 1, 0});
}

TEST(MeshGenerators, DoorMesh)
{
    MeshPtr door(GenerateDoorMesh(40, 60, true));
    ASSERT_EQ(door->positions.size(), 24u);
    EXPECT_EQ(door->parts.size(), 12u);
    // The pairs are compared exactly, so 0.333 and 0.666 are the generator's own constants and not
    // thirds.
    EXPECT_EQ(Range(door->texCoords, 4, 8, false), std::make_pair(0.75f, 1.0f));
    EXPECT_EQ(Range(door->texCoords, 4, 8, true), std::make_pair(0.333f, 0.666f));
    // The top cap precedes the bottom one here, unlike in GenerateBox.
    ExpectNear(door->normals[16], {0, 1, 0});
    ExpectNear(door->normals[20], {0, -1, 0});
    ExpectWindingAlongNormals(*door);

    MeshPtr plain(GenerateDoorMesh(40, 60, false));
    for (int i = 8; i < 12; ++i)
        ExpectNear(plain->texCoords[i], {0, 0});
    ExpectNear(plain->texCoords[4], {0, 1});
    ExpectWindingAlongNormals(*plain);
}

TEST(MeshGenerators, CylinderSky)
{
    MeshPtr tube(GenerateCylinderMesh(65, 100));
    // Twelve segments need 13 vertices per ring, because the seam is stored twice: once with u = 1
    // and once with u = 0. Two rings make 26.
    ASSERT_EQ(tube->positions.size(), 26u);
    EXPECT_EQ(tube->parts.size(), 24u);
    EXPECT_FALSE(tube->lit);
    // One step is about 30 degrees: 65 * cos 30 is 56.29 and 65 * sin 30 is 32.5. The expected
    // values lie slightly past that, and the drift over a full turn is why the seam needs the
    // wider tolerance.
    ExpectNear(tube->positions[1], {56.2861f, 0, 32.5095f}, 1e-3f);
    EXPECT_NEAR(tube->texCoords[1].x, 0.916667f, 1e-6f);
    ExpectNear(tube->positions[0], tube->positions[12], 1e-2f);  // the seam
    EXPECT_FLOAT_EQ(tube->texCoords[0].x, 1.0f);
    EXPECT_FLOAT_EQ(tube->texCoords[12].x, 0.0f);
    // Index 14 is 13 + 1, the vertex of the upper ring straight above vertex 1.
    ExpectNear(tube->positions[14], {56.2861f, 100, 32.5095f}, 1e-3f);
    EXPECT_FLOAT_EQ(tube->texCoords[14].y, 1.0f);
    EXPECT_EQ(PartCorners(*tube)[0], (Corners{0, 1, 13}));
    EXPECT_EQ(PartCorners(*tube)[1], (Corners{1, 14, 13}));
    // The normals are tangent to the ring: perpendicular to the radius.
    const sf::Vector3f p = tube->positions[1], n = tube->normals[1];
    EXPECT_NEAR(p.x * n.x + p.z * n.z, 0.0f, 1e-3f);
    EXPECT_NEAR(n.x * n.x + n.z * n.z, 1.0f, 1e-5f);
}

TEST(MeshGenerators, CubeSkyFromFaces)
{
    MeshPtr cube(GenerateCubeFromFaces(100));
    ASSERT_EQ(cube->positions.size(), 24u);
    ASSERT_EQ(cube->parts.size(), 12u);
    // The caps lie 0.02 inside the half size of 50, the upper one at 16 to 19 and the lower one at
    // 20 to 23.
    for (int i = 16; i < 20; ++i)
        EXPECT_NEAR(cube->positions[i].y, 49.98f, 1e-4f);
    for (int i = 20; i < 24; ++i)
        EXPECT_NEAR(cube->positions[i].y, -49.98f, 1e-4f);
    // The corners run backwards, (2, 1, 0), so that the faces are front-facing to a viewer inside
    // the cube.
    EXPECT_EQ(PartCorners(*cube)[0], (Corners{2, 1, 0}));
    EXPECT_EQ(PartCorners(*cube)[1], (Corners{3, 2, 0}));
    EXPECT_EQ(PartCorners(*cube)[2], (Corners{6, 5, 4}));
    // The down-facing cap's cell is turned by a half turn.
    ExpectNear(cube->texCoords[20], {0.5f, 0});
    ExpectNear(cube->texCoords[22], {0.25f, 0.333333f});
    ExpectNear(cube->normals[20], {0, -1, 0});  // normals stay outward
    ExpectWindingAlongNormals(*cube, -1.0f);    // while the triangles face inward
}

TEST(MeshGenerators, SlopeTriangles)
{
    MeshPtr down(GenerateSlopeMesh(true, 0));
    EXPECT_EQ(down->positions, (std::vector<sf::Vector3f>{{32, 64, -32}, {-32, 64, -32}, {-32, 64, 32}}));
    // From corner 2 to 1 is (0, 0, -64) and from 2 to 0 is (64, 0, -64). Their cross product has y
    // = -4096, so the triangle faces down like its normal.
    EXPECT_EQ(PartCorners(*down), (std::vector<Corners>{{2, 1, 0}}));
    ExpectNear(down->normals[0], {0, -1, 0});

    MeshPtr up(GenerateSlopeMesh(false, 90));
    EXPECT_EQ(PartCorners(*up), (std::vector<Corners>{{0, 1, 2}}));
    ExpectNear(up->normals[0], {0, 1, 0});
    // Turned by the engine's 90 degrees: about -32, not exactly.
    ExpectNear(up->positions[0], {-31.9985f, 64, -32.0015f}, 2e-3f);
    // Guards the engine's own degree conversion: a more exact one that lands on -32 fails here.
    EXPECT_NE(up->positions[0].x, -32.0f);
    ExpectNear(up->texCoords[2], {0, 1});
}
