/*
 * Deletes the program's long-lived parts in one fixed order, clearing the current-state pointer
 * before the states it may point to are gone.
 */
#include "app/application.h"

#include "frontend/menu/menu.h"
#include "world/map.h"

void Application::DeleteInShutdownOrder() noexcept
{
    renderer.Delete();
    resources.Delete();
    settings.Delete();
    const GameState* current = CurrentGameState;
    if (current && (current == worldState.get() || current == menuState.get() || current == vnState.get()))
        CurrentGameState = nullptr;
    worldState.Delete();
    menuState.Delete();
    vnState.Delete();
    scriptEngine.Delete();
}
