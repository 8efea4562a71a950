#pragma once
// A player controller that also draws over the heads-up display and can save what it made. The
// level's HUD drawing reaches the build controller through this interface.
#include "entities/entity_controller.h"

namespace sf {
class RenderTarget;
}

class PlayerExtController : public EntityController {
public:
    using EntityController::EntityController;

    // Draws into the window's 2D view with the default render states; the base draws nothing.
    virtual bool DrawHud(sf::RenderTarget&) { return true; }
    virtual void Save() {}
};
