#pragma once
// The three shadow components an object may get, chosen by "shadowstype" when it is made. The
// level's drawing picks them by kind code and name; their drawing comes with the shadows.
#include <cstdint>
#include <string>
#include <utility>

#include "entities/entity_controller.h"

class Model;
namespace sf {
class RenderTexture;
}

class ShadowController : public EntityController {
public:
    ShadowController(std::string name, int32_t kind) : EntityController(std::move(name)) { kindCode = kind; }
    // Called each frame right after the level hands over a render target; only the towel renders.
    virtual bool RenderShadowImage() { return true; }

    bool entityFormZ = true;  // the owner's z is stored negated and flipped for drawing
    float alpha = 0.5f;
    sf::RenderTexture* renderTarget = nullptr;  // from the level's pool, not owned
};

// The shadow picture on a flat quad at the owner's feet.
class BlobShadowController : public ShadowController {
public:
    static constexpr int32_t kKind = 1;
    // Each blob lies at a slightly different height, so that overlapping ones do not flicker.
    explicit BlobShadowController(std::string name);
};

// The owner's model squashed onto the floor.
class FlatShadowController : public ShadowController {
public:
    static constexpr int32_t kKind = 2;
    FlatShadowController(std::string name, Model* model) : ShadowController(std::move(name), kKind), model(model) {}

    Model* model;  // the owner's, not owned
};

// The model's silhouette from the nearest light, laid on the floor.
class TowelShadowController : public ShadowController {
public:
    static constexpr int32_t kKind = 3;
    TowelShadowController(int32_t viewDistance, std::string name, Model* model, float sizeFactor);

    float lightDirection[3];
    float viewDistance;
    Model* model;  // the owner's, not owned
    float sizeFactor;
};
