#pragma once
// A running level in a small game window with the decorations "Barrel" (its picture loaded) and
// "Urn" (its picture only on disk), the HUD font, and build mode switched on, aiming straight down.
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "entities/player/player_window_level.h"
#include "definitions/records/entity_info.h"
#include "entities/build/build_mode_switch.h"
#include "entities/build/player_build_controller.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/scoped_data_folder.h"
#include "support/test_definitions.h"

class BuildModeTest : public testing::Test, protected PlayerWindowLevel {
protected:
    void SetUp() override
    {
        WriteFileBytes(dir.Path() / "Data/Sprites/Decorations/Urn0.png", PngBytes(20, 40));
        std::filesystem::create_directories(dir.Path() / "Data/Scripts");
        OpenLevel();
        auto font = std::make_unique<BoundedFont>();
        ASSERT_TRUE(font->loadFromFile(STOREY_TEST_FONT));
        store->hudFont = std::move(font);
        DecorationInfo& barrel = AddDecoration("Barrel");
        sf::Image picture;
        picture.create(10, 30, sf::Color::Green);
        barrel.spriteTextures[0] = std::make_unique<Texture>();
        ASSERT_TRUE(barrel.spriteTextures[0]->loadFromImage(picture));
        AddDecoration("Urn");
        world.map->fileName = "Courtyard.map";
        Aim({70.0f, 100.0f, 5.0f}, {0.0f, -1.0f, 0.0f});
        SwitchBuildMode(player());
        ASSERT_NE(player().buildController, nullptr);
        // The first update, which also lets go of any key a test before held: the key-repeat
        // timers, shared by every build controller of the run, start from naught again.
        Frame();
    }
    void TearDown() override { CloseLevel(); }

    DecorationInfo& AddDecoration(const std::string& name) { return AddDecorationDefinition(*store, name); }
    // Build mode made anew, so that its list holds the decorations defined since; one update run.
    void RestartBuildMode()
    {
        player().RemoveController(player().buildController);
        player().buildController = nullptr;
        SwitchBuildMode(player());
        Frame();
    }
    // Build mode made anew, not yet updated, for a player holding weapon 3 and owning 0 and 3.
    void NewBuildModeHoldingWeapons()
    {
        player().RemoveController(player().buildController);
        player().buildController = nullptr;
        player().weapons[0].owned = true;
        player().weapons[3].owned = true;
        player().currentWeapon = 3;
        player().cycleIndex = 3;
        SwitchBuildMode(player());
    }
    // The camera at `eye` (grid z), looking along `direction` as the player sees it.
    void Aim(sf::Vector3f eye, sf::Vector3f direction)
    {
        gRenderer->cameraPosition = {eye.x, eye.y, eye.z};
        gRenderer->forward = {-direction.x, direction.y, -direction.z};
    }
    // One poll with exactly these held, then one build update.
    void Frame(std::set<int> keys = {}, std::set<int> buttons = {}, float dt = 0.01f)
    {
        Poll(std::move(keys), std::move(buttons));
        build().Update(dt);
    }
    // A key pressed and let go again.
    void Tap(int key, std::set<int> alsoHeld = {})
    {
        alsoHeld.insert(key);
        Frame(alsoHeld);
        Frame();
    }
    PlayerBuildController& build() { return *player().buildController; }
    BuildEntity& ghost() { return *build().ghost; }

    ScopedWorkDir dir;
    ScopedDataFolder data{"Data/"};
};
