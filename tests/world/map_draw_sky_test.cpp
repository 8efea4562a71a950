#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "map_draw_fixture.h"
#include "media/mesh/generators.h"

namespace {

// The sky meshes as the level build makes them, in a white picture. The frame clears to red and
// fogs to green at 2 units, so the centre pixel tells a fogged sky (green) from an unfogged one
// (white) and from none (red).
TEST_F(MapDrawTest, SkyCylinderAndCubeAreUnfoggedTheFlatPlaneHangsHighAndFogged)
{
    struct Case {
        std::string name;
        int kind;
        float pitch;
        float above;  // of the camera
        sf::Color centre;
    };
    const std::vector<Case> cases = {
        {"flat plane", 1, 80.0f, kFar * 0.65f, sf::Color::Green},
        {"cylinder", 2, 0.0f, 50.0f, sf::Color::White},
        {"cube", 3, 0.0f, 0.0f, sf::Color::White},
    };
    for (const Case& c : cases) {
        info.skyKind = c.kind;
        if (c.kind == 1)
            map->skyMesh = GenerateLightmapQuad(kFar * 3.0f, kFar * 3.0f);
        else if (c.kind == 2)
            map->skyMesh = GenerateCylinderMesh(65.0f, 100.0f);
        else
            map->skyMesh = GenerateCubeFromFaces(100.0f);
        map->skyMesh->lit = false;
        map->skyMesh->texture = &white;
        LookAlongZ(c.pitch);

        gRenderer->BeginFrame();
        gRenderer->PumpEvents();
        const GLfloat green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        glFogfv(GL_FOG_COLOR, green);
        map->Draw();
        GLubyte centre[4] = {};
        glReadPixels(kPixels / 2, kPixels / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);

        EXPECT_EQ(sf::Color(centre[0], centre[1], centre[2]), c.centre) << c.name;
        EXPECT_EQ(map->skyMesh->position, sf::Vector3f(kEyeX, kEyeY + c.above, -kEyeZ)) << c.name;
        // The fog is back as the frame had it.
        EXPECT_TRUE(glIsEnabled(GL_FOG)) << c.name;
        GLfloat start = 0.0f, end = 0.0f;
        glGetFloatv(GL_FOG_START, &start);
        glGetFloatv(GL_FOG_END, &end);
        EXPECT_EQ(start, 1.0f) << c.name;
        EXPECT_EQ(end, 2.0f) << c.name;
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << c.name;
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_TRUE(depthWrites) << c.name;
    }
}

TEST_F(MapDrawTest, NoSkyWithoutItsPicture)
{
    info.skyKind = 2;
    map->skyMesh = GenerateCylinderMesh(65.0f, 100.0f);
    DrawFrame();
    EXPECT_TRUE(Drawn(LevelDrawStep::Sky).empty());
    map->skyMesh.reset();
    DrawFrame();
    EXPECT_TRUE(Drawn(LevelDrawStep::Sky).empty());
}

}  // namespace
