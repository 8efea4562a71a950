#include <SFML/Graphics/Sprite.hpp>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "definitions/readers/definition_readers.h"
#include "definitions/store/game_resources.h"
#include "entities/player_carry_over.h"
#include "frontend/game_state_vn.h"
#include "frontend/menu/menu.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map.h"

namespace {
InputState& Input()
{
    return gRenderer->input;
}

bool ScriptIsWaiting()
{
    return gScriptEngine && (gScriptEngine->waitTimer > 0.0f || gScriptEngine->waitForVideo);
}
}  // namespace

GameStateMenu::GameStateMenu(std::unique_ptr<Menu> ownedMenu) : menu(std::move(ownedMenu)) {}

// Menu is only declared in the header.
GameStateMenu::~GameStateMenu() = default;

void GameStateMenu::Update(float frameTime)
{
    menu->Update(frameTime);
}

void GameStateMenu::LateUpdate(float frameTime)
{
    InputState& input = Input();
    input.relativeMouse = false;
    if (fade == 0.0f) {
        bool escape = input.hasFocus && input.WasKeyPressed(sf::Keyboard::Escape);
        if ((escape || PadStartPressed(input)) && WorldState && WorldState->map && !ScriptIsWaiting())
            ChangeState(2, "");
    }
    GameState::LateUpdate(frameTime);
}

void GameStateMenu::Draw()
{
    // The menu clears the window before it draws.
    gRenderer->PresentPostEffects(false);
    // The credits draw nothing else: under a fade that hides the window their picture would only be
    // drawn to be covered, and the first frame would wait for the GL driver to build its first
    // drawing pipeline for it.
    if (menu->credits.Done() || !FadeHidesWindow())
        menu->Draw();
    sf::RenderWindow& window = *gRenderer->window;
    window.setMouseCursorGrabbed(false);
    // Under a fade that hides the window the cursor would only be drawn to be covered.
    if (gGameResources && gGameResources->cursor && !FadeHidesWindow()) {
        sf::Sprite cursor(*gGameResources->cursor);
        cursor.setPosition(Input().GetMousePosition());
        window.draw(cursor);
    }
    // The menu always runs with vertical sync; the world sets the configured value back.
    window.setVerticalSyncEnabled(true);
    GameState::Draw();
}

void GameStateMenu::OnTransition()
{
    Input().Reset(0.1f);
    if (transitionTarget == 1)
        StartNewGame();
    else if (transitionTarget == 2)
        Resume();
    else if (transitionTarget == 3)
        LoadSelectedSave();
    transitionTarget = 0;
}

void GameStateMenu::StartNewGame()
{
    if (gGameResources)
        gGameResources->ResetScriptAssetsForNewGame();
    ReloadMapInfos();
    ReloadWeaponInfos();
    gSettings->gravity = 970.0f;
    gSettings->timeScale = 1.0f;
    music.Stop();
    WorldState->inputReset = false;
    WorldState->pendingLevel = 0;
    if (WorldState->map)
        WorldState->map->mapVariables.clear();
    if (gScriptEngine)
        gScriptEngine->globalVariables.clear();
    PlayerDefinitionName.clear();
    int32_t startWeapon = gGameResources ? gGameResources->gameInfo.startWeapon : 0;
    std::vector<int32_t> magazines = gGameResources ? StartMagazines(*gGameResources) : std::vector<int32_t>();
    ResetCarryOverForNewGame(PlayerCarryOver, startWeapon, magazines);
    ChangeState(0, "");
    CurrentGameState = WorldState;
}

void GameStateMenu::Resume()
{
    // "return" is offered even before any state was left for the menu: then there is
    // nothing to go back to and the menu stays.
    if (!returnTo)
        return;
    returnTo->music.Resume();
    if (returnTo == VNState && !VNState->music.Exists())
        WorldState->music.Resume();
    ResumePausedSounds();
    Input().CenterMouse();
    music.Stop();
    ChangeState(0, "");
    CurrentGameState = returnTo;
}

void GameStateMenu::LoadSelectedSave()
{
    if (menu->selectedSavePath.empty() || !menu->LoadGame(menu->selectedSavePath))
        return;
    ChangeState(0, "");
    Input().CenterMouse();
    music.Stop();
    if (CurrentGameState == MenuState)
        CurrentGameState = WorldState;
    menu->selectedSavePath.clear();
}

void OpenMenu()
{
    MenuState->music.Start(1.0f, 0.5f);
    MenuState->ChangeState(0, "");
    CurrentGameState = MenuState;
    MenuState->menu->page = 0;
    Input().CenterMouse();
}
