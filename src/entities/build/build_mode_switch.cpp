/*
 * Creates the player's build controller on first use and afterwards only flips its active flag, so
 * the same controller and its placed objects are kept.
 */
#include "entities/build/build_mode_switch.h"

#include "entities/build/player_build_controller.h"
#include "entities/player/player.h"

void SwitchBuildMode(Player& player)
{
    if (player.buildController) {
        player.buildController->active = !player.buildController->active;
        return;
    }
    auto* controller = new PlayerBuildController("BUILDCONTROLLER");
    player.AddController(controller);
    // A second pointer for quick access; the controller list keeps ownership.
    player.buildController = controller;
}

void SaveBuildMode(Player& player)
{
    if (player.buildController)
        player.buildController->Save();
}
