/*
 * Bounds-checked reads of a state's frames, and a frame rate turned into a period that stays above
 * zero.
 */
#include "entities/state_frames.h"

#include <cmath>

uint32_t StateFrameCount(const EntityState& state)
{
    return state.frames.empty() ? 1u : static_cast<uint32_t>(state.frames.size());
}

const StateFrame& StateFrameAt(const EntityState& state, uint32_t index)
{
    static const StateFrame kBlankFrame;
    if (state.frames.empty())
        return kBlankFrame;
    return index < state.frames.size() ? state.frames[index] : state.frames.front();
}

float FramePeriod(float rate)
{
    constexpr float kFastestRate = 100000.0f;
    // Negated so that NaN, which fails every comparison, lands here too.
    if (!(rate > 0.0f))
        rate = 1000.0f;
    return 1.0f / std::fmin(rate, kFastestRate);
}
