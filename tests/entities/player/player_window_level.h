#pragma once
// A running level with the game states around it and a small game window, whose keys, buttons and
// pad a test sets through fake devices, frame by frame.
#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "entities/player/player.h"
#include "media/renderer/renderer.h"
#include "support/fake_input_devices.h"
#include "support/level_game_states.h"
#include "world/map.h"

class PlayerWindowLevel : protected LevelGameStates {
protected:
    // In the test's own working folder, after the sound system when the test has one.
    void OpenLevel()
    {
        OpenLevelStates();
        world.map = std::make_unique<Map>(*world.collisionWorld, 0, Map::VariableTable{});
        gRenderer->input.devices = &devices;
        gRenderer->input.blockTimer = 0.0f;
        gRenderer->input.hasFocus = true;
    }
    void CloseLevel() { CloseLevelStates(); }

    Player& player() { return *world.map->player; }
    InputState& input() { return gRenderer->input; }

    // One input poll with exactly these held; what was not held in the last poll went down now.
    void Poll(std::set<int> keys = {}, std::set<int> buttons = {}, uint16_t pad = 0)
    {
        devices.keysDown = std::move(keys);
        devices.buttonsDown = std::move(buttons);
        devices.pad.buttons = pad;
        input().Update(0.0f);
    }

    FakeInputDevices devices;
};
