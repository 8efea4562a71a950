/*
 * Gives a fired action's parameter text, or an empty one without a frame.
 */
#include "entities/frame_action.h"

const std::string& FrameAction::Param(std::size_t index) const
{
    // Static, because the returned reference must outlive the call.
    static const std::string kEmpty;
    return frame ? frame->Param(index) : kEmpty;
}
