/*
 * Plays a level's list of actions and finds the objects they move. `actions` owns every action,
 * while activeActions and lastStarted only point into it, so they must be dropped when the list is
 * emptied. Start makes the first action active, and each Advance updates the active ones and then
 * brings in at most one more.
 */
#include "script/sequence.h"

#include <algorithm>

#include "entities/running_level.h"
#include "media/renderer/renderer.h"
#include "world/map.h"

Sequence::~Sequence()
{
    actions.clear();
    if (gRenderer)
        gRenderer->sequenceCamera = 0;
}

bool Sequence::Start()
{
    if (actions.empty())
        return false;
    activeActions.clear();
    nextAction = 0;
    lastStarted = actions.front().get();
    activeActions.push_back(lastStarted);
    running = true;
    finished = false;
    return true;
}

void Sequence::Advance(float dt)
{
    // Runs backwards so that an erase shifts only entries already updated. The ended action itself
    // stays in `actions`.
    for (std::size_t i = activeActions.size(); i-- > 0;)
        if (activeActions[i]->Update(dt))
            activeActions.erase(activeActions.begin() + static_cast<std::ptrdiff_t>(i));
    // The next action is only made active here; its first update comes in the next frame.
    if (lastStarted && (lastStarted->parallel || lastStarted->finished)) {
        // One step per call: of three parallel actions, the first is updated in frame 1, the
        // second joins in frame 2 and the third in frame 3.
        ++nextAction;
        if (nextAction < static_cast<int32_t>(actions.size())) {
            lastStarted = actions[static_cast<std::size_t>(nextAction)].get();
            activeActions.push_back(lastStarted);
        } else {
            // Null stops nextAction from counting on while earlier parallel actions still run.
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
    if (Map* level = RunningLevel())
        level->sequenceBlocksInput = false;
}

void Sequence::Forget(const Entity* entity)
{
    // Goes through the whole list, as actions not yet started can hold the same target.
    for (const std::unique_ptr<SequenceAction>& action : actions)
        if (action->target == entity)
            action->target = nullptr;
}

Entity* SequenceTargetAt(float column, float row, float storey)
{
    Map* level = RunningLevel();
    if (!level)
        return nullptr;
    // Cell (2, 3) at storey 1 gives x 160, y 64, z -224; the depth is negated as entities store
    // it.
    const float x = column * 64.0f + 32.0f;
    const float y = storey * 64.0f;
    const float z = -(row * 64.0f + 32.0f);
    const auto at = std::find_if(level->entities.begin(), level->entities.end(), [&](const auto& entity) {
        return entity->position.x == x && entity->position.z == z && entity->position.y == y;
    });
    return at == level->entities.end() ? nullptr : at->get();
}
