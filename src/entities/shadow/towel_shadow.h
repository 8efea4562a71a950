#pragma once
// The model's silhouette, rendered from the nearest light into an off-screen image, laid on the
// floor as a square (the towel) and kept on the surface by the stencil buffer. The image is
// rendered late in one frame and laid down early in the next, so it shows the previous frame.
#include <SFML/System/Vector3.hpp>
#include <string>

#include "entities/shadow/shadow_controller.h"

class Model;

class TowelShadowController : public ShadowController {
public:
    static constexpr int32_t kKind = 3;
    // A negative view distance puts the model in front of the silhouette camera.
    TowelShadowController(int32_t viewDistance, std::string name, Model* model, float sizeFactor);

    // Renders the silhouette into the render target with this frame's darkness and light
    // direction. False without a render target or once the owner is removed.
    bool RenderShadowImage() override;
    // The towel in three stencil passes; false without a render target.
    bool DrawShadow() override;
    // The square at the owner's floor plus `heightOffset`, darkened by the silhouette.
    virtual void DrawTowel(float heightOffset);

    sf::Vector3f lightDirection;  // normalised
    float viewDistance;
    Model* model;  // the owner's, not owned
    float sizeFactor;

private:
    void RenderSilhouette();
};
