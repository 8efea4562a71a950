#pragma once
// One frame action fired in the current update: the opcode of the frame entered and that frame,
// whose parameter texts it reads; valid while the object's states are not changed.
#include <cstddef>
#include <string>

#include "definitions/states/entity_state.h"

struct FrameAction {
    ActionOpcode opcode = ActionOpcode::NONE;
    const StateFrame* frame = nullptr;

    // Parameter `index`; empty past the frame's list.
    const std::string& Param(std::size_t index) const;
    // The parameter exists (the reader wrote or padded it).
    bool HasParam(std::size_t index) const { return frame && index < frame->params.size(); }
};
