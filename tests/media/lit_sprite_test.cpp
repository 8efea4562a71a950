#include <SFML/Graphics/Texture.hpp>
#include <memory>

#include "gl_test_context.h"
#include "mesh_test_helpers.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

namespace {

// A 2 x 2 texture: red, green on the top row; blue, white below.
sf::Image Checker()
{
    sf::Image image;
    image.create(2, 2);
    image.setPixel(0, 0, sf::Color(255, 0, 0));
    image.setPixel(1, 0, sf::Color(0, 255, 0));
    image.setPixel(0, 1, sf::Color(0, 0, 255));
    image.setPixel(1, 1, sf::Color(255, 255, 255));
    return image;
}

class LitSprite : public GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        ASSERT_TRUE(texture.loadFromImage(Checker()));
        glEnable(GL_NORMALIZE);
    }

    // One white directional light straight at the viewer; material defaults (diffuse 0.8), no ambient.
    static void LightFromTheViewer()
    {
        const GLfloat none[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, towardViewer[4] = {0, 0, 1, 0};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
        glLightfv(GL_LIGHT0, GL_AMBIENT, none);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_POSITION, towardViewer);
        EnableGLLight(0);
        glEnable(GL_LIGHTING);
    }

    sf::Texture texture;
};

}  // namespace

TEST_F(LitSprite, LitFrameMatchesTheExpectedImage)
{
    LightFromTheViewer();
    std::unique_ptr<Mesh> sprite(GenerateSpriteQuad(1, 1, true));
    sprite->texture = &texture;
    sprite->position = {-0.5f, 0, 0};  // stored with z negated; x moves the quad to the left half
    DrawEntitySprite(*sprite);

    // Expected: the left half of the window holds the texture lit at 0.8; row 0 is the bottom.
    // The quad's scale (1, -1, -1) turns its v = 1 bottom edge upward, so the image's top row
    // (red, green) lands at the top and the normal (0, 0, -1) faces the viewer.
    sf::Image expected;
    expected.create(kSize, kSize, sf::Color::Black);
    const sf::Color lit[2][2] = {{sf::Color(204, 0, 0), sf::Color(0, 204, 0)},
                                 {sf::Color(0, 0, 204), sf::Color(204, 204, 204)}};
    for (unsigned y = kSize / 4; y < kSize * 3 / 4; ++y)
        for (unsigned x = 0; x < kSize / 2; ++x) {
            const int row = y >= kSize / 2 ? 0 : 1;  // upper half of the quad: the image's top row
            const int column = x >= kSize / 4 ? 1 : 0;
            expected.setPixel(x, y, lit[row][column]);
        }
    EXPECT_LE(MaxChannelDifference(ReadBack(), expected), 2);

    GLfloat matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    EXPECT_FLOAT_EQ(matrix[12], 0.0f);  // the entity draw pops its matrix
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);
}

TEST_F(LitSprite, UnlitMeshDrawsFullBrightAndRestoresLighting)
{
    LightFromTheViewer();
    std::unique_ptr<Mesh> sprite(GenerateSpriteQuad(2, 2, true));
    sprite->texture = &texture;
    sprite->lit = false;
    DrawEntitySprite(*sprite);
    const sf::Image frame = ReadBack();
    EXPECT_EQ(frame.getPixel(kSize / 4, kSize * 3 / 4), sf::Color(255, 0, 0));
    EXPECT_EQ(frame.getPixel(kSize * 3 / 4, kSize / 4), sf::Color(255, 255, 255));
    EXPECT_EQ(glIsEnabled(GL_LIGHTING), GL_TRUE);
}

TEST_F(LitSprite, RotationOrderModes)
{
    struct Case {
        int mode;
        void (*expected)();
    };
    const Case cases[] = {
        {0,
         [] {
             glRotatef(45, 0, 0, 1);
             glRotatef(30, 1, 0, 0);
         }},
        {1,
         [] {
             glRotatef(30, 1, 0, 0);
             glRotatef(45, 0, 0, 1);
         }},
        {2,
         [] {
             glRotatef(30, 1, 0, 0);
             glRotatef(45, 0, 0, 1);
         }},
        {7, [] {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Mesh> sprite(GenerateSpriteQuad(1, 1, true));
        sprite->position = {1, 2, 3};
        sprite->rotation = {30, 0, 45};
        sprite->scale = {2, 3, 4};
        sprite->rotationOrder = c.mode;
        glLoadIdentity();
        glTranslatef(1, 2, -3);
        c.expected();
        glScalef(2, -3, -4);
        GLfloat expected[16], actual[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, expected);
        glLoadIdentity();
        DrawLitSprite(*sprite);
        glGetFloatv(GL_MODELVIEW_MATRIX, actual);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "mode " << c.mode << " " << i;
    }
}

TEST_F(LitSprite, DrawIndicesComeFromThePartsWhenEmpty)
{
    std::unique_ptr<Mesh> door(GenerateDoorMesh(1, 1, false));
    ASSERT_TRUE(door->drawIndices.empty());
    DrawLitSprite(*door);
    ASSERT_EQ(door->drawIndices.size(), 36u);
    EXPECT_EQ(door->drawIndices[3], 0u);
    EXPECT_EQ(door->drawIndices[8], 4u);  // the back face's first triangle (b+2, b+1, b)
}

// Fault mended: a mesh without normals or texture coordinates was drawn from reads past its lists.
TEST_F(LitSprite, MeshesWithoutNormalsOrTexCoordsDrawNothing)
{
    const MeshSpoiler cases[] = {
        {"no normals", [](Mesh& m) { m.normals.clear(); }},
        {"no texture coordinates", [](Mesh& m) { m.texCoords.clear(); }},
        {"index past the lists",
         [](Mesh& m) {
             m.drawIndices = {0, 1, 7};
         }},
        {"no triangles",
         [](Mesh& m) {
             m.drawIndices.clear();
             m.parts.clear();
         }},
        {"invisible", [](Mesh& m) { m.visible = false; }},
    };
    for (const MeshSpoiler& c : cases) {
        std::unique_ptr<Mesh> sprite(GenerateSpriteQuad(2, 2, true));
        sprite->texture = &texture;
        c.spoil(*sprite);
        glClear(GL_COLOR_BUFFER_BIT);
        glLoadIdentity();
        DrawLitSprite(*sprite);
        const sf::Image frame = ReadBack();
        EXPECT_EQ(frame.getPixel(kSize / 2, kSize / 2), sf::Color::Black) << c.what;
        GLfloat matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        EXPECT_FLOAT_EQ(matrix[5], 1.0f) << c.what << ": no transform applied";
    }
}

TEST_F(LitSprite, PerPixelPathAppliesTheShaderAndMaps)
{
    Shader shader;
    ASSERT_TRUE(LoadTestLightingShader(shader));
    sf::Texture emissive;
    ASSERT_TRUE(emissive.create(1, 1));
    environment().perPixelLighting = true;
    environment().lightingShader = &shader;
    std::unique_ptr<Mesh> sprite(GenerateSpriteQuad(2, 2, true));
    sprite->texture = &texture;
    sprite->emissiveMap = &emissive;
    DrawLitSprite(*sprite);
    EXPECT_FALSE(LightingApplied);  // without a level only the attenuations are set
    EXPECT_EQ(UniformValue(shader, "usesEmissiveMap"), 1.0f);

    environment().levelLoaded = true;
    DrawLitSprite(*sprite);
    EXPECT_TRUE(LightingApplied);
    EXPECT_EQ(UniformValue(shader, "usesEmissiveMap"), 1.0f);
    EXPECT_EQ(UniformValue(shader, "usesNormalMap"), 0.0f);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(static_cast<GLuint>(program), shader.getNativeHandle());

    sprite->lit = false;  // an unlit sprite goes back to fixed function
    DrawLitSprite(*sprite);
    EXPECT_FALSE(LightingApplied);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
}
