#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <string>
#include <vector>

#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/game_info.h"
#include "definitions/states/action_opcode.h"
#include "definitions/weapons/weapon_reader.h"
#include "support/demo_data.h"
#include "support/files.h"
#include "support/gl_window.h"

// The demo's two weapons load with their state files, every frame picture, the Blaster's glow and
// their pictures, and the log names nothing missing.
TEST(DemoWeaponsTest, LoadWithStatesAndPictures)
{
    DemoData demo;
    demo.settings().texcompression = true;
    GlTestWindow window;

    WeaponList weapons;
    GameInfo game;
    LoadWeaponInfos(weapons, game);
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(game.weaponCount, 2);
    for (const auto& weapon : weapons) {
        EXPECT_TRUE(weapon->statesFileFound) << weapon->name;
        EXPECT_EQ(weapon->states.count("IDLE"), 1u) << weapon->name;
        EXPECT_EQ(weapon->states.count("ATTACK"), 1u) << weapon->name;
        // The Blaster lies in the levels: its list begins with its pickup's own picture.
        const std::size_t first = weapon->name == "Blaster" ? 1 : 0;
        ASSERT_EQ(weapon->frameTextures.size(), first + 8u) << weapon->name;
        for (std::size_t i = first; i < weapon->frameTextures.size(); ++i) {
            EXPECT_EQ(weapon->frameTextures[i]->getSize(), sf::Vector2u(128, 96)) << weapon->name;
            EXPECT_TRUE(weapon->frameTextures[i]->isCompressed()) << weapon->name;
        }
        EXPECT_GT(weapon->iconTexture.getSize().x, 0u) << weapon->name;
        EXPECT_GT(weapon->ammoTexture.getSize().x, 0u) << weapon->name;
        EXPECT_EQ(weapon->stateSounds.size(), 2u) << weapon->name;
    }
    const WeaponInfo& hatchet = *weapons[0];
    const WeaponInfo& blaster = *weapons[1];
    EXPECT_TRUE(hatchet.melee);
    EXPECT_TRUE(hatchet.emissiveFrameTextures.empty());
    EXPECT_TRUE(blaster.projectileWeapon);
    EXPECT_EQ(blaster.emissiveFrameTextures.size(), 9u);
    // A bolt's sprite stands on the line it flies along: in flight a thin streak on the picture's
    // bottom two rows, small even near the eye. Its impact frames share the flight quad, which is
    // square, so that a hit shows as a flare across a room rather than as a line a pixel high.
    for (const Texture& projectile : blaster.projectileTextures)
        EXPECT_EQ(projectile.getSize(), sf::Vector2u(16, 16));
    const std::string pictures = std::string(STOREY_DEMO_DATA_DIR) + "/Sprites/Weapons/BlasterProjectile";
    sf::Image flight, hit;
    ASSERT_TRUE(flight.loadFromFile(pictures + "0.png") && hit.loadFromFile(pictures + "1.png"));
    int inkAbove = 0, inkOnLine = 0;
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 16; ++x)
            (y < 14 ? inkAbove : inkOnLine) += flight.getPixel(x, y).a > 0;
    EXPECT_EQ(inkAbove, 0);
    EXPECT_GT(inkOnLine, 20);
    int hitRows = 0;
    for (unsigned y = 0; y < 16; ++y) {
        bool ink = false;
        for (unsigned x = 0; x < 16; ++x)
            ink = ink || hit.getPixel(x, y).a > 128;
        hitRows += ink;
    }
    EXPECT_GE(hitRows, 8) << "the impact's flare";
    // The pickup on the floor shows the first picture: the Blaster alone, without the hand that
    // holds it in every first-person frame.
    const auto handPixels = [](const sf::Texture& picture) {
        const sf::Image image = picture.copyToImage();
        int count = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x) {
                const sf::Color c = image.getPixel(x, y);
                count += c.a > 128 && c.r > 180 && c.g > 130 && c.g < 200 && c.b > 100 && c.b < 170;
            }
        return count;
    };
    EXPECT_GT(handPixels(*blaster.frameTextures[1]), 50) << "the hand in the first-person picture";
    EXPECT_EQ(handPixels(*blaster.frameTextures[0]), 0) << "the hand in the pickup's picture";
    EXPECT_EQ(blaster.flashColour, sf::Color(120, 200, 255, 60));
    // Entering a state runs no action of its first frame, only advancing into a frame does: a
    // shot on the first frame of "ATTACK" would never be fired.
    for (const auto& weapon : weapons) {
        const std::vector<StateFrame>& frames = weapon->states.at("ATTACK").frames;
        int shots = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const bool shot =
                frames[i].opcode == ActionOpcode::ATTACK || frames[i].opcode == ActionOpcode::SOUNDANDATTACK;
            EXPECT_FALSE(shot && i == 0) << weapon->name;
            shots += shot && i > 0;
        }
        EXPECT_EQ(shots, 1) << weapon->name;
    }
    const std::string log = LogText();
    EXPECT_NE(log.find("Loaded 2 weapon infos!\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("missing"), std::string::npos) << log;

    weapons.clear();
}
