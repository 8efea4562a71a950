/*
 * Passes a level request to LoadLevel, ignoring the second argument.
 */
#include "frontend/menu_stub.h"

#include "world/load_level.h"

void Menu::LoadMap(int32_t level, int32_t, bool startScripts)
{
    LoadLevel(level, startScripts);
}
