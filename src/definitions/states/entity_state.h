#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/states/action_opcode.h"

class Enemy;

// Behaviour bound to a state by name; the enemy AI runs it on every update while the state is current.
using EnemyStateHandler = void (*)(Enemy* owner, float dt);

// One timed frame of a state.
struct StateFrame {
    int32_t image = 0;                         // position in the definition's image names
    float rate = 0.0f;                         // frames per second: the frame lasts 1 / rate
    float viewOffset[3] = {0.0f, 0.0f, 0.0f};  // first-person weapon view offset
    ActionOpcode opcode = ActionOpcode::NONE;
    std::vector<std::string> params{"0", "0", "0"};

    // Parameter `index`, or an empty text past the stored list (executors may ask for any index).
    const std::string& Param(std::size_t index) const;
};

// One named state: frames played in order, then `next` (empty: the state starts over).
struct EntityState {
    std::string name;
    std::string next;
    bool firstFrameAtStateRate = false;
    float rate = 10.0f;  // per second; used for the first frame when the flag above is set
    std::vector<StateFrame> frames;
    EnemyStateHandler handler = nullptr;
};
