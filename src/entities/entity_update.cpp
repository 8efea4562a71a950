#include <cmath>

#include "entities/entity.h"
#include "entities/state_frames.h"

namespace {
// A frame time so long against the shortest frames that counting through them would stall the
// game (or, where the timer no longer changes by one period, never end): the rest is dropped.
constexpr int32_t kMostFramesPerUpdate = 1000000;
}  // namespace

void Entity::Update(float dt)
{
    if (!currentState)
        return;
    float period = firstFrameAtStateRate ? FramePeriod(currentState->rate)
                                         : FramePeriod(StateFrameAt(*currentState, frameIndex).rate);
    if (std::isfinite(dt))
        frameTimer += dt;
    actions.clear();
    for (int32_t entered = 0; frameTimer >= period; ++entered) {
        if (entered == kMostFramesPerUpdate) {
            frameTimer = 0.0f;
            return;
        }
        frameTimer -= period;
        firstFrameAtStateRate = false;
        ++frameIndex;
        if (frameIndex >= StateFrameCount(*currentState)) {
            frameIndex = 0;
            if (!currentState->next.empty()) {
                previousImage = image;
                // A copy: the name lives in the state that SetState leaves.
                const std::string next = currentState->next;
                SetState(next, false, false);
                frameTimer = 0.0f;
                return;
            }
        }
        const StateFrame& frame = StateFrameAt(*currentState, frameIndex);
        previousImage = image;
        image = frame.image;
        period = FramePeriod(frame.rate);
        if (frame.opcode == ActionOpcode::NONE)
            continue;
        actions.push_back({frame.opcode, &frame});
        if (ExecuteGenericAction(actions.back()))
            return;
    }
}
