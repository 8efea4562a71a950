/*
 * Runs the playing state: Update steps the level and toggles the console, LateUpdate acts on keys
 * and level requests, and Draw paints the level, the overlays and the fade. Level changes are not
 * made where they are asked for. They wait as a number, in this state's pendingLevel or in the
 * map's, until a late update carries them out. OnTransition, reached from the base's fade step at
 * full black, passes its request to the map, so the map may be null in nearly every method and is
 * tested there.
 */
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <cmath>

#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "frontend/menu/menu.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "script/script_engine.h"
#include "states/cheat_codes.h"
#include "states/game_state.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {
const char* const kQuickSavePath = "Saves/SlotQuick.save";

InputState& Input()
{
    return gRenderer->input;
}

// While this holds, Escape and START do not open the menu.
bool ScriptIsWaiting()
{
    return gScriptEngine && (gScriptEngine->waitTimer > 0.0f || gScriptEngine->waitForVideo);
}

bool FocusedKeyPressed(sf::Keyboard::Key key)
{
    return Input().hasFocus && Input().WasKeyPressed(key);
}

void DrawCursor()
{
    gRenderer->window->setMouseCursorGrabbed(false);
    if (!gGameResources || !gGameResources->cursor)
        return;
    sf::Sprite cursor(*gGameResources->cursor);
    cursor.setPosition(Input().GetMousePosition());
    gRenderer->window->draw(cursor);
}
}  // namespace

GameState3D::GameState3D(std::unique_ptr<CollisionWorld> world) : collisionWorld(std::move(world)) {}

GameState3D::~GameState3D()
{
    // The level goes first: its objects still hold shapes of the collision world.
    map.reset();
    if (collisionWorld)
        collisionWorld->Clear();
}

void GameState3D::Update(float frameTime)
{
    int32_t consoleKey = gSettings->console;
    if (consoleKey != -1 && Input().hasFocus && Input().WasKeyPressed(consoleKey) && ConsoleAllowed) {
        consoleLine.clear();
        consoleOpen = !consoleOpen;
        // The cursor is set free while the console is open and held in the window again once it
        // closes.
        gRenderer->window->setMouseCursorGrabbed(!consoleOpen);
    }
    if (map)
        map->Update(frameTime);
}

void GameState3D::LateUpdate(float frameTime)
{
    // The menu turns relative mouse off and vertical sync on in its own frames, so both are set
    // back here each frame.
    Input().relativeMouse = true;
    gRenderer->window->setVerticalSyncEnabled(gRenderer->windowSettings.vsync != 0);
    if (map) {
        // Ending here skips the level requests, the volumes and the fade step for this frame.
        if (HandleLevelKeys())
            return;
        HandleLevelRequest();
    }
    if (pendingLevel != -1) {
        Menu::LoadMap(pendingLevel, 0, true);
        pendingLevel = -1;
    }
    // A new game clears this flag so that loading its first level leaves the input alone; it must
    // be set again only after the load above.
    inputReset = true;
    GameState::LateUpdate(frameTime);
}

bool GameState3D::HandleLevelKeys()
{
    if (FocusedKeyPressed(sf::Keyboard::F5) && gSettings->quickSaveAllowed) {
        MenuState->menu->SaveGame(kQuickSavePath);
        return true;
    }
    if (FocusedKeyPressed(sf::Keyboard::F9) && gSettings->quickSaveAllowed) {
        MenuState->menu->LoadGame(kQuickSavePath);
        return true;
    }
    bool pause = FocusedKeyPressed(sf::Keyboard::Escape) || PadStartPressed(Input());
    if (pause && !ScriptIsWaiting()) {
        // The menu's resume goes back to the state stored here and restarts its music and the
        // paused sounds.
        MenuState->returnTo = this;
        music.Stop();
        PauseSounds();
        OpenMenu();
        return true;
    }
    return false;
}

void GameState3D::HandleLevelRequest()
{
    if (map->pendingLevel >= 0)
        Menu::LoadMap(map->pendingLevel, 0, true);
    // The map is tested again because LoadMap ran in between. A request of -2 drops the level and
    // shows the menu.
    if (map && map->pendingLevel == -2) {
        map.reset();
        MenuState->ChangeState(0, "");
        OpenMenu();
    }
}

void GameState3D::Draw()
{
    // A new game makes this state current with pendingLevel 0 while an old map may still exist;
    // that map must not show before the load.
    bool levelShown = map && pendingLevel == -1;
    if (levelShown)
        map->Draw();
    // The argument is false under a fade that hides the window, since the picture would be covered
    // anyway.
    gRenderer->PresentPostEffects(!FadeHidesWindow());
    if (levelShown) {
        if (map->player) {
            map->player->DrawCurrentWeapon(false);
            if (gRenderer->post.active)
                map->player->DrawCurrentWeapon(true);
        }
        if (gSettings->hudShown)
            map->DrawHUD();
        // Codes are matched as part of drawing, so they work only in frames that show the level,
        // and before the console handles the same typed text.
        DrawCheatCodes();
        if (consoleOpen)
            DrawConsole();
    }
    if (!map)
        DrawCursor();
    // Comes last so that the fade covers the HUD, the console and the cursor too.
    GameState::Draw();
}

void GameState3D::DrawCheatCodes()
{
    if (map->player)
        MatchTypedCheatCodes(*map->player, Input());
}

void GameState3D::DrawConsole()
{
    RawMouseDelta = {0, 0};
    InputState& input = Input();
    if (input.hasFocus) {
        if (input.AnyKeyPressed(true))
            consoleLine += input.GetTypedText();
        if (input.WasKeyPressed(sf::Keyboard::Enter)) {
            // The line is copied and the console closed before the command runs, so the command
            // finds the console already empty and shut.
            std::string line = consoleLine;
            consoleLine.clear();
            consoleOpen = false;
            ConsoleCommand(line);
        }
        if (input.WasKeyPressed(sf::Keyboard::BackSpace) && !consoleLine.empty())
            consoleLine.pop_back();
        static const std::pair<sf::Keyboard::Key, char> kPunctuation[] = {{sf::Keyboard::Space, ' '},
                                                                          {sf::Keyboard::SemiColon, ';'},
                                                                          {sf::Keyboard::Quote, '"'},
                                                                          {sf::Keyboard::Period, '.'},
                                                                          {sf::Keyboard::Slash, '/'}};
        for (const auto& [key, c] : kPunctuation)
            if (input.WasKeyPressed(key))
                consoleLine += c;
        if (input.WasKeyPressed(sf::Keyboard::Escape))
            consoleOpen = false;
    }
    sf::RenderWindow& window = *gRenderer->window;
    sf::RectangleShape bar(sf::Vector2f(static_cast<float>(window.getSize().x), 24.0f));
    bar.setFillColor(sf::Color::White);
    window.draw(bar);
    if (gGameResources && gGameResources->cutsceneFont) {
        sf::Text text(consoleLine, *gGameResources->cutsceneFont, 14);
        text.setFillColor(sf::Color::Black);
        text.setPosition(5.0f, 5.0f);
        window.draw(text);
    }
}

// Target 1 goes to the level named in the argument, 2 to the next one, and 3 starts the current
// one again.
void GameState3D::OnTransition()
{
    if (map) {
        if (transitionTarget == 1) {
            // A fraction is rounded down: "3.7" goes to level 3.
            map->GoToLevel(static_cast<int32_t>(std::floor(TextToFloat(transitionArgument))));
        } else if (transitionTarget == 2) {
            map->exits.clear();
            map->GoToLevel(currentLevel + 1);
        } else if (transitionTarget == 3) {
            // The next late update loads this level again; the script globals go back to the copy
            // the map kept, undoing changes made since.
            map->pendingLevel = currentLevel;
            if (gScriptEngine)
                gScriptEngine->globalVariables = {map->savedGlobals.begin(), map->savedGlobals.end()};
            Input().Reset(0.1f);
        }
    }
    // Without this the fade step would stay at full black and call this method again every frame.
    transitionTarget = 0;
}

std::optional<float> RunningLevelZoom()
{
    if (!WorldState || !WorldState->map)
        return std::nullopt;
    return WorldState->map->player ? WorldState->map->player->zoom : 0.0f;
}
