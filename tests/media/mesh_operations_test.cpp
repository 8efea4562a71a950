/*
 * Checks the operations that build and change a Mesh's lists: appending meshes and models,
 * subdividing and translating. Positions, normals and texture coordinates run in parallel, and
 * parts name corners by index into them. So the tests mainly check that the lists stay equally
 * long and that appended corners are shifted by the number of vertices already present.
 */
#include "media/models/assimp_model.h"
#include "media/models/md3.h"
#include "mesh_test_helpers.h"

TEST(Mesh, NewMeshHasTheDefaults)
{
    const Mesh mesh;
    ExpectNear(mesh.position, {0, 0, 0});
    ExpectNear(mesh.rotation, {0, 0, 0});
    // Scale has to start at one: zero would collapse the mesh to a point.
    ExpectNear(mesh.scale, {1, 1, 1});
    EXPECT_EQ(mesh.definitionIndex, -1);
    EXPECT_FLOAT_EQ(mesh.animationSpeed, 4.0f);
    EXPECT_FLOAT_EQ(mesh.animationTime, 0.0f);
    EXPECT_TRUE(mesh.visible);
    EXPECT_TRUE(mesh.lit);
    EXPECT_FALSE(mesh.normalFlip);
    EXPECT_FALSE(mesh.passFlag);
    EXPECT_EQ(mesh.rotationOrder, 0);
    EXPECT_EQ(mesh.texture, nullptr);
    EXPECT_TRUE(mesh.parts.empty() && mesh.positions.empty() && mesh.drawIndices.empty());
    EXPECT_EQ(mesh.vertexBuffer.Name(), 0u);
}

TEST(Mesh, AppendMeshOffsetsCornersAndMovesPositions)
{
    Mesh a = MakeQuad();
    // Only the target has colours and draw indices, so a change in their counts could come only
    // from the append itself.
    a.colours.assign(4, {1, 0, 0});
    a.drawIndices = {0, 1, 2};
    const Mesh b = MakeQuad();
    a.AppendMesh(100, 200, 300, b);

    ASSERT_EQ(a.positions.size(), 8u);
    for (int i = 0; i < 4; ++i)
        ExpectNear(a.positions[4 + i], b.positions[i] + sf::Vector3f(100, 200, 300));
    // The target already held 4 vertices, so the second quad's (0, 2, 3) becomes (4, 6, 7).
    EXPECT_EQ(PartCorners(a), (std::vector<Corners>{{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}}));
    EXPECT_EQ(a.normals.size(), 8u);
    EXPECT_EQ(a.texCoords.size(), 8u);
    // Colours and draw indices belong to the level builder: untouched.
    EXPECT_EQ(a.colours.size(), 4u);
    EXPECT_EQ(a.drawIndices.size(), 3u);
}

// A level chunk grows by thousands of small appends: its lists must grow geometrically, not to the
// exact size each time (that copied the whole chunk on every append).
TEST(Mesh, ManySmallAppendsMoveTheListsOnlyAFewTimes)
{
    const Mesh quad = MakeQuad();
    Mesh chunk;
    int moves = 0;
    const void* parts = nullptr;
    const void* positions = nullptr;
    for (int i = 0; i < 10000; ++i) {
        chunk.AppendMesh(0, 0, 0, quad);
        // A changed data pointer means that the list was reallocated. A round adds at most 2, and
        // the first one counts because both pointers start as null.
        moves += (chunk.parts.data() != parts) + (chunk.positions.data() != positions);
        parts = chunk.parts.data();
        positions = chunk.positions.data();
    }
    EXPECT_EQ(chunk.parts.size(), 20000u);
    // Doubling reaches 40000 positions and 20000 parts in about 30 moves together, and growth by
    // half in about 50. Growing to the exact size could take up to 20000.
    EXPECT_LT(moves, 80);
}

TEST(Mesh, SubdivideOnePassMatchesTheWorkedExample)
{
    Mesh quad = MakeQuad();
    quad.Subdivide(1);

    const std::vector<sf::Vector3f> added = {{0, 1, 0}, {0, 1, -2}, {-1, 1, 0}, {0, 1, 2}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<sf::Vector2f> addedUv = {{0.5f, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0}, {1, 0.5f}, {0.5f, 0.5f}};
    // Each triangle adds its own three edge midpoints: 4 + 2 * 3 = 10. The shared diagonal is
    // split twice, so vertices 4 and 9 are both (0, 1, 0).
    ASSERT_EQ(quad.positions.size(), 10u);
    ASSERT_EQ(quad.texCoords.size(), 10u);
    ASSERT_EQ(quad.normals.size(), 10u);
    for (std::size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(quad.positions[4 + i], added[i]) << "vertex " << 4 + i;  // exact: equal components stay
        ExpectNear(quad.texCoords[4 + i], addedUv[i]);
    }
    // The last part is split first: (0, 2, 3) gets the midpoints 4, 5, 6 and its four children
    // lead the list, then (0, 1, 2) follows with 7, 8, 9.
    EXPECT_EQ(
        PartCorners(quad),
        (std::vector<Corners>{{0, 4, 6}, {4, 2, 5}, {5, 3, 6}, {4, 5, 6}, {0, 7, 9}, {7, 1, 8}, {8, 2, 9}, {7, 8, 9}}));
}

TEST(Mesh, SubdivideGrowthAndLevelsBelowOne)
{
    struct Case {
        int levels;
        std::size_t vertices;
        std::size_t parts;
    };
    // A level turns each part into four and adds three vertices per part: 4 + 6 = 10, + 24 = 34, +
    // 96 = 130. Zero and negative levels change nothing.
    for (const Case& c : {Case{-3, 4, 2}, Case{0, 4, 2}, Case{1, 10, 8}, Case{2, 34, 32}, Case{3, 130, 128}}) {
        Mesh quad = MakeQuad();
        quad.Subdivide(c.levels);
        EXPECT_EQ(quad.positions.size(), c.vertices) << "levels " << c.levels;
        EXPECT_EQ(quad.parts.size(), c.parts) << "levels " << c.levels;
        EXPECT_EQ(quad.normals.size(), c.vertices);
        EXPECT_EQ(quad.texCoords.size(), c.vertices);
    }
}

TEST(Mesh, SubdivideNewVerticesTakeTheFirstCornerNormal)
{
    Mesh tri = MakeTriangle();
    tri.Subdivide(1);
    // Vertex 3 halves the edge from corner 0 to 1 and takes corner 0's normal unchanged, not an
    // average. Vertices 4 and 5 do the same with corners 1 and 2.
    ExpectNear(tri.normals[3], {1, 0, 0});
    ExpectNear(tri.normals[4], {0, 1, 0});
    ExpectNear(tri.normals[5], {0, 0, 1});
}

TEST(Mesh, SubdivideLeavesInvalidPartsAndMissingListsAlone)
{
    Mesh mesh = MakeTriangle();
    mesh.normals.clear();
    mesh.texCoords.clear();
    mesh.AppendPart(0, 1, 9);  // a corner outside the vertex list
    mesh.Subdivide(1);
    // Only the valid triangle is split: 3 + 3 vertices, and four children plus the untouched
    // invalid part make 5.
    EXPECT_EQ(mesh.positions.size(), 6u);
    EXPECT_EQ(mesh.parts.size(), 5u);
    EXPECT_TRUE(mesh.normals.empty());
    EXPECT_TRUE(mesh.texCoords.empty());
}

TEST(Mesh, TranslateMovesEveryPosition)
{
    Mesh quad = MakeQuad();
    quad.Translate(1, -2, 3);
    ExpectNear(quad.positions[0], {0, -1, 5});
    ExpectNear(quad.positions[3], {0, -1, 1});
    Mesh empty;
    empty.Translate(1, 1, 1);
    EXPECT_TRUE(empty.positions.empty());
}

TEST(Mesh, AppendTransformedTurnsByTheTwoHalfTurns)
{
    MD3 model;
    ModelMesh first;
    first.positions = {{1, 2, 3}, {0, 0, 0}, {4, 5, 6}};
    first.normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    first.texCoords = {{0.25f, 0.5f}, {0, 0}, {1, 1}};
    first.indices = {0, 1, 2};
    model.meshes = {first, first};

    Mesh mesh = MakeQuad();
    // Even with zero rotation the model is turned: (1, 2, 3) goes through a half turn about X to
    // (1, -2, -3), then through one about Y to (-1, -2, 3).
    mesh.AppendTransformed({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, model);
    ASSERT_EQ(mesh.positions.size(), 10u);
    ExpectNear(mesh.positions[4], {-1, -2, 3}, 1e-3f);
    ExpectNear(mesh.normals[4], {0, -1, 0}, 1e-3f);
    ExpectNear(mesh.texCoords[4], {0.25f, 0.5f});
    // The quad's 4 vertices and the first model mesh's 3 come before the second mesh, so its
    // corners start at 7.
    EXPECT_EQ(PartCorners(mesh).back(), (Corners{7, 8, 9}));
    EXPECT_EQ(PartCorners(mesh)[2], (Corners{4, 5, 6}));

    // Rotation about Y by 90 degrees, then scale along the world axes, then the position.
    Mesh placed;
    // Scaling follows the turn, so the x scale of 2 multiplies what was the model's z. The first
    // vertex lands near (16, 14, 34).
    placed.AppendTransformed({10, 20, 30}, {0, 90, 0}, {2, 3, 4}, model);
    // (1, 2, 3): half turn about X gives (1, -2, -3); Y by 90 + 180 degrees gives (3, -2, 1) roughly.
    ExpectNear(placed.positions[0], {3 * 2 + 10, -2 * 3 + 20, 1 * 4 + 30}, 2e-2f);

    // An imported model's meshes are appended the same way.
    AssimpModel imported;
    imported.meshes = model.meshes;
    Mesh fromImported;
    fromImported.AppendTransformed({10, 20, 30}, {0, 90, 0}, {2, 3, 4}, imported);
    ASSERT_EQ(fromImported.positions.size(), 6u);
    // Compared exactly: both kinds of model must go through the same arithmetic.
    EXPECT_EQ(fromImported.positions,
              std::vector<sf::Vector3f>(placed.positions.begin(), placed.positions.begin() + 6));
    EXPECT_EQ(PartCorners(fromImported).back(), (Corners{3, 4, 5}));
}

// Surfaces whose lists disagree in length (an MD3 coordinate block longer or shorter than its
// vertices, a surface without frames) must not put the level mesh's lists out of step.
TEST(Mesh, AppendTransformedKeepsOneNormalAndCoordinatePerVertex)
{
    ModelMesh longCoords;
    longCoords.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    longCoords.normals = {{0, 1, 0}};
    longCoords.texCoords = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0.5f}};
    longCoords.indices = {0, 1, 2};
    ModelMesh noFrames;
    noFrames.indices = {0, 1, 2};
    noFrames.texCoords = {{0, 0}, {1, 0}, {0, 1}};
    ModelMesh last = longCoords;
    last.texCoords = {{0.75f, 0.25f}};
    MD3 model;
    // Three mismatches in one model: one normal and five coordinates for three vertices, indices
    // without any vertices, and a single coordinate for three vertices.
    model.meshes = {longCoords, noFrames, last};

    Mesh mesh;
    mesh.AppendTransformed({0, 0, 0}, {0, 0, 0}, {1, 1, 1}, model);
    ASSERT_EQ(mesh.positions.size(), 6u);
    EXPECT_EQ(mesh.normals.size(), 6u);
    ASSERT_EQ(mesh.texCoords.size(), 6u);
    // Surplus coordinates are cut, so index 3 is the last surface's own first one and not the (1,
    // 1) left over from the first surface. Missing ones are filled with (0, 0).
    EXPECT_EQ(mesh.texCoords[3], sf::Vector2f(0.75f, 0.25f));
    EXPECT_EQ(mesh.texCoords[5], sf::Vector2f(0, 0));
    // The surface without vertices adds no part, since its corners would point at the vertices of
    // the next surface.
    EXPECT_EQ(PartCorners(mesh), (std::vector<Corners>{{0, 1, 2}, {3, 4, 5}}));
}
