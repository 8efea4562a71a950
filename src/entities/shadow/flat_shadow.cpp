#include "entities/shadow/flat_shadow.h"

#include <GL/glew.h>

#include "core/settings/settings.h"
#include "entities/entity.h"
#include "entities/shadow/stencil_shadow.h"
#include "media/models/model.h"

namespace {

constexpr float kBelowFloor = 0.01f;
constexpr float kLean = 45.0f;  // degrees: the squashed model leans away like a cast shadow
constexpr float kDarkness = 0.5f;

// What the squashing changes on the model, to be given back: a placed decoration keeps its own
// second rotation, so that is kept too.
struct ModelPlacement {
    explicit ModelPlacement(const Model& model)
        : rotation(model.rotation),
          position(model.position),
          scale(model.scale),
          secondScale(model.secondScale),
          secondRotation(model.secondRotation),
          outline(model.outline),
          useSecondScale(model.useSecondScale),
          useSecondRotation(model.useSecondRotation)
    {
    }
    void Restore(Model& model) const
    {
        model.rotation = rotation;
        model.position = position;
        model.scale = scale;
        model.secondScale = secondScale;
        model.secondRotation = secondRotation;
        model.outline = outline;
        model.useSecondScale = useSecondScale;
        model.useSecondRotation = useSecondRotation;
    }

    sf::Vector3f rotation, position, scale, secondScale, secondRotation;
    bool outline, useSecondScale, useSecondRotation;
};

void Squash(Model& model, float factor, float floorHeight)
{
    model.outline = false;
    model.useSecondScale = true;
    model.useSecondRotation = true;
    model.secondScale = {factor, 0.0f, factor};
    model.secondRotation.y = kLean;
    model.rotation.x = kLean;
    model.rotation.y -= kLean;
    model.position.y = floorHeight - kBelowFloor;
}

// One quad over the whole window, drawn only where the stencil holds a count.
void DarkenWindow()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, 1.0, 1.0, 0.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);  // plain black, whatever texture the last draw left bound
    glColor4f(0.0f, 0.0f, 0.0f, kDarkness);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(0.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(1.0f, 0.0f);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

}  // namespace

bool FlatShadowController::DrawShadow()
{
    const Entity* entity = OwnerEntity();
    if (entity == nullptr || model == nullptr || ShadowTexture() == nullptr || gSettings == nullptr)
        return true;
    if (!gSettings->drawshadows || gSettings->shadowstype != 1)
        return true;
    const ModelPlacement saved(*model);
    Squash(*model, ShadowHeightFactor(*entity), entity->floorHeight);
    BeginStencilCount();
    CountInFront();
    model->Draw(nullptr);
    CountOutAtDepth();
    model->Draw(nullptr);
    saved.Restore(*model);

    ShowCounted();
    DarkenWindow();
    EndStencilShadow();
    return true;
}
