/*
 * Draws collision shapes into a small GL window, reads the pixels back and compares single points
 * with expected colours. A test fills the fixture's world and vectors first, then renders and
 * reads back, and only then samples, because sampling uses whatever the last read-back left in the
 * pixel buffer. Two tests look at GL state instead of, or besides, the picture, since a draw call
 * that leaves state changed affects whatever is drawn next.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "media/lights/lights.h"
#include "support/gl_window.h"
#include "world/collider_box.h"
#include "world/collision/collision_world.h"
#include "world/collision_display.h"

namespace {

// Read-backs of a 256 x 256 unit patch of the level at 2 units a pixel, looking straight down
// (columns x, rows z) or from the side (columns x, rows y - kSideFloor).
class CollisionDisplayTest : public testing::Test {
protected:
    static constexpr int kPixels = 128;
    static constexpr float kSideFloor = -64.0f;

    void SetUp() override
    {
        // The window comes first because the GL calls below need its context.
        window = std::make_unique<GlTestWindow>(kPixels, kPixels);
        SetLightingEnvironmentSource([] { return LightingEnvironment(); });
        ForgetLastBoundTexture();
        glViewport(0, 0, kPixels, kPixels);
        // With culling and the depth test both off, the near and far faces of a solid both blend
        // in: 255 becomes about 128 after one face and about 191 after two.
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnableClientState(GL_VERTEX_ARRAY);
    }
    void TearDown() override
    {
        SetLightingEnvironmentSource(nullptr);
        // Runs while the window still exists, so a GL error raised anywhere in the test body fails
        // that test.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Built afresh on each call from the fixture's members, so shapes added before the call are
    // drawn. The GL state test changes the flags on its own copy.
    CollisionDisplayScene Scene() { return {world, hurtCells, cellTriggers, useZones, false, false}; }

    void Shoot(bool fromAbove)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (fromAbove)
            glOrtho(0, 256, 0, 256, -1000, 1000);
        else
            glOrtho(0, 256, kSideFloor, kSideFloor + 256, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (fromAbove)
            glRotatef(-90, 1, 0, 0);  // z becomes up the screen, y towards the viewer
        DrawCollisionDisplay(Scene());
        // Four bytes a pixel. GL returns the bottom row first, so row 0 is z 0 from above or y -64
        // from the side, and no flip is needed when sampling.
        pixels.resize(kPixels * kPixels * 4);
        glReadPixels(0, 0, kPixels, kPixels, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }

    // The pixel showing world units (x, z) from above or (x, y) from the side.
    std::array<int, 3> At(float x, float v, bool fromAbove = true) const
    {
        // From above, (48, 48) gives column 24, row 24 and byte (24 * 128 + 24) * 4 = 12384. From
        // the side, y 12 gives row (12 + 64) / 2 = 38. Nothing checks bounds, so points must lie
        // inside the 256-unit patch.
        const int column = static_cast<int>(x / 2);
        const int row = static_cast<int>((fromAbove ? v : v - kSideFloor) / 2);
        const std::size_t i = (static_cast<std::size_t>(row) * kPixels + column) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<GlTestWindow> window;
    CollisionWorld world;
    std::vector<HurtCell> hurtCells;
    std::vector<MapTrigger> cellTriggers;
    std::vector<UseZone> useZones;
    std::vector<unsigned char> pixels;
};

// Without face culling a solid shows two faces of alpha 0.5 over black: three quarters of its colour.
constexpr std::array<int, 3> kBlack = {0, 0, 0};
constexpr std::array<int, 3> kMagenta = {192, 0, 192};
constexpr std::array<int, 3> kGreen = {0, 192, 0};
// The full colour is (0.6, 0.3, 0.1): 0.6 * 0.75 * 255 is about 115, and the other channels follow
// likewise.
constexpr std::array<int, 3> kBrown = {115, 57, 19};
constexpr std::array<int, 3> kRed = {192, 0, 0};
constexpr std::array<int, 3> kLightBlue = {0, 153, 192};

void ExpectColour(const std::array<int, 3>& actual, const std::array<int, 3>& expected)
{
    // The tolerance of 2 absorbs the rounding of two blends in 8-bit channels.
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], 2) << "channel " << c;
}

void FileCircle(CollisionWorld& world, sf::Vector3f at, float radius, float height,
                int32_t group = Collision::kGroupEnemies)
{
    // AddCircle takes only the size, so the position has to be set before the circle is filed in
    // the grid.
    Collision::CollisionCircle* circle = world.AddCircle(radius, height);
    circle->position = at;
    world.AddToGrid(circle, group);
}

TEST_F(CollisionDisplayTest, ShowsEachKindInItsColourAndHidesMapGeometryAndOtherOutlines)
{
    FileCircle(world, {48, 0, 48}, 16, 64);
    world.AddBox(144, 0, 48, 32, 32, 32, Collision::kGroupSpecialGeometry, 0, 0);
    world.AddBox(208, 0, 48, 32, 32, 32, Collision::kGroupEnemyBarrier, 0, 0);
    world.AddBox(48, 0, 144, 32, 32, 32, Collision::kGroupMapGeometry, 0, 0);
    world.AddRectangle(144, 0, 144, 32, 32, 32, Collision::kGroupDecorations);
    // The pentagon is in the same group as the magenta circle, so its staying black comes from its
    // outline and not its group. Its vertices are complete before Rebuild, and it is filed last.
    Collision::CollisionPolygon* pentagon = world.AddPolygon(32);
    for (const auto& [x, z] : {std::pair{200, 128}, {216, 128}, {224, 144}, {208, 160}, {192, 144}})
        pentagon->AddVertex({static_cast<float>(x), static_cast<float>(z)});
    pentagon->Rebuild();
    world.AddToGrid(pentagon, Collision::kGroupEnemies);
    // Same size and group as the visible rectangle at (144, 144); only the enabled flag differs.
    world.AddRectangle(144, 0, 208, 32, 32, 32, Collision::kGroupDecorations)->enabled = false;
    hurtCells.push_back({3, 3, 16});
    cellTriggers.emplace_back(0, 0, 3, 0);
    // The zone's z is stored negated: -96 here is sampled at 96.
    useZones.push_back({{96, 0, -96}, 8, 32});

    Shoot(true);
    struct Case {
        const char* what;
        float x, z;
        std::array<int, 3> colour;
    };
    // The second probe is 20 units from the centre of a circle of radius 16. The hurt cell and
    // trigger probes are the centres of 64-unit cells: column 3, row 3 and column 0, row 3.
    const Case cases[] = {
        {"circle, its cap", 48, 48, kMagenta},
        {"just outside the circle", 68, 48, kBlack},
        {"group 3 box", 144, 48, kBrown},
        {"group 4 box", 208, 48, kGreen},
        {"group 0 box", 48, 144, kBlack},
        {"group 2 rectangle", 144, 144, kMagenta},
        {"five-point polygon", 208, 144, kBlack},
        {"disabled rectangle", 144, 208, kBlack},
        {"hurt cell", 224, 224, kRed},
        {"cell trigger", 32, 224, kLightBlue},
        {"use zone", 96, 96, kLightBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectColour(At(c.x, c.z), c.colour);
    }
}

TEST_F(CollisionDisplayTest, CircleStandsOnItsPositionAsTallAsItsShape)
{
    // Radius 16 and height 64 at y 10: the cylinder is scaled (16, -64, 16) in the mesh's form,
    // so it reaches up from y 10 to 74 whatever its group.
    FileCircle(world, {48, 10, 48}, 16, 64, Collision::kGroupSpecialGeometry);
    // Heights 12 and 72 fall just inside 10 to 74, while 6 and 78 fall just outside. Sideways, x
    // 36 is 12 from the axis and x 28 is 20, against a radius of 16.
    Shoot(false);
    ExpectColour(At(48, 12, false), kMagenta);
    ExpectColour(At(48, 72, false), kMagenta);
    ExpectColour(At(36, 40, false), kMagenta);
    ExpectColour(At(48, 6, false), kBlack);
    ExpectColour(At(48, 78, false), kBlack);
    ExpectColour(At(28, 40, false), kBlack);
}

GLboolean Enabled(GLenum capability)
{
    // glIsEnabled also answers for client arrays such as GL_NORMAL_ARRAY, so one helper serves
    // both kinds of state.
    return glIsEnabled(capability);
}

TEST_F(CollisionDisplayTest, LeavesTexturingLightingAndDepthWritesOnWhateverTheyWere)
{
    world.AddRectangle(144, 0, 144, 32, 32, 32, Collision::kGroupDecorations);
    FileCircle(world, {48, 0, 48}, 16, 64);
    // Both starting states must end in the same result, which shows the draw sets the state itself
    // rather than restoring what it found.
    for (const bool before : {false, true}) {
        for (const bool vertexLit : {false, true}) {
            SCOPED_TRACE(testing::Message() << "on before: " << before << ", vertex-lit: " << vertexLit);
            auto set = [&](GLenum capability) { before ? glEnable(capability) : glDisable(capability); };
            set(GL_TEXTURE_2D);
            set(GL_LIGHTING);
            glDepthMask(before ? GL_TRUE : GL_FALSE);
            // Cleared each round, so an array left on by a vertex-lit round cannot decide the next
            // one.
            glDisableClientState(GL_COLOR_ARRAY);
            CollisionDisplayScene scene = Scene();
            scene.vertexLit = vertexLit;
            scene.spriteLines = true;
            DrawCollisionDisplay(scene);

            EXPECT_TRUE(Enabled(GL_TEXTURE_2D));
            EXPECT_TRUE(Enabled(GL_LIGHTING));
            GLboolean depthWrites = GL_FALSE;
            glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
            EXPECT_TRUE(depthWrites);
            EXPECT_TRUE(Enabled(GL_NORMAL_ARRAY));
            EXPECT_TRUE(Enabled(GL_TEXTURE_COORD_ARRAY));
            EXPECT_EQ(Enabled(GL_COLOR_ARRAY), vertexLit ? GL_TRUE : GL_FALSE);
            // GL writes two values for this query, front and back, so the array needs room for
            // both.
            GLint polygonMode[2] = {0, 0};
            glGetIntegerv(GL_POLYGON_MODE, polygonMode);
            EXPECT_EQ(polygonMode[0], GL_FILL);
            GLfloat colour[4] = {0, 0, 0, 0};
            glGetFloatv(GL_CURRENT_COLOR, colour);
            // Opaque white sums to 4.
            EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f);
        }
    }
}

TEST_F(CollisionDisplayTest, ColliderBoxFillsItsOutlineAndLeavesLightingAndTexturingOff)
{
    // Both start on, so finding them off afterwards proves that the box drawing switched them off.
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 256, 0, 256, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(-90, 1, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Opaque red, so overlapping faces still read as 255 instead of three quarters.
    glColor4f(1, 0, 0, 1);
    // A turned square (a diamond) seen from above: its middle is filled, its bounding corners not.
    DrawColliderBox({sf::Vector3f{128, 0, 64}, {192, 0, 128}, {128, 0, 192}, {64, 0, 128}}, 40);
    EXPECT_FALSE(Enabled(GL_LIGHTING));
    EXPECT_FALSE(Enabled(GL_TEXTURE_2D));
    pixels.resize(kPixels * kPixels * 4);
    glReadPixels(0, 0, kPixels, kPixels, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The diamond holds points with |x - 128| + |z - 128| up to 64. The middle gives 0; (70, 70)
    // and (186, 186) give 116, though they lie inside the bounding square from 64 to 192.
    ExpectColour(At(128, 128), {255, 0, 0});
    ExpectColour(At(70, 70), kBlack);
    ExpectColour(At(186, 186), kBlack);
}

}  // namespace
