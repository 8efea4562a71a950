// The weapon's sprite read back from a 1280 x 720 window: where it stands, how it is tinted (flash,
// flashlight, the level's light) and the emissive frame over it.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "definitions/records/map_info.h"
#include "media/lights/light.h"
#include "media/texture/texture.h"
#include "weapon_level.h"

namespace {

// Image 1 is a white 32 x 16 picture, drawn 4 times as large: 128 x 64 at the view offset.
class WeaponDrawTest : public WeaponTest {
protected:
    void SetUp() override
    {
        Open(1280, 720);
        gSettings->width = 1280.0f;
        gSettings->height = 720.0f;
        frames.push_back(nullptr);
        frames.push_back(Picture(sf::Color::White, sf::Color::White));
        glows.push_back(nullptr);
        glows.push_back(Picture(sf::Color::Transparent, sf::Color::Yellow));
        Weapon& w = weapon();
        w.frameTextures = &frames;
        w.viewOffset = {100.0f, 200.0f, 0.0f};
        w.switchOffset = {0.0f, 0.0f};
        w.previousImage = 1;
        w.image = 2;  // the sprite shows the image of the frame before
    }

    // 32 x 16: the left half `left`, the right half `right`.
    static std::unique_ptr<Texture> Picture(sf::Color left, sf::Color right)
    {
        sf::Image image;
        image.create(32, 16, left);
        for (unsigned x = 16; x < 32; ++x)
            for (unsigned y = 0; y < 16; ++y)
                image.setPixel(x, y, right);
        auto texture = std::make_unique<Texture>();
        texture->loadFromImage(image);
        return texture;
    }

    // The window after one draw of the weapon on black.
    sf::Image Drawn()
    {
        sf::RenderWindow& window = *gRenderer->window;
        window.setActive(true);
        window.clear(sf::Color::Black);
        weapon().Draw();
        sf::Texture shot;
        shot.create(window.getSize().x, window.getSize().y);
        shot.update(window);
        return shot.copyToImage();
    }

    std::vector<std::unique_ptr<Texture>> frames;
    std::vector<std::unique_ptr<Texture>> glows;
};

void ExpectColour(const sf::Image& image, unsigned x, unsigned y, sf::Color colour)
{
    const sf::Color seen = image.getPixel(x, y);
    EXPECT_NEAR(seen.r, colour.r, 2) << x << "," << y;
    EXPECT_NEAR(seen.g, colour.g, 2) << x << "," << y;
    EXPECT_NEAR(seen.b, colour.b, 2) << x << "," << y;
}

TEST_F(WeaponDrawTest, StandsAtItsOffsetsWithTheLandingDipTwice)
{
    player().landingDip = 10.0f;
    player().swayX = 1.0f;
    weapon().currentViewOffset = {5.0f, 0.0f, 0.0f};
    const sf::Image image = Drawn();
    // x: 10 x 1 + 100 + 5; y: 200 + 10 + 10.
    ExpectColour(image, 115, 220, sf::Color::White);
    ExpectColour(image, 115 + 127, 220 + 63, sf::Color::White);
    ExpectColour(image, 114, 250, sf::Color::Black);
    ExpectColour(image, 150, 219, sf::Color::Black);
    ExpectColour(image, 115 + 128, 250, sf::Color::Black);
    ExpectColour(image, 150, 220 + 64, sf::Color::Black);
}

TEST_F(WeaponDrawTest, TintIsTheFlashThenTheFlashlightThenTheLevelsLight)
{
    MapInfo level;
    level.ambientColor = sf::Color(60, 70, 80);
    store->levels.push_back(level);
    world.currentLevel = 0;
    Light* light = map().lights.Add(std::make_unique<Light>());
    light->colour = {1.0f, 0.0f, 0.0f};
    light->range = 100.0f;
    light->position = weapon().position + sf::Vector3f(75.0f, 0.0f, 0.0f);  // half of 1.5 x 100 away
    struct Case {
        float flash;
        sf::Color light;
        bool flashlight;
        sf::Color tint;
    };
    const Case cases[] = {
        {0.05f, sf::Color(0, 255, 0, 255), true, sf::Color(0, 255, 0)},
        {0.05f, sf::Color(0, 255, 0, 0), true, sf::Color(0, 0, 255)},
        {0.0f, sf::Color(0, 255, 0, 255), false, sf::Color(127, 70, 80)},
    };
    for (const Case& c : cases) {
        weapon().flashTimer = c.flash;
        weapon().lightColour = c.light;
        player().flashlightOn = c.flashlight;
        player().flashlightColour = sf::Color(0, 0, 255);
        ExpectColour(Drawn(), 150, 230, c.tint);
    }
    // A level index outside the level list reads no level: the sprite stays white.
    world.currentLevel = 1;
    ExpectColour(Drawn(), 150, 230, sf::Color::White);
    world.currentLevel = -1;
    ExpectColour(Drawn(), 150, 230, sf::Color::White);
}

TEST_F(WeaponDrawTest, EmissiveFrameGoesUntintedOverTheSprite)
{
    weapon().emissiveTextures = &glows;
    weapon().flashTimer = 0.05f;
    weapon().lightColour = sf::Color(0, 0, 255, 255);
    const sf::Image image = Drawn();
    ExpectColour(image, 110, 230, sf::Color::Blue);
    ExpectColour(image, 220, 230, sf::Color::Yellow);
}

TEST_F(WeaponDrawTest, MissingImagesDrawNothing)
{
    for (int32_t image : {-1, 0, 2, 7}) {
        weapon().previousImage = image;
        ExpectColour(Drawn(), 150, 230, sf::Color::Black);
    }
    weapon().previousImage = 1;
    weapon().frameTextures = nullptr;
    ExpectColour(Drawn(), 150, 230, sf::Color::Black);
}

}  // namespace
