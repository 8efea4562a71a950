#include "frontend/game_state_vn_stub.h"

#include <SFML/Graphics/Sprite.hpp>

#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "world/map.h"

namespace {
bool ScriptIsWaiting()
{
    return gScriptEngine && (gScriptEngine->waitTimer > 0.0f || gScriptEngine->waitForVideo);
}

bool KeyOrClick(const InputState& input)
{
    if (input.AnyKeyPressed(false))
        return true;
    for (int button = 0; button < InputState::PolledButtons; ++button)
        if (input.hasFocus && input.mousePressed[button])
            return true;
    return false;
}

const Texture* TitlePicture()
{
    if (!WorldState || !WorldState->map)
        return nullptr;
    return WorldState->map->titleTexture.get();
}
}  // namespace

void GameStateVN::LateUpdate(float frameTime)
{
    if (titleShown && transitionTarget == 0 && !ScriptIsWaiting() && KeyOrClick(gRenderer->input))
        ChangeState(1, "");
    GameState::LateUpdate(frameTime);
}

void GameStateVN::Draw()
{
    gRenderer->PresentPostEffects();
    const Texture* title = titleShown ? TitlePicture() : nullptr;
    if (title && title->getSize().x > 0 && title->getSize().y > 0) {
        sf::RenderWindow& window = *gRenderer->window;
        sf::Sprite picture(*title);
        picture.setScale(static_cast<float>(window.getSize().x) / static_cast<float>(title->getSize().x),
                         static_cast<float>(window.getSize().y) / static_cast<float>(title->getSize().y));
        window.draw(picture);
    }
    GameState::Draw();
}

void GameStateVN::OnTransition()
{
    if (transitionTarget == 1) {
        if (WorldState && WorldState->map)
            WorldState->map->ReadMapFile(true);
        gRenderer->input.Reset(0.1f);
    }
    transitionTarget = 0;
}

void GameStateVN::Start(bool behind, const std::string& scene)
{
    Reset();
    worldBehind = behind;
    if (!gScriptEngine)
        return;
    gScriptEngine->currentScript.clear();
    gScriptEngine->runningLocals = nullptr;
    if (gScriptEngine->Run(scene) == 1)
        currentScene = scene;
}

void GameStateVN::RunBoundScript(const std::string& scriptName)
{
    if (!gScriptEngine)
        return;
    ScriptEngine& engine = *gScriptEngine;
    GameState* const previousState = CurrentGameState;
    const std::string previousScript = engine.currentScript;
    const int32_t previousTarget = transitionTarget;
    const float previousFade = fade;
    const std::string previousScene = currentScene;

    currentScene = scriptName;
    CurrentGameState = this;
    worldBehind = true;
    engine.currentScript.clear();
    engine.runningLocals = nullptr;
    engine.Run(scriptName);
    if (textBoxShown || engine.waitTimer > 0.0f || engine.waitForVideo)
        return;

    engine.currentScript = previousScript;
    Script* script = engine.FindScript(previousScript);
    engine.runningLocals = script ? &script->localVariables : nullptr;
    transitionTarget = previousTarget;
    CurrentGameState = previousState;
    fade = previousFade;
    currentScene = previousScene;
}

void GameStateVN::Reset()
{
    if (!keepSounds)
        StopAllSounds();
    deferredCommands.clear();
    deferredCommandLines.clear();
    currentScene.clear();
    worldBehind = false;
    titleShown = false;
    textBoxShown = false;
    ++resetCount;
}
