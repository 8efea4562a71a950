#pragma once
// Named behaviour components and the objects that own them. An owner runs its controllers in the
// order they were added: the enemy's collision behaviour relies on its movement having run first.
#include <cstdint>
#include <string>
#include <vector>

class Controllable;

class EntityController {
public:
    // Enabled, not started, both spare values 0; the owner is set when it is attached.
    explicit EntityController(std::string name);
    EntityController(const EntityController&) = delete;
    EntityController& operator=(const EntityController&) = delete;
    virtual ~EntityController() = default;

    virtual bool Attach(int32_t) { return true; }
    virtual bool Update(float) { return true; }
    virtual bool LateUpdate(float) { return true; }
    virtual bool PreDraw() { return true; }
    virtual bool Draw() { return true; }
    virtual bool PostDraw() { return true; }
    virtual bool DrawShadow() { return true; }

    std::string name;
    Controllable* owner = nullptr;  // not owning
    bool enabled = true;
    bool started = false;  // set by controllers that did their one-time set-up
    int32_t kindCode = 0;  // shadow kind: 1 blob, 2 flat, 3 towel
    float sortValue = 0.0f;
};

// Owns its controllers. Its own destructor deletes them too, so that a deriving class cannot
// leak them by forgetting; a class that needs them gone earlier in its teardown clears them itself.
class Controllable {
public:
    Controllable() = default;
    Controllable(const Controllable&) = delete;
    Controllable& operator=(const Controllable&) = delete;
    virtual ~Controllable();

    virtual void ClearControllers();
    // The first controller whose name equals `name` exactly (case matters) is deleted; the later
    // ones keep their order. No match: nothing happens.
    virtual void RemoveController(const std::string& name);
    virtual void RemoveController(EntityController* controller);

    // Takes ownership, sets the owner and appends; returns the controller.
    EntityController* AddController(EntityController* controller);
    // The first controller named exactly `name`, or null.
    EntityController* GetController(const std::string& name) const;

    std::vector<EntityController*> controllers;  // owned, in call order

private:
    void ClearOwned();
};
