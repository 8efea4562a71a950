#include "world/start_vn_scene.h"

#include "frontend/game_state_vn.h"
#include "states/game_state.h"

void StartVNScene(const std::string& scriptName)
{
    CurrentGameState = VNState;
    VNState->Start(true, scriptName);
    // Shown at once over the level, without a fade.
    VNState->fade = 0.0f;
    VNState->transitionTarget = 0;
}
