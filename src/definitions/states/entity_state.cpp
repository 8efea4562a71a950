/*
 * Gives read access to a frame's parameters, with a shared empty text standing in past the end.
 */
#include "definitions/states/entity_state.h"

const std::string& StateFrame::Param(std::size_t index) const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string kEmpty;
    return index < params.size() ? params[index] : kEmpty;
}
