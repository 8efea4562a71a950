/*
 * Switches an entity between named states and builds the list that holds them. The current state
 * is a pointer into that list, so each method that changes the list either finds the state again
 * or drops it. After a replacement there is no current state, and updates do nothing until one is
 * set.
 */
#include "entities/entity.h"

#include <utility>

#include "entities/state_frames.h"

bool Entity::SetState(const std::string& name, bool force, bool keepFrame)
{
    // Asking for the state already shown succeeds without restarting it; force restarts it.
    if (currentState && !force && currentState->name == name)
        return true;
    EntityState* found = nullptr;
    for (EntityState& state : states) {
        if (state.name == name) {
            found = &state;
            break;
        }
    }
    // An unknown name leaves the state, image and timer as they were.
    if (!found)
        return false;
    // A kept index past the new state's frames shows its first frame; the update then finishes
    // the state at the next frame change.
    image = StateFrameAt(*found, keepFrame ? frameIndex : 0).image;
    currentState = found;
    frameTimer = 0.0f;
    firstFrameAtStateRate = found->firstFrameAtStateRate;
    if (!keepFrame)
        frameIndex = 0;
    return true;
}

void Entity::AddState(const std::string& name, std::vector<StateFrame> frames, const std::string& next,
                      bool firstFrameAtStateRate)
{
    // A state keeps at least one frame, so there is one to show on entry.
    if (frames.empty())
        frames.emplace_back();
    EntityState state;
    state.name = name;
    state.next = next;
    state.firstFrameAtStateRate = firstFrameAtStateRate;
    state.frames = std::move(frames);
    // Appending may move the states: the current one is found again by its place.
    const auto current = currentState ? currentState - states.data() : -1;
    states.push_back(std::move(state));
    if (current >= 0)
        currentState = &states[static_cast<std::size_t>(current)];
}

void Entity::AddStateRange(int32_t firstImage, int32_t lastImage, int32_t rate, bool firstFrameAtStateRate,
                           const std::string& name, const std::string& next)
{
    std::vector<StateFrame> frames;
    // Counted in 64 bits, so a last image at the top of the 32-bit range still ends the loop.
    // Images 3 to 5 give three frames; a last image below the first gives none, and AddState then
    // puts in a default frame.
    for (int64_t image = firstImage; image <= lastImage; ++image) {
        StateFrame frame;
        frame.image = static_cast<int32_t>(image);
        frame.rate = static_cast<float>(rate);
        frames.push_back(std::move(frame));
    }
    AddState(name, std::move(frames), next, firstFrameAtStateRate);
}

void Entity::ReplaceStates(std::vector<EntityState> newStates)
{
    currentState = nullptr;
    frameIndex = 0;
    frameTimer = 0.0f;
    // The actions point at frames of the old states, so they go before those states do.
    actions.clear();
    states = std::move(newStates);
}

void Entity::SetStates(std::map<std::string, EntityState> newStates)
{
    std::vector<EntityState> ordered;
    ordered.reserve(newStates.size());
    // The states end up in the order of the map's keys, but SetState looks for the name inside
    // each state.
    for (auto& [name, state] : newStates)
        ordered.push_back(std::move(state));
    ReplaceStates(std::move(ordered));
}
