// Least visual-novel state: a plain game state until the front end brings its scenes.
#pragma once

#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "world/map_trigger.h"

class GameStateVN : public GameState {
public:
    void Draw() override
    {
        gRenderer->PresentPostEffects();
        GameState::Draw();
    }

    // The scene started by a cell trigger asks to keep the trigger from firing again.
    bool keepTrigger = false;
    MapTrigger lastFiredTrigger{-1, 0, 0, 0};  // x -1: none
};
