#include "entities/shadow/shadow_controller.h"

#include <algorithm>

#include "definitions/store/game_resources.h"
#include "entities/entity.h"

namespace {

constexpr float kFadeHeight = 60.0f;  // no shadow from this high above the floor

}  // namespace

Entity* ShadowController::OwnerEntity() const
{
    return dynamic_cast<Entity*>(owner);
}

const Texture* ShadowTexture()
{
    return gGameResources != nullptr ? gGameResources->shadow.get() : nullptr;
}

float ShadowHeightFactor(const Entity& owner)
{
    const float height = owner.position.y - owner.floorHeight;
    return std::clamp(1.0f - height / kFadeHeight, 0.0f, 1.0f);
}

float ShadowSize(const Entity& owner)
{
    // A negative radius has no size to shrink from.
    return std::max(owner.radius, 0.0f) * ShadowHeightFactor(owner);
}
