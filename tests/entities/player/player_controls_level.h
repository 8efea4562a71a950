#pragma once
// A running level over an empty collision world with the sound system on, for the tests of the
// player's input, mouse look, movement and collision controllers; keys, buttons and pad come
// through fake devices.
#include <memory>
#include <string>

#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "entities/player/player_controllers.h"
#include "player_window_level.h"
#include "support/sound_system_fixture.h"

class PlayerControlsTest : public SoundSystemTest, protected PlayerWindowLevel {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        OpenLevel();
        *gSettings = Settings("Config.ini");
    }
    void TearDown() override
    {
        if (world.map)
            world.map->mapInfo = nullptr;
        CloseLevel();
        SoundSystemTest::TearDown();
    }

    template <typename Controller>
    Controller& Get(const char* name)
    {
        return *dynamic_cast<Controller*>(player().GetController(name));
    }
    PlayerInputController& inputController() { return Get<PlayerInputController>("PLAYERINPUT"); }
    PlayerMovementController& movement() { return Get<PlayerMovementController>("PLAYERMOVEMENT"); }
    PlayerCollisionController& collision() { return Get<PlayerCollisionController>("PLAYERCOLLISION"); }
    PlayerMouseLookController& mouseLook() { return Get<PlayerMouseLookController>("PLAYERMOUSELOOK"); }

    // Weapon definitions the slots are set up from; the player owns none of them yet.
    void DefineWeapons(int count)
    {
        for (int k = 0; k < count; ++k) {
            auto info = std::make_unique<WeaponInfo>();
            info->name = "Gun" + std::to_string(k);
            info->fireRate = 6;
            info->magazine = 8;
            info->maxAmmo = 50;
            store->weapons.push_back(std::move(info));
        }
        store->gameInfo.weaponCount = count;
        player().SetupWeapons();
    }
};
