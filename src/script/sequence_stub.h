// Least camera and object sequence of a level: its timed actions and their run state, until the
// scripting brings the camera and object movers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One timed step of a sequence; the movers of the scripting derive from it.
class SequenceAction {
public:
    virtual ~SequenceAction() = default;
    // Advances the action by dt x speed; true once it has reached its end (then finished).
    virtual bool Update(float dt);

    float progress = 0.0f;  // 0 to 1
    float speed = 1.0f;     // per second
    bool parallel = false;  // the next action starts with it rather than after it
    bool finished = false;
};

class Sequence {
public:
    // Runs from the first action.
    void Start();
    // One frame of a running sequence: updates the active actions, starts the next one when the
    // last started runs in parallel or has finished, and finishes once nothing is left.
    void Advance(float dt);
    // Deletes the actions, stops and finishes the sequence and rewinds it; the renderer's camera
    // flag goes with it.
    void Clear();

    std::vector<std::unique_ptr<SequenceAction>> actions;
    std::vector<SequenceAction*> activeActions;
    SequenceAction* lastStarted = nullptr;
    int32_t nextAction = 0;
    bool running = false;
    bool finished = false;
};
