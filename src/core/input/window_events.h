#pragma once
// The input side of the renderer's event pump.
#include "core/input/input_state.h"

// Routes one polled window event. Returns false for the close event (the pump then closes the
// window and stops for this frame). Focus changes set the input's focus flag, vertical wheel
// movement is added to wheelSum rounded up to whole notches (the pump stores the sum as the
// frame's wheel delta after InputState::Update), horizontal wheel movement is dropped, and every
// other event joins EventQueue in arrival order.
bool RouteWindowEvent(InputState& input, const sf::Event& event, float& wheelSum);
