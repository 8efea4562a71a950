// Least visual-novel state: a plain game state until the front end brings its scenes.
#pragma once

#include "core/states/game_state.h"
#include "media/renderer/renderer.h"

class GameStateVN : public GameState {
public:
    void Draw() override
    {
        gRenderer->PresentPostEffects();
        GameState::Draw();
    }
};
