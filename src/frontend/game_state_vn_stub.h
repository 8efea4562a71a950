// Least visual-novel state: a plain game state until the front end brings its scenes.
#pragma once

#include "media/renderer/renderer.h"
#include "states/game_state.h"

class GameStateVN : public GameState {
public:
    void Draw() override
    {
        gRenderer->PresentPostEffects();
        GameState::Draw();
    }
};
