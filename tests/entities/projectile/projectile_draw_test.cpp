// A projectile seen through a perspective camera: the player's own shot, which starts at the eye,
// shows only once it is out far enough to be seen as a shot, not as a band across the view; its
// hit shows near and far; an enemy's shot coming at the eye shows all the way.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "entities/projectile/projectile.h"
#include "media/lights/gl_light_state.h"
#include "media/mesh/mesh.h"
#include "media/renderer/renderer.h"
#include "support/sprite_shot.h"
#include "support/test_renderer.h"

namespace {

// A 16 x 16 red picture: 6.4 units square at 0.4 units a pixel, drawn in a 128-pixel square by a
// camera at (10, 40, 30) looking along the rows toward row 0 with a 75 degree view.
class ProjectileDrawTest : public testing::Test {
protected:
    static constexpr int kPixels = 128;
    static constexpr float kEyeX = 10.0f, kEyeY = 40.0f, kEyeZ = 30.0f;

    void SetUp() override
    {
        ASSERT_NE(gRenderer, nullptr);
        sf::Image image;
        image.create(16, 16, sf::Color::Red);
        ASSERT_TRUE(red.loadFromImage(image));
        ForgetLastBoundTexture();
        gRenderer->cameraPosition = {kEyeX, kEyeY, kEyeZ};
        gRenderer->yaw = 0.0f;
        gRenderer->pitch = 0.0f;
    }
    void TearDown() override { ForgetLastBoundTexture(); }

    // Red pixels of a shot `ahead` units in front of the eye (and `above` it), drawn alone; `impact`
    // 0 while it flies, 1 or more once it hit.
    int RedPixels(float ahead, float above, Entity* target, float impact = 0.0f)
    {
        Projectile shot(&red, 8.0f, 240.0f, 10.0f);
        shot.quad->lit = false;
        shot.target = target;
        shot.impact = impact;
        // Entity form: the camera's z with the sign turned, and "ahead" toward the lower rows.
        shot.position = {kEyeX, kEyeY + above, -(kEyeZ - ahead)};

        ClearSpriteShot(kPixels);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double top = std::tan(37.5 * 3.14159265 / 180.0);
        glFrustum(-top, top, -top, top, 1.0, 5000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(-kEyeX, -kEyeY, -kEyeZ);
        shot.Draw();

        const std::vector<unsigned char> pixels = ReadSpriteShot(kPixels);
        int count = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            count += pixels[i] > 200 && pixels[i + 1] < 50 && pixels[i + 2] < 50;
        return count;
    }

    TestRenderer renderer;
    sf::Texture red;
};

TEST_F(ProjectileDrawTest, ThePlayersShotShowsOnlyOnceItIsOutOfTheEyesWayAndItsHitShowsNearAndFar)
{
    // Eight times its 6.4 units, 51.2 units out, it spans an eighth of a radian: 10 of 128 pixels.
    // Once it hit, its impact shows wherever it is: a wall 16 units out fills much of the view.
    struct Case {
        float ahead;
        float above;
        float impact;
        int fewest, most;  // red pixels; 0 and 0: not drawn
    };
    for (const Case& c : {Case{2.0f, -0.4f, 0.0f, 0, 0}, Case{16.0f, 0.0f, 0.0f, 0, 0}, Case{50.0f, 0.0f, 0.0f, 0, 0},
                          Case{60.0f, 0.0f, 0.0f, 1, 12 * 12}, Case{300.0f, 0.0f, 0.0f, 1, 12 * 12},
                          Case{16.0f, 0.0f, 1.0f, 40 * 20, kPixels * kPixels},
                          Case{16.0f, 0.0f, 2.5f, 40 * 20, kPixels * kPixels}, Case{320.0f, 0.0f, 1.0f, 1, 12 * 12}}) {
        const int red = RedPixels(c.ahead, c.above, nullptr, c.impact);
        const std::string where = std::to_string(c.ahead) + " ahead, " + std::to_string(c.above) + " above, impact "
                                  + std::to_string(c.impact);
        EXPECT_GE(red, c.fewest) << where;
        EXPECT_LE(red, c.most) << where;
    }
}

TEST_F(ProjectileDrawTest, AnEnemysShotShowsRightUpToTheEye)
{
    // 16 units out, a 6.4-unit picture fills a third of the view's width.
    Entity player;
    EXPECT_GT(RedPixels(16.0f, 0.0f, &player), 40 * 20);
}

}  // namespace
