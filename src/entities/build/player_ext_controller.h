#pragma once
// A player controller that also draws over the heads-up display and can save what it made. The
// level's HUD drawing reaches the build controller through this interface.
#include "entities/entity_controller.h"
#include "world/hud_scales.h"

namespace sf {
class RenderTarget;
}

class PlayerExtController : public EntityController {
public:
    using EntityController::EntityController;

    // Draws into the window's 2D view, laid out for 1280 x 720 and scaled to the window as the rest
    // of the heads-up display is; the base draws nothing.
    virtual bool DrawHud(sf::RenderTarget&, const HudScales&) { return true; }
    virtual void Save() {}
};
