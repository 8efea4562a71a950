#pragma once
// Reading the frames of a state safely: a state without frames plays as one frame of image 0
// without an action, and a frame index past the frames reads the first frame.
#include <cstdint>

#include "definitions/states/entity_state.h"

uint32_t StateFrameCount(const EntityState& state);
const StateFrame& StateFrameAt(const EntityState& state, uint32_t index);

// Seconds of a frame at `rate` frames per second. A rate of 0 or less (or no number) counts as
// 1000, and none is faster than 100000, the shortest frame the state reader writes, so that one
// update never has to run through an endless number of frames.
float FramePeriod(float rate);
