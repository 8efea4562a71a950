// The visual-novel state's late update: the menu key, the clip, advancing the scene, clicks and
// the typing of the text.
#include <SFML/Window/Keyboard.hpp>

#include <cmath>
#include <string>
#include <utility>

#include "core/settings/settings.h"
#include "frontend/game_state_vn.h"
#include "frontend/menu/menu.h"
#include "frontend/vn/vn_button_component.h"
#include "frontend/vn/vn_controller.h"
#include "frontend/vn/vn_object.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "media/texture/texture.h"
#include "media/video/video_clip.h"
#include "platform/input/gamepad.h"

namespace {
bool ScriptWaits()
{
    return gScriptEngine && (gScriptEngine->waitTimer > 0.0f || gScriptEngine->waitForVideo);
}

VNButtonComponent* Clickable(VNObject& object)
{
    return dynamic_cast<VNButtonComponent*>(object.GetController("CONTROLLER:CLICKABLE"));
}
}  // namespace

bool AdvanceRequested(const InputState& input)
{
    // The quick save and load keys are no request to go on.
    if (input.hasFocus && (input.keyPressed[sf::Keyboard::F5] || input.keyPressed[sf::Keyboard::F9]))
        return false;
    return input.IsPadButtonDown(PadButton::A | PadButton::B) || input.AnyKeyPressed(false)
           || input.MouseButtonWentDown(gSettings ? gSettings->fire : 0);
}

void GameStateVN::LateUpdate(float frameTime)
{
    if (!gameToLoad.empty()) {
        LoadAskedGame();
        return;
    }
    InputState& input = gRenderer->input;
    input.relativeMouse = true;
    if (OpenMenuOnRequest(input))
        return;
    AdvanceVideo(frameTime);
    if (!hovered) {
        if (AdvanceRequested(input)) {
            if (!gScriptEngine || (gScriptEngine->waitTimer == 0.0f && !gScriptEngine->waitForVideo))
                Advance();
        } else if (currentScene == "none" && WorldState && !titleShown && transitionTarget == 0) {
            // Nothing runs the scene any more: the level takes over. A pending transition (a map
            // script that started its level on its first line) is left to carry out.
            Reset();
            fade = 0.0f;
            CurrentGameState = WorldState;
        }
    } else if (!videoClip && input.hasFocus && input.mousePressed[0]) {
        pressed = hovered;
        if (VNButtonComponent* clickable = Clickable(*pressed))
            clickable->pressed = true;
    }
    HandleClicks(input);
    TypeText(frameTime);
    GameState::LateUpdate(frameTime);
}

void GameStateVN::LoadAskedGame()
{
    const std::string path = std::exchange(gameToLoad, {});
    if (MenuState && MenuState->menu->LoadGame(path)) {
        if (gScriptEngine)
            gScriptEngine->skipLevelUpdate = true;
        return;
    }
    if (gScriptEngine)
        gScriptEngine->continueRunning = true;
}

bool GameStateVN::OpenMenuOnRequest(const InputState& input)
{
    const bool escape = input.hasFocus && input.WasKeyPressed(sf::Keyboard::Escape);
    if (!(escape || PadStartPressed(input)) || ScriptWaits() || !MenuState)
        return false;
    MenuState->returnTo = this;
    const bool ownMusic = music.Exists();
    if (ownMusic)
        music.Stop();
    PauseSounds();
    if (!ownMusic && WorldState && WorldState->music.Exists())
        WorldState->music.Stop();
    OpenMenu();
    return true;
}

void GameStateVN::AdvanceVideo(float frameTime)
{
    if (!videoClip || !videoTexture)
        return;
    videoClip->Update(*videoTexture, frameTime);
    if (videoClip->time + 0.1f < static_cast<float>(videoClip->frameCount) - 1.0f)
        return;
    videoClip.reset();
    // The "Video" object keeps showing the last frame until the scene hides it or resets.
    shownVideoTextures.push_back(std::move(videoTexture));
    if (gScriptEngine) {
        gScriptEngine->waitForVideo = false;
        gScriptEngine->continueRunning = true;
        gScriptEngine->waitTimer = 0.0f;
    }
}

void GameStateVN::Advance()
{
    if (titleShown) {
        ChangeState(1, "");
        return;
    }
    if (typedText != fullText) {
        typingPosition = static_cast<float>(fullText.getSize());
        return;
    }
    if (FinishSkippable() || !gScriptEngine || ScriptWaits())
        return;
    gScriptEngine->Run(currentScene);
}

bool GameStateVN::FinishSkippable()
{
    bool finished = false;
    for (const auto& object : objects)
        for (EntityController* controller : object->controllers) {
            auto* component = dynamic_cast<VNController*>(controller);
            if (!component || component->unskippable)
                continue;
            const bool wasDone = component->done;
            component->Finish();
            // Buttons, click areas and labels finish nothing: they never hold the scene up.
            finished = finished || (!wasDone && component->done);
        }
    return finished;
}

void GameStateVN::HandleClicks(const InputState& input)
{
    if (!input.mouseReleased[0])
        return;
    if (hovered && hovered == pressed) {
        VNButtonComponent* clickable = Clickable(*hovered);
        hovered = nullptr;
        if (clickable && clickable->pressed && gScriptEngine) {
            std::vector<std::string> call = {clickable->action};
            call.insert(call.end(), clickable->arguments.begin(), clickable->arguments.end());
            pressed = nullptr;
            gScriptEngine->Execute("call", std::move(call));
        }
    }
    pressed = nullptr;
}

void GameStateVN::TypeText(float frameTime)
{
    if (fullText.isEmpty()) {
        typedText = fullText;
        return;
    }
    const std::size_t length = fullText.getSize();
    // Whole characters typed; a position below 0 or not a number types none.
    const std::size_t typed = typingPosition >= static_cast<float>(length) ? length
                              : typingPosition > 0.0f                      ? static_cast<std::size_t>(typingPosition)
                                                                           : 0;
    typedText = fullText.substring(0, typed);
    if (typedText != fullText)
        typingPosition += frameTime * typingSpeed;
}
