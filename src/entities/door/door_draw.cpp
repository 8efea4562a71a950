// Drawing the leaf: placed and turned by hand, since a mesh draw applies no transform. The leaf is
// built in mesh space, (x, -y, -z) of the world, like every engine-made mesh.
#include <GL/glew.h>

#include "entities/door/door.h"
#include "entities/running_level.h"
#include "media/lights/lighting_environment.h"
#include "world/map.h"

namespace {
constexpr float kHingeOffset = 20.0f;
}  // namespace

void Door::Draw()
{
    if (!mesh)
        return;
    Map* level = RunningLevel();
    if (level)
        level->UpdateLightsToEntity(this);
    mesh->position = position;
    if (type == DoorType::kSwing) {
        // Back onto the hinge, where the swing turns the leaf about.
        if (baseYaw == 0.0f)
            mesh->position.x -= kHingeOffset;
        else
            mesh->position.z -= kHingeOffset;
    }
    mesh->rotation = {0.0f, baseYaw + angle, 0.0f};
    const bool lines = CurrentLightingEnvironment().wireframe;
    if (lines)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPushMatrix();
    glTranslatef(mesh->position.x, mesh->position.y, -mesh->position.z);
    glRotatef(mesh->rotation.y, 0.0f, 1.0f, 0.0f);
    glScalef(1.0f, -1.0f, -1.0f);
    mesh->Draw();
    glPopMatrix();
    if (lines)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (level)
        level->currentLights = &level->lights.Pointers();
}
