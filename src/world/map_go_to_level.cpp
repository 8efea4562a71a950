// Leaving a level: what the player carries into the next one, or, past the last level, the end
// of the game and the way back to the menu.
#include <algorithm>

#include "core/input/input_state.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/player_carry_over.h"
#include "frontend/menu/menu.h"
#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "world/map.h"

namespace {

std::size_t WeaponCount()
{
    const std::size_t count = gGameResources ? gGameResources->weapons.size() : 0;
    return std::min(count, static_cast<std::size_t>(kWeaponSlots));
}

std::size_t LevelCount()
{
    return gGameResources ? gGameResources->levels.size() : 0;
}

void CarryInto(const Player& player, bool weapons)
{
    PlayerCarryOver.health = player.health;
    PlayerCarryOver.armour = player.armour;
    PlayerCarryOver.currentWeapon = player.currentWeapon;
    if (!weapons)
        return;
    for (std::size_t i = 0; i < WeaponCount(); ++i) {
        PlayerCarryOver.magazine[i] = player.weapons[i].magazine;
        PlayerCarryOver.ammunition[i] = player.weapons[i].ammo;
        PlayerCarryOver.owned[i] = player.weapons[i].owned;
    }
}

// The next game starts afresh but for the magazines; a weapon whose magazine is empty gets its
// start ammunition back.
void CarryIntoNextGame(const Player& player)
{
    PlayerCarryOver.health = 100;
    PlayerCarryOver.armour = 0;
    PlayerCarryOver.currentWeapon = -1;
    for (std::size_t i = 0; i < WeaponCount(); ++i) {
        const Weapon& weapon = player.weapons[i];
        const WeaponInfo* info = gGameResources->weapons[i].get();
        PlayerCarryOver.magazine[i] = weapon.magazine;
        PlayerCarryOver.ammunition[i] = weapon.magazine != 0 ? weapon.ammo : (info ? info->ammo : 0);
        PlayerCarryOver.owned[i] = 0;
    }
}

void OpenMainMenu()
{
    MenuState->returnTo = nullptr;
    MenuState->music.Start(1.0f, 0.5f);
    MenuState->ChangeState(0, "");
    CurrentGameState = MenuState;
    MenuState->menu->page = 0;
    gRenderer->input.CenterMouse();
}

}  // namespace

void Map::GoToLevel(int32_t level)
{
    GameState3D& world = *WorldState;
    const int32_t previous = world.currentLevel;
    world.currentLevel = level;
    pendingLevel = level;
    // A negative number names no level either: it ends the game like one past the last, rather
    // than leaving a level running under a number no definition has.
    if (level >= 0 && static_cast<std::size_t>(level) < LevelCount()) {
        CarryInto(*player, level != previous);
        return;
    }
    CarryIntoNextGame(*player);
    pendingLevel = -2;
    world.music.Release();
    world.currentLevel = 0;
    world.transitionTarget = 0;
    // The world's late update deletes this level: nothing of it may be touched from here on.
    world.LateUpdate(1.0f);
    // The quick keys or the pause key of that same frame end the late update before the level
    // request; the game is over all the same.
    if (world.map && world.map->pendingLevel == -2)
        world.map.reset();
    OpenMainMenu();
}
