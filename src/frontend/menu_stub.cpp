#include "frontend/menu_stub.h"

#include "states/game_state.h"
#include "world/map.h"

void Menu::LoadMap(int32_t, int32_t, bool)
{
    WorldState->map.reset();
    MenuState->music.Start(1.0f, 0.5f);
    MenuState->ChangeState(0, "");
    WorldState->currentLevel = 0;
    MenuState->menu->page = 0;
}
