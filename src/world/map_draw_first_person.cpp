// The first-person view: the player's view model in front of the level, and the weapon drawn
// straight into the window when no post-effect chain does it later.
#include <SFML/Graphics/RenderWindow.hpp>

#include "core/settings/settings.h"
#include "media/models/md3.h"
#include "media/renderer/renderer.h"
#include "world/level_draw_record.h"
#include "world/map.h"
#include "world/map_draw_steps.h"

namespace {

// The view model of the weapon in hand when it is an MD3 whose muzzle flash is showing.
MD3* FlashingViewModel(const Player& player)
{
    const Weapon* weapon = WeaponInHand(&player);
    if (weapon == nullptr || weapon->viewModel == nullptr || weapon->viewModel->kind != 1)
        return nullptr;
    auto* model = dynamic_cast<MD3*>(weapon->viewModel);
    return model != nullptr && model->muzzleTime > 0.0f && model->muzzleOn ? model : nullptr;
}

}  // namespace

void DrawFirstPersonView(Map& map)
{
    if (!map.player)
        return;
    Player& player = *map.player;
    MD3* flashing = FlashingViewModel(player);
    const bool muzzle = flashing != nullptr;

    RecordLevelDraw(LevelDrawStep::PlayerView, &player);
    player.Draw();
    const PostEffects& post = gRenderer->post;
    if (!post.active && !post.shadersLoaded && !gSettings->posteffects && gRenderer->window) {
        gRenderer->window->pushGLStates();
        RecordLevelDraw(LevelDrawStep::WeaponSprite, &player);
        player.DrawCurrentWeapon(muzzle);
        gRenderer->window->popGLStates();
    }
    RecordLevelDraw(LevelDrawStep::PlayerPostDraw, &player);
    player.PostDraw();
    if (muzzle) {
        // Once more with the flash surfaces hidden; the flash stays on for the rest of its time.
        flashing->muzzleOn = false;
        RecordLevelDraw(LevelDrawStep::PlayerView, &player);
        player.Draw();
        flashing->muzzleOn = true;
    }
}
