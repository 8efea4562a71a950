/*
 * Steps a list of timed actions frame by frame, with active pointers into the owning `actions`
 * list. Start sets up the first action, Advance updates and hands on to the next, and Clear drops
 * the pointers along with the actions.
 */
#include "script/sequence_stub.h"

#include "media/renderer/renderer.h"

bool SequenceAction::Update(float dt)
{
    progress += dt * speed;
    // Landing exactly on 1 does not end the action: speed 2 and dt 0.5 reach 1, and the next call
    // with time passing ends it.
    if (progress <= 1.0f)
        return false;
    progress = 1.0f;
    finished = true;
    return true;
}

void Sequence::Start()
{
    activeActions.clear();
    nextAction = 0;
    // An empty list still starts; the first Advance then finishes it, since nextAction 0 is not
    // below size 0.
    lastStarted = actions.empty() ? nullptr : actions.front().get();
    if (lastStarted)
        activeActions.push_back(lastStarted);
    running = true;
    finished = false;
}

void Sequence::Advance(float dt)
{
    for (std::size_t i = activeActions.size(); i-- > 0;)
        if (activeActions[i]->Update(dt))
            activeActions.erase(activeActions.begin() + static_cast<std::ptrdiff_t>(i));
    if (lastStarted && (lastStarted->parallel || lastStarted->finished)) {
        ++nextAction;
        if (nextAction < static_cast<int32_t>(actions.size())) {
            lastStarted = actions[nextAction].get();
            activeActions.push_back(lastStarted);
        } else {
            lastStarted = nullptr;
        }
    }
    if (!lastStarted && activeActions.empty() && nextAction >= static_cast<int32_t>(actions.size()))
        finished = true;
}

void Sequence::Clear()
{
    activeActions.clear();
    lastStarted = nullptr;
    actions.clear();
    nextAction = 0;
    running = false;
    finished = true;
    if (gRenderer)
        gRenderer->sequenceCamera = 0;
}
