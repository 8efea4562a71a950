#pragma once
// A level's cutscene: an ordered list of timed actions read from a ".seq" file, each moving and
// turning the camera or one object of the level from a start pose to an end pose. The level's
// update advances it one frame at a time.
#include <SFML/System/Vector3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Entity;

// One timed step of a sequence.
class SequenceAction {
public:
    virtual ~SequenceAction() = default;
    // Advances the action by dt x speed; true in the call in which progress passes 1 (the action
    // then is finished, at progress 1).
    virtual bool Update(float dt);

    float progress = 0.0f;  // 0 to 1
    float speed = 1.0f;     // progress per second: 1 / the action's time
    bool finished = false;
    bool parallel = false;                    // the next action starts without waiting for this one
    bool blockInput = false;                  // camera actions: scripts and weapons wait while it runs
    bool skippable = false;                   // a key press or pad button cuts it short
    Entity* target = nullptr;                 // entity actions: the moved object, not owned
    sf::Vector3f startPosition, endPosition;  // x, y up, z depth; world units
    sf::Vector3f startRotation, endRotation;  // degrees
    std::string startState, endState;

protected:
    // The skip test, then progress advanced; true when this call ends the action. The pose to
    // show is then PositionNow() and RotationNow().
    bool Advance(float dt);
    sf::Vector3f PositionNow() const;
    sf::Vector3f RotationNow() const;
};

// Moves its target entity (depth stored negated, as entities keep it) and sets its state.
class EntityMover : public SequenceAction {
public:
    bool Update(float dt) override;
};

// Moves the camera; while it runs the camera follows the sequence instead of the player.
class CameraMover : public SequenceAction {
public:
    bool Update(float dt) override;
};

class Sequence {
public:
    // With its level: the actions go and the camera is the player's again (the level's own
    // input block goes with the level).
    ~Sequence();

    // Appends the actions of "Sequences/<name>.seq" (nothing, silently, when it is missing).
    void Load(const std::string& name);
    // Runs from the first action; false, changing nothing, when there is none.
    bool Start();
    // One frame of a running sequence: updates the active actions, starts the next one when the
    // last started runs in parallel or has finished, and finishes once nothing is left.
    void Advance(float dt);
    // Deletes the actions, stops and finishes the sequence and rewinds it; the renderer's camera
    // flag and the level's input block go with it.
    void Clear();
    // An object leaving the level: no action moves it any more (each keeps its timing).
    void Forget(const Entity* entity);

    std::vector<std::unique_ptr<SequenceAction>> actions;
    std::vector<SequenceAction*> activeActions;
    SequenceAction* lastStarted = nullptr;
    int32_t nextAction = 0;
    bool running = false;
    bool finished = false;
};

// The level's object standing exactly at the centre of cell (column, row) at height storey x 64,
// the first in list order; null when none does.
Entity* SequenceTargetAt(float column, float row, float storey);
