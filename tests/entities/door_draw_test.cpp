// The drawn leaf: upright with its texture's top row at the top, on its hinge, and turned the way
// its collision box turns.
#include <GL/glew.h>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "door_fixture.h"
#include "entities/door/door.h"
#include "media/lights/light.h"
#include "media/lights/gl_light_state.h"
#include "media/lights/lighting_environment.h"
#include "media/texture/texture.h"
#include "support/gl_window.h"

namespace {

// A 128 x 128 unit patch at 1 unit a pixel, from x 160 and either height 0 (looking along -z) or
// row-direction z 288 (looking down).
class DoorDrawTest : public ::testing::Test {
protected:
    static constexpr int kPixels = 128;
    static constexpr float kLeft = 160.0f, kNear = 288.0f;

    void SetUp() override
    {
        window = std::make_unique<GlTestWindow>(kPixels, kPixels);
        SetLightingEnvironmentSource([] { return LightingEnvironment(); });
        ForgetLastBoundTexture();
        sf::Image image;
        // Square, so the leaf shows all of it: the top row red, the bottom row green.
        image.create(2, 2, sf::Color::Red);
        image.setPixel(0, 1, sf::Color::Green);
        image.setPixel(1, 1, sf::Color::Green);
        ASSERT_TRUE(texture.loadFromImage(image));
        glViewport(0, 0, kPixels, kPixels);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    void TearDown() override
    {
        SetLightingEnvironmentSource(nullptr);
        ForgetLastBoundTexture();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    void Shoot(Door& door, bool fromAbove)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (fromAbove)
            glOrtho(kLeft, kLeft + kPixels, kNear, kNear + kPixels, -1000, 1000);
        else
            glOrtho(kLeft, kLeft + kPixels, 0, kPixels, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (fromAbove)
            glRotatef(-90, 1, 0, 0);  // z becomes up the screen
        door.Draw();
        pixels.resize(kPixels * kPixels * 4);
        glReadPixels(0, 0, kPixels, kPixels, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }

    // The colour at (x, height) from the side, or (x, z) from above.
    sf::Color At(float x, float v, bool fromAbove) const
    {
        const int column = static_cast<int>(x - kLeft);
        const int row = static_cast<int>(fromAbove ? v - kNear : v);
        const std::size_t i = (static_cast<std::size_t>(row) * kPixels + static_cast<std::size_t>(column)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    std::unique_ptr<GlTestWindow> window;
    Texture texture;
    std::vector<unsigned char> pixels;
};

TEST_F(DoorDrawTest, SwingingLeafStandsUprightOnItsHingeAndTurnsLikeItsBox)
{
    // Cell (3, 5) of storey 0: hinge at x 204, the leaf 40 wide and 56 high from the floor.
    Door door(&texture, DoorType::kSwing);
    door.position = {224, 32, -352};
    Shoot(door, false);
    EXPECT_EQ(At(224, 50, false), sf::Color::Red) << "the texture's top row at the top";
    EXPECT_EQ(At(224, 6, false), sf::Color::Green);
    EXPECT_EQ(At(206, 30, false), sf::Color::Red);
    EXPECT_EQ(At(202, 30, false), sf::Color::Black) << "nothing left of the hinge";
    EXPECT_EQ(At(246, 30, false), sf::Color::Black);
    EXPECT_EQ(At(224, 58, false), sf::Color::Black) << "room for the lintel";

    // Swung by +100 degrees the leaf points from the hinge toward -z, like the box (the rotation
    // x' = x cos a + z sin a, z' = z cos a - x sin a).
    door.angle = 100.0f;
    Shoot(door, true);
    EXPECT_NE(At(199, 352 - 30, true), sf::Color::Black);
    EXPECT_EQ(At(199, 352 + 30, true), sf::Color::Black);
    EXPECT_EQ(At(224, 352, true), sf::Color::Black);
}

// Lit by its own nearest lights, gathered on the first update and bound by the drawing; the
// level's own list is current again after each.
TEST(DoorLights, FirstUpdateAndDrawGatherTheNearestLightsAndGiveTheLevelItsListBack)
{
    for (const bool draw : {false, true}) {
        SCOPED_TRACE(draw ? "draw" : "first update");
        DoorLevel doors;
        ASSERT_TRUE(doors.level.Ready());
        Map& map = doors.map();
        for (float x : {500.0f, 100.0f})
            map.lights.Add(std::make_unique<Light>())->position = {x, 32.0f, 224.0f};
        Door& door = doors.AddDoor(DoorType::kSlide, 1, 3);
        if (draw)
            door.Draw();
        else
            door.Update(0.0f);
        ASSERT_EQ(door.nearestLights.size(), 2u);
        EXPECT_EQ(door.nearestLights[0]->position.x, 100.0f) << "nearest first";
        EXPECT_EQ(door.lightsVersion, map.lightVersion);
        EXPECT_EQ(map.currentLights, &map.lights.Pointers());
    }
}

}  // namespace
