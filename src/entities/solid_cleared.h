#pragma once
// While it lives, the object's own shapes are left out of collision casts, so a cast it makes
// (sight, a shot, a probe) never meets its own body; its solid flag comes back as it was.
#include "entities/entity.h"

class SolidCleared {
public:
    explicit SolidCleared(Entity& entity) : entity_(entity), was_(entity.solid) { entity_.solid = false; }
    ~SolidCleared() { entity_.solid = was_; }
    SolidCleared(const SolidCleared&) = delete;
    SolidCleared& operator=(const SolidCleared&) = delete;

private:
    Entity& entity_;
    bool was_;
};
