/*
 * Sets the starting values of two shadow components, chiefly the randomly spread sort value.
 */
#include "entities/enemy/shadow_controllers.h"

#include <cmath>

#include "core/math/random_percent.h"

BlobShadowController::BlobShadowController(std::string name) : ShadowController(std::move(name), kKind)
{
    sortValue = (1.0f + 0.09f * static_cast<float>(RandomPercent())) * 0.001f;
}

TowelShadowController::TowelShadowController(int32_t distance, std::string name, Model* model, float sizeFactor)
    : ShadowController(std::move(name), kKind),
      viewDistance(static_cast<float>(distance)),
      model(model),
      sizeFactor(sizeFactor)
{
    // Scales (1, -1, -1) to unit length: three squares of 1/3 add up to 1.
    const float unit = 1.0f / std::sqrt(3.0f);
    lightDirection[0] = unit;
    lightDirection[1] = -unit;
    lightDirection[2] = -unit;
    // A draw of 0 gives 0.02, already above the blob's 0.00991 for a draw of 99.
    sortValue = (1.0f + 0.09f * static_cast<float>(RandomPercent())) * 0.01f + 0.01f;
}
