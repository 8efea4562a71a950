#pragma once
// The shadow components an object may get, chosen by "shadowstype" when it is made. The level's
// drawing hands each caster a render target, lets it render its shadow image, and draws the
// shadows by kind code: 1 blob, 2 flat, 3 towel.
#include <cstdint>
#include <string>
#include <utility>

#include "entities/entity_controller.h"

class Entity;
class Texture;
namespace sf {
class RenderTexture;
}

class ShadowController : public EntityController {
public:
    ShadowController(std::string name, int32_t kind) : EntityController(std::move(name)) { kindCode = kind; }
    // Called each frame right after the level hands over a render target; only the towel renders.
    virtual bool RenderShadowImage() { return true; }

    // Set: the owner keeps z the other way round from what this shadow draws with, so it is
    // flipped. The enemy factory clears it for blobs and towels.
    bool entityFormZ = true;
    float alpha = 0.5f;                         // the towel's darkness, recomputed each frame
    sf::RenderTexture* renderTarget = nullptr;  // from the renderer's pool, handed over by the level; not owned

protected:
    // The owner as an object of the level; null before it is attached.
    Entity* OwnerEntity() const;
};

// Every kind draws nothing without the shadow picture of the asset store.
const Texture* ShadowTexture();

// The size of a blob or towel: the owner's radius on its floor, shrinking linearly to none at 60
// units above it.
float ShadowSize(const Entity& owner);
// The same fall-off as a factor 0..1, for the squashed model.
float ShadowHeightFactor(const Entity& owner);
