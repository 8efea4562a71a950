/*
 * Draws one menu frame and handles its input along the way. Draw shows the credits alone while
 * they last, and after them the background, the elements, the status line and, during a capture,
 * the key prompt. Clicks are handed out between the draws, so an action that sets capturingKey
 * brings up the prompt in the same frame.
 */
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <iostream>

#include "core/settings/settings.h"
#include "core/vars/key_bindings.h"
#include "definitions/store/game_resources.h"
#include "frontend/menu/button.h"
#include "frontend/menu/menu.h"
#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "world/hud_drawing.h"

std::string CapturedBindingName;

namespace {
// A or right shoulder.
constexpr uint16_t kPadClickButtons = PadButton::A | PadButton::RightShoulder;

bool ClickThisFrame(const InputState& input)
{
    const bool mouse = input.hasFocus && input.mousePressed[sf::Mouse::Left];
    // Only a fresh press counts, and the two buttons count as one: pressing the shoulder while A
    // is already held is no new click, because the previous state has one of them down.
    const bool pad =
        (input.padState.buttons & kPadClickButtons) != 0 && (input.previousPadState.buttons & kPadClickButtons) == 0;
    return mouse || pad;
}

// No fade in progress and no transition pending: the menu takes clicks.
bool MenuStateSettled()
{
    return !MenuState || (MenuState->fade == 0.0f && MenuState->transitionTarget == 0);
}
}  // namespace

void Menu::Draw()
{
    sf::RenderWindow& window = *gRenderer->window;
    window.clear(sf::Color::Black);
    // While a level is pending the frame stays black, and no element is drawn or gets a click.
    if (WorldState && WorldState->pendingLevel != -1)
        return;
    if (credits.Draw(window))
        return;
    DrawBackground();
    DrawElements();
    DrawStatus();
    if (capturingKey)
        CaptureKey();
}

void Menu::DrawBackground()
{
    sf::RenderWindow& window = *gRenderer->window;
    const PageArt* art = ArtOfPage();
    // A page with its own picture is done here; the main background and the shade are only for the
    // others.
    if (art && art->picture) {
        DrawStretched(window, *art->picture);
        return;
    }
    // The condition is evaluated first, so Loaded() has run before picture is read.
    DrawStretched(window, mainArt.Loaded().picture ? *mainArt.picture : MenuShade());
    // Only page 0 with a level loaded goes without this shade on top; page 7, for example, gets
    // it.
    if (!(LevelLoaded() && page == 0))
        DrawStretched(window, MenuShade());
}

void Menu::DrawElements()
{
    const bool click = ClickThisFrame(gRenderer->input);
    // An action may change the page: the elements after it draw, and may take the same click, on
    // the new page. One that starts a transition keeps the click from the elements after it.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        elements[i]->Draw();
        if (click && MenuStateSettled())
            elements[i]->Update();
    }
}

void Menu::DrawStatus()
{
    if (gGameResources && gSettings)
        DrawStatusLine(*gRenderer->window, statusText, *gGameResources,
                       {gSettings->uiScaleX, gSettings->uiScaleY, gRenderer->interfaceScale});
}

void Menu::CaptureKey()
{
    sf::RenderWindow& window = *gRenderer->window;
    if (gGameResources && gGameResources->inputPrompt) {
        const sf::Vector2i windowSize(window.getSize());
        const sf::Vector2i promptSize(gGameResources->inputPrompt->getSize());
        sf::Sprite prompt(*gGameResources->inputPrompt);
        // Whole-number halves keep the prompt on whole pixels: a width of 301 in a window of 1280
        // starts at 640 - 150 = 490.
        prompt.setPosition(static_cast<float>(windowSize.x / 2 - promptSize.x / 2),
                           static_cast<float>(windowSize.y / 2 - promptSize.y / 2));
        window.draw(prompt);
    }
    const InputState& input = gRenderer->input;
    // Without focus the prompt stays up and the capture goes on waiting.
    if (!input.hasFocus)
        return;
    // The first hit returns, so of several keys pressed in one frame the lowest code wins.
    for (int code = 0; code < InputState::PolledKeys; ++code) {
        if (!input.keyPressed[code])
            continue;
        // Cleared before the test for Escape, so Escape ends the capture and leaves the binding
        // alone.
        capturingKey = false;
        if (code == sf::Keyboard::Escape)
            return;
        const std::string name = input.GetKeyName(code);
        std::cout << name << "\n" << std::flush;
        if (ClickedButton)
            ClickedButton->label = name;
        SetBinding(code, CapturedBindingName);
        return;
    }
}
