/*
 * Covers the base Model: defaults, measuring, the shadow volume and who deletes what. BuildMesh
 * turns the index list into triangles once. UpdateMesh, which needs that step first, sorts them by
 * the light into a front and a back cap, joins the two with side quads and replaces the contents
 * of model.mesh. The ownership tests watch texture destruction through a hook, so a texture
 * deleted twice, or by the wrong holder, shows up in the count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "media/models/model.h"
#include "media/texture/texture.h"

namespace {

using Corners = std::array<std::uint32_t, 3>;

// Keeps only the corner indices, so a whole list of parts can be compared at once without the
// edges and normals the parts also carry.
std::vector<Corners> PartCorners(const std::vector<MeshPart>& parts)
{
    std::vector<Corners> out;
    for (const MeshPart& part : parts)
        out.push_back({part.corners[0], part.corners[1], part.corners[2]});
    return out;
}

// Records the textures destroyed while it lives.
class DestroyedTextures {
public:
    DestroyedTextures()
    {
        // The list is shared between instances, so a new recorder wipes it first; two alive at
        // once would mix their records.
        Seen().clear();
        Texture::DestroyedHooks().Add(&Record);
    }
    ~DestroyedTextures() { Texture::DestroyedHooks().Remove(&Record); }
    // Asks for exactly one record, so a second destruction at the same address fails just as a
    // missing one does.
    bool Contains(const Texture* texture) const { return std::count(Seen().begin(), Seen().end(), texture) == 1; }
    std::size_t Count() const { return Seen().size(); }

private:
    // Static because the hook is a plain function with no object to write to.
    static std::vector<const sf::Texture*>& Seen()
    {
        static std::vector<const sf::Texture*> seen;
        return seen;
    }
    static void Record(const sf::Texture* texture) { Seen().push_back(texture); }
};

// Two triangles over the edge (0,0,0)-(1,0,0): one whose normal is +y, the light direction
// (0, 1, 0) of the tests, and one folded up with its normal along +z.
Model FoldedPair()
{
    Model model;
    model.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    // Both triangles use the edge between vertices 0 and 1, in opposite directions. A normal is (c
    // - a) x (b - a): for the first triangle (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
    model.indices = {0, 1, 2, 1, 0, 3};
    return model;
}

}  // namespace

TEST(ModelBase, NewModelHasTheDocumentedDefaults)
{
    Model model;
    EXPECT_EQ(model.scale, sf::Vector3f(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(model.secondScale, sf::Vector3f(1, 1, 1));
    EXPECT_FLOAT_EQ(model.outlineWidth, 0.5f);
    EXPECT_TRUE(model.transform && model.textured && model.ownsShared && model.lit);
    EXPECT_FALSE(model.outline || model.unlit || model.useSecondScale || model.useSecondRotation);
    EXPECT_EQ(model.kind, 0);
    EXPECT_EQ(model.mesh, nullptr);
    // The base Load reports success even for a made-up name.
    EXPECT_TRUE(model.Load("anything"));
}

TEST(ModelBase, FootprintCoversTheSixteenUnitSquareAndScales)
{
    struct Case {
        std::vector<sf::Vector3f> positions;
        float scale;
        ModelFootprint expected;
    };
    const std::vector<sf::Vector3f> spread = {{-20, 1, 5}, {30, 4, 10}, {0, -3, 7}};
    // Positions are scaled, the square from -8 to 8 is not: at scale 2, x runs from -40 to 60 and
    // z from -8 to 20. In the last case the points lie wholly beyond the square; the corner moves
    // to (-30, -40), but the size stays 16 and does not reach back to 8.
    const Case cases[] = {
        {spread, 1.0f, {-20, -8, 50, 18}},
        {spread, 2.0f, {-40, -8, 100, 28}},
        {{}, 1.0f, {-8, -8, 16, 16}},
        {{{1, 0, 1}, {2, 0, 2}}, 1.0f, {-8, -8, 16, 16}},
        {{{-30, 0, -40}, {-25, 0, -35}}, 1.0f, {-30, -40, 16, 16}},
    };
    for (const Case& c : cases) {
        Model model;
        model.positions = c.positions;
        const ModelFootprint f = model.GetFootprint(c.scale, 0, 0, 0.0f);
        EXPECT_FLOAT_EQ(f.x, c.expected.x);
        EXPECT_FLOAT_EQ(f.z, c.expected.z);
        EXPECT_FLOAT_EQ(f.width, c.expected.width);
        EXPECT_FLOAT_EQ(f.depth, c.expected.depth);
    }
}

TEST(ModelBase, HeightIsTheLargestYOrTheEmptyMark)
{
    Model model;
    // A model without vertices gives this mark instead of 0, which could be a real height.
    EXPECT_FLOAT_EQ(model.GetHeight(), -999999.0f);
    model.positions = {{0, -5, 0}, {0, 12.5f, 0}, {0, 3, 0}};
    EXPECT_FLOAT_EQ(model.GetHeight(), 12.5f);
}

TEST(ModelMeshBuild, SevenIndicesMakeTwoPartsOnce)
{
    Model model;
    // 7 / 3 gives two whole triangles and the odd index is dropped. There are no positions here,
    // so BuildMesh has to manage with the indices alone.
    model.indices = {0, 1, 2, 3, 4, 5, 6};
    model.BuildMesh();
    ASSERT_NE(model.mesh, nullptr);
    EXPECT_EQ(PartCorners(model.triangles), (std::vector<Corners>{{0, 1, 2}, {3, 4, 5}}));
    Mesh* first = model.mesh.get();
    // A repeated call must neither replace the volume nor append the triangles again.
    model.BuildMesh();
    EXPECT_EQ(model.mesh.get(), first);
    EXPECT_EQ(model.triangles.size(), 2u);
}

TEST(ModelMeshBuild, UpdateBeforeBuildDoesNothing)
{
    Model model = FoldedPair();
    // UpdateMesh does not build on demand: a caller that skips BuildMesh gets no volume and no
    // error.
    model.UpdateMesh({0, 10, 0}, {0, 1, 0}, 5.0f, true);
    EXPECT_EQ(model.mesh, nullptr);
    EXPECT_TRUE(model.triangles.empty());
}

TEST(ModelMeshBuild, FlatVolumeHasCapsOnTheModelAndAFlatQuadOnTheSilhouette)
{
    Model model = FoldedPair();
    model.BuildMesh();
    // The arguments are the light's position, its direction, the length of the push and whether
    // the light is directional. Length 0 puts the far side on the near one.
    model.UpdateMesh({0, 0, 0}, {0, 1, 0}, 0.0f, true);
    const Mesh& volume = *model.mesh;

    // Facing and normals of the model's own triangles.
    EXPECT_GT(model.triangles[0].facing, 0.0f);
    EXPECT_EQ(model.triangles[0].faceNormal, sf::Vector3f(0, 1, 0));
    // The normal stands across the light, so facing is 0. That counts as unlit and sends the
    // triangle to the back cap.
    EXPECT_FLOAT_EQ(model.triangles[1].facing, 0.0f);
    EXPECT_EQ(model.triangles[1].faceNormal, sf::Vector3f(0, 0, 1));

    // Front cap, back cap (unmoved with length 0), one side quad of two parts.
    ASSERT_EQ(PartCorners(volume.parts), (std::vector<Corners>{{0, 1, 2}, {3, 4, 5}, {6, 8, 9}, {6, 9, 7}}));
    // Parts index these positions, not the model's: 0 to 2 are the front cap, 3 to 5 the back cap,
    // 6 and 7 the shared edge, and 8 and 9 that edge after the push.
    const std::vector<sf::Vector3f> expected = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 0},
                                                {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(volume.positions, expected);
    // Normals and coordinates are zero but as many as the positions, so the lists stay parallel.
    EXPECT_EQ(volume.normals, std::vector<sf::Vector3f>(10));
    EXPECT_EQ(volume.texCoords, std::vector<sf::Vector2f>(10));
    // The lit triangle records one edge of its three: the other two have no second triangle on
    // them and give no side quad.
    ASSERT_EQ(volume.parts[0].edges.size(), 1u);
    EXPECT_EQ(volume.parts[0].edges[0].a, sf::Vector3f(0, 0, 0));
    EXPECT_EQ(volume.parts[0].edges[0].b, sf::Vector3f(1, 0, 0));
    EXPECT_FLOAT_EQ(volume.parts[0].facing, model.triangles[0].facing);

    // A second update replaces the geometry rather than adding to it.
    model.UpdateMesh({0, 0, 0}, {0, 1, 0}, 0.0f, true);
    EXPECT_EQ(model.mesh->positions.size(), 10u);
    EXPECT_EQ(model.mesh->parts.size(), 4u);
}

TEST(ModelMeshBuild, DirectionalLightPushesTheBackCapAndQuadAlongTheDirection)
{
    Model model = FoldedPair();
    model.BuildMesh();
    model.UpdateMesh({0, 0, 0}, {0, 1, 0}, 4.0f, true);
    const Mesh& volume = *model.mesh;
    // Still 3 + 3 + 4 positions: the length moves vertices and adds none.
    ASSERT_EQ(volume.positions.size(), 10u);
    EXPECT_EQ(volume.positions[5], sf::Vector3f(0, 5, 0));  // back cap's (0,1,0) + 4 * (0,1,0)
    EXPECT_EQ(volume.positions[8], sf::Vector3f(0, 4, 0));  // the quad's far side
    EXPECT_EQ(volume.positions[9], sf::Vector3f(1, 4, 0));
}

TEST(ModelMeshBuild, PointLightPushesAwayWithTheMirroredHeight)
{
    Model model;
    model.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    model.indices = {1, 0, 2};  // faces -y: back cap only
    model.BuildMesh();
    model.mesh->position = {0, 0, 0};
    // With the last argument false, the direction is worked out for each vertex from the light's
    // position. Corner order 1, 0, 2 puts the model's (1, 0, 0) first in the volume.
    model.UpdateMesh({3, 0, 0}, {0, 1, 0}, 2.0f, false);
    const Mesh& volume = *model.mesh;
    ASSERT_EQ(volume.positions.size(), 3u);
    // (1,0,0): d = unit(1 - 3, 0, 0) = (-1, 0, 0), moved by 2 along it.
    EXPECT_EQ(volume.positions[0], sf::Vector3f(-1, 0, 0));
    // (0,0,0): d = unit(-3, 0, 0).
    EXPECT_EQ(volume.positions[1], sf::Vector3f(-2, 0, 0));
    // The y of d is taken as (mesh y - point y - light y) and subtracted.
    model.UpdateMesh({0, 4, 0}, {0, 1, 0}, 2.0f, false);
    // 0 - 0 - 4 = -4 makes d (0, -1, 0); subtracting 2 * -1 lifts the vertex from the origin to y
    // 2.
    EXPECT_EQ(model.mesh->positions[1], sf::Vector3f(0, 2, 0));
}

TEST(ModelMeshBuild, SidewaysAndDegenerateTrianglesGoToTheBackCap)
{
    Model model;
    model.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 2, 2}};
    // One plain triangle, one with its three corners on vertex 3, and one naming index 9 where
    // only four positions exist.
    model.indices = {0, 1, 2, 3, 3, 3, 0, 1, 9};
    model.BuildMesh();
    model.UpdateMesh({0, 0, 0}, {1, 0, 0}, 0.0f, true);
    ASSERT_EQ(model.triangles.size(), 3u);
    EXPECT_FLOAT_EQ(model.triangles[0].facing, 0.0f);                 // normal along z, light along x
    // The cross product is zero here, and the normal has to stay zero rather than turn into NaN
    // through a division by its length.
    EXPECT_EQ(model.triangles[1].faceNormal, sf::Vector3f(0, 0, 0));  // all corners one point
    // The triangle naming a missing vertex joins neither cap.
    EXPECT_EQ(model.mesh->parts.size(), 2u);
    EXPECT_EQ(model.mesh->positions.size(), 6u);
}

TEST(ModelOwnership, OwnerDeletesItsTexturesAndMesh)
{
    DestroyedTextures destroyed;
    auto* model = new Model;
    model->texture = new Texture;
    auto* named = new Texture;
    model->namedTextures["skin"].reset(named);
    // Kept as an address because the model is gone when it is checked; it is compared, not
    // followed.
    const Texture* texture = model->texture;
    delete model;
    EXPECT_TRUE(destroyed.Contains(texture));
    EXPECT_TRUE(destroyed.Contains(named));
}

TEST(ModelOwnership, CopyOwnsNothingOfTheSourceAndKeepsItsOwnShadowVolume)
{
    DestroyedTextures destroyed;
    Model source = FoldedPair();
    source.texture = new Texture;
    source.namedTextures["skin"] = std::make_unique<Texture>();
    source.BuildMesh();
    {
        // The copy points at the source's texture without owning it, so the source has to outlive
        // it. Named textures are held by unique_ptr and stay with the source.
        Model copy(source);
        EXPECT_FALSE(copy.ownsShared);
        EXPECT_EQ(copy.texture, source.texture);
        EXPECT_TRUE(copy.namedTextures.empty());
        EXPECT_EQ(copy.positions, source.positions);
        // Building and filling the copy's volume must leave the source's, which was built but not
        // updated, without positions.
        copy.BuildMesh();
        copy.UpdateMesh({0, 0, 0}, {0, 1, 0}, 0.0f, true);
        EXPECT_NE(copy.mesh, source.mesh);
    }
    EXPECT_EQ(destroyed.Count(), 0u);
    EXPECT_TRUE(source.mesh->positions.empty());
}

TEST(ModelOwnership, ModelThatDoesNotOwnSharedDeletesNoTexture)
{
    DestroyedTextures destroyed;
    Texture shared;
    {
        Model placed;
        placed.ownsShared = false;
        placed.texture = &shared;
    }
    // Read while shared is still alive, since its own destruction at the end of the test reaches
    // the hook too.
    EXPECT_EQ(destroyed.Count(), 0u);
}

TEST(ModelOwnership, OnlyTheOriginalMeshDeletesAnOwnedTexture)
{
    DestroyedTextures destroyed;
    {
        ModelMesh original;
        original.texture = new Texture;
        original.ownsTexture = true;
        ModelMesh copy(original);
        EXPECT_FALSE(copy.ownsTexture);
        std::vector<ModelMesh> moved;
        // Copying leaves ownership with the original, while moving passes it on and clears the
        // flag behind it. Three meshes end with this block, and one of them deletes the texture.
        moved.push_back(std::move(original));
        EXPECT_TRUE(moved[0].ownsTexture);
        EXPECT_FALSE(original.ownsTexture);
    }
    EXPECT_EQ(destroyed.Count(), 1u);
}
