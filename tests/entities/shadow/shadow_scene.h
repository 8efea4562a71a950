#pragma once
// A small game window with an 8-bit stencil buffer (run under Xvfb) and a scene of three kinds of
// surface for shadows to fall on: a floor at height 0, a drop on the left (the floor 64 below),
// and on the right a wall facing the camera with the floor hidden behind it. Each kind has a
// colour of its own, so a pixel of a frame without shadows says what lies there. The camera looks
// down the floor at a slant, as the player's does; objects stand around the world origin.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "media/assets/shadow_quad.h"
#include "media/lights/gl_light_state.h"
#include "media/mesh/mesh.h"
#include "media/models/model.h"
#include "media/renderer/renderer.h"
#include "support/box_model.h"
#include "support/empty_game_resources.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/test_renderer.h"

enum class Surface { Floor, Drop, Wall, Other };

class ShadowSceneTest : public ::testing::Test {
public:
    static constexpr int kPixels = 128;

protected:
    void SetUp() override
    {
        settings.drawshadows = true;
        settings.shadowstype = 2;  // asked for before the window: the stencil comes with it
        gSettings = &settings;
        WindowSettings display;
        display.fogStart = 50000;
        display.fogEnd = 60000;
        renderer = std::make_unique<TestRenderer>(display, kPixels, kPixels);
        ASSERT_TRUE(gRenderer->IsUsable());
        GLint stencilBits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        ASSERT_GE(stencilBits, 8);
        glClear(GL_STENCIL_BUFFER_BIT);
        store.Open(settings);
        sf::Image black;
        black.create(4, 4, sf::Color::Black);
        store->shadow = std::make_unique<Texture>();
        ASSERT_TRUE(store->shadow->loadFromImage(black));
        if (store->shadowQuad == nullptr)
            store->shadowQuad = MakeShadowQuad();
        SlantedCamera();
    }
    void TearDown() override
    {
        ForgetLastBoundTexture();
        store.Close();
        renderer.reset();
        gSettings = nullptr;
    }

    static void SlantedCamera()
    {
        gRenderer->cameraPosition = {0.0f, 48.0f, 96.0f};
        gRenderer->pitch = -35.0f;
        gRenderer->yaw = 0.0f;
    }

    // A frame as the level draws one: the renderer's frame start and camera (or, with topDown, a
    // view straight down at one pixel per unit: column x + 64, row -z + 64 from the bottom), the
    // scene (after `before`), then `shadows`; read back before it is shown.
    sf::Image Frame(
        const std::function<void()>& shadows = [] {}, const std::function<void()>& before = [] {})
    {
        gRenderer->BeginFrame();
        gRenderer->PumpEvents();
        if (topDown) {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-kPixels / 2, kPixels / 2, -kPixels / 2, kPixels / 2, 1.0, 1000.0);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
            glTranslatef(0.0f, -200.0f, 0.0f);
        }
        before();
        DrawScene();
        shadows();
        std::vector<std::uint8_t> pixels(kPixels * kPixels * 4);
        glReadPixels(0, 0, kPixels, kPixels, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        sf::Image image;
        image.create(kPixels, kPixels, pixels.data());
        return image;
    }

    static Surface SurfaceOf(sf::Color plain)
    {
        if (plain == kFloor)
            return Surface::Floor;
        if (plain == kDrop)
            return Surface::Drop;
        if (plain == kWall)
            return Surface::Wall;
        return Surface::Other;
    }

    // Compared with a frame without shadows: how many floor pixels got darker, how many pixels of
    // the other surfaces did, and how many got lighter. Pixels within two of the floor do not count:
    // where a wall meets the floor the depth pull of the shadow reaches a pixel or two up the wall.
    struct Darkening {
        int floor = 0;
        int elsewhere = 0;
        int lighter = 0;
        int darkest = 255;  // the least red left on a darkened floor pixel
    };
    static Darkening Compare(const sf::Image& plain, const sf::Image& shadowed)
    {
        const auto touchesFloor = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < kPixels && ny < kPixels
                        && SurfaceOf(plain.getPixel(static_cast<unsigned>(nx), static_cast<unsigned>(ny)))
                               == Surface::Floor)
                        return true;
                }
            return false;
        };
        Darkening result;
        for (int y = 0; y < kPixels; ++y)
            for (int x = 0; x < kPixels; ++x) {
                const sf::Color a = plain.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                const sf::Color b = shadowed.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                if (b.r > a.r || b.g > a.g || b.b > a.b)
                    ++result.lighter;
                if (b == a)
                    continue;
                if (SurfaceOf(a) == Surface::Floor) {
                    ++result.floor;
                    result.darkest = std::min<int>(result.darkest, b.r);
                } else if (!touchesFloor(x, y)) {
                    ++result.elsewhere;
                }
            }
        return result;
    }

    static inline const sf::Color kFloor{255, 255, 255};
    static inline const sf::Color kDrop{255, 255, 0};
    static inline const sf::Color kWall{0, 255, 255};

    bool topDown = false;
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    Settings settings{"Config.ini"};
    std::unique_ptr<TestRenderer> renderer;
    EmptyGameResources store;

private:
    static void Quad(sf::Color colour, const sf::Vector3f (&corners)[4])
    {
        glColor3ub(colour.r, colour.g, colour.b);
        for (const sf::Vector3f& c : corners)
            glVertex3f(c.x, c.y, c.z);
    }

    // Floor at 0 but for the drop (x below -8, floor at -64) and what lies behind the wall (the
    // wall stands at z = 8 for x above 8, 96 high).
    static void DrawScene()
    {
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_CULL_FACE);
        glBegin(GL_QUADS);
        Quad(kFloor, {{-8, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-8, 0, 200}});
        Quad(kDrop, {{-200, -64, -200}, {-8, -64, -200}, {-8, -64, 200}, {-200, -64, 200}});
        Quad(kWall, {{8, 0, 8}, {200, 0, 8}, {200, 96, 8}, {8, 96, 8}});
        glEnd();
        glColor3ub(255, 255, 255);
        glEnable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
    }
};
