/*
 * Draws one particle through the real renderer into a small square and checks the result by
 * reading pixels back. The fixture builds a red texture, resets the particle onto it and provides
 * a shot helper; each test sets the camera angles on the global renderer first, then shoots, then
 * probes single pixels.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <vector>

#include "core/settings/settings.h"
#include "entities/effects/particle.h"
#include "media/lights/gl_light_state.h"
#include "media/renderer/renderer.h"
#include "support/sprite_shot.h"
#include "support/test_renderer.h"

namespace {

// A 16 x 32 red particle at (64, 64), drawn in a 128-pixel square seen straight on.
class ParticleDrawTest : public testing::Test {
protected:
    static constexpr int kPixels = 128;

    void SetUp() override
    {
        ASSERT_NE(gRenderer, nullptr);
        sf::Image image;
        image.create(16, 32, sf::Color::Red);
        ASSERT_TRUE(red.loadFromImage(image));
        ForgetLastBoundTexture();
        particle.Reset(&red, {}, 1.0f, 0.0f, 1.0f, 1.0f);
        particle.position = {64.0f, 64.0f, 0.0f};
        ASSERT_NE(particle.quad, nullptr);
    }
    // The texture goes with the test; a later one at its address must not pass for it.
    void TearDown() override { ForgetLastBoundTexture(); }

    void Shoot()
    {
        ClearSpriteShot(kPixels);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One world unit spans one pixel, so the 16 x 32 sprite centred on 64, 64 covers x 56 to
        // 72 and y 48 to 80.
        glOrtho(0, kPixels, 0, kPixels, -1000, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        particle.Draw();
        pixels = ReadSpriteShot(kPixels);
    }
    bool Red(int x, int y) const
    {
        // Four bytes a pixel, row by row: pixel (57, 50) starts at (50 x 128 + 57) x 4 = 25828.
        const unsigned char* p = &pixels[(y * kPixels + x) * 4];
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    }

    // Declared before the texture and the particle, so it is built before them and destroyed after
    // them.
    TestRenderer renderer;
    sf::Texture red;
    Particle particle{nullptr, {}, 1.0f, 0.0f, 1.0f, 1.0f};
    std::vector<unsigned char> pixels;
};

TEST_F(ParticleDrawTest, StandsCentredOnItsPositionAndRecordsItsTexture)
{
    gRenderer->yaw = 0.0f;
    gRenderer->pitch = 0.0f;
    Shoot();
    EXPECT_TRUE(Red(64, 64));
    // This probe and the next lie just inside opposite corners, so a sprite that is too small or
    // off centre fails.
    EXPECT_TRUE(Red(57, 50));
    EXPECT_TRUE(Red(70, 78));
    EXPECT_FALSE(Red(64, 82)) << "16 above the centre is past its top";
    EXPECT_FALSE(Red(64, 46)) << "below its bottom";
    EXPECT_FALSE(Red(74, 64)) << "past its side";
    EXPECT_EQ(LastBoundTexture, &red);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Turned with the camera, the sprite seen from the fixed front shows only its edge.
TEST_F(ParticleDrawTest, TurnsWithTheCamerasYawAndPitch)
{
    struct Case {
        float yaw;
        float pitch;
    };
    for (const Case c : {Case{90.0f, 0.0f}, Case{0.0f, 90.0f}}) {
        SCOPED_TRACE(testing::Message() << c.yaw << " " << c.pitch);
        gRenderer->yaw = c.yaw;
        gRenderer->pitch = c.pitch;
        Shoot();
        // Edge-on, the sprite shrinks to a line through the centre, at x = 64 for the yaw and y =
        // 64 for the pitch; both corner probes miss either line.
        EXPECT_FALSE(Red(57, 50));
        EXPECT_FALSE(Red(70, 78));
    }
}

}  // namespace
