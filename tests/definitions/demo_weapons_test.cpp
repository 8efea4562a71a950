#include <gtest/gtest.h>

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
        ASSERT_EQ(weapon->frameTextures.size(), 8u) << weapon->name;
        for (const TextureSlot& frame : weapon->frameTextures) {
            EXPECT_EQ(frame->getSize(), sf::Vector2u(128, 96)) << weapon->name;
            EXPECT_TRUE(frame->isCompressed()) << weapon->name;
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
    EXPECT_EQ(blaster.emissiveFrameTextures.size(), 8u);
    for (const Texture& projectile : blaster.projectileTextures)
        EXPECT_EQ(projectile.getSize(), sf::Vector2u(32, 32));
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
