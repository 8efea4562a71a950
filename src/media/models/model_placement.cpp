/*
 * Multiplies a model's placement onto the current GL matrix. The last call acts on a vertex first,
 * so the code reads from the outermost step to the innermost.
 */
#include "media/models/model_placement.h"

#include <GL/glew.h>

#include "media/models/model.h"

namespace {

void Rotate(float degrees, float x, float y, float z, PlacementSteps steps)
{
    // Turning by 0 degrees changes nothing, so SkipNeutral saves the call without altering the
    // result.
    if (steps == PlacementSteps::SkipNeutral && degrees == 0.0f)
        return;
    glRotatef(degrees, x, y, z);
}

}  // namespace

void ApplyModelPlacement(const Model& model, float yaw, PlacementSteps steps)
{
    const bool all = steps == PlacementSteps::All;
    glTranslatef(model.position.x, model.position.y, model.position.z);
    if (model.useSecondScale)
        glScalef(model.secondScale.x, model.secondScale.y, model.secondScale.z);
    if (model.useSecondRotation) {
        Rotate(model.secondRotation.x, 1, 0, 0, steps);
        Rotate(model.secondRotation.y, 0, 1, 0, steps);
        Rotate(model.secondRotation.z, 0, 0, 1, steps);
    }
    Rotate(model.rotation.x, 1, 0, 0, steps);
    // The yaw argument stands in for rotation.y, so a caller can turn the model without changing
    // it.
    Rotate(yaw, 0, 1, 0, steps);
    Rotate(model.rotation.z, 0, 0, 1, steps);
    if (all || model.scale != sf::Vector3f(1.0f, 1.0f, 1.0f))
        glScalef(model.scale.x, model.scale.y, model.scale.z);
    // The offset is scaled along with the model: 4 units at scale 0.5 move it by 2.
    if (all || model.offset != sf::Vector3f())
        glTranslatef(model.offset.x, model.offset.y, model.offset.z);
}
