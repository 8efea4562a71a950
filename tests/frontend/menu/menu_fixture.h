#pragma once
// The menu in its game state over a 1280 x 720 window, beside the world state (no level until a
// test makes one), with sound on loopback and a data folder of the test's own; input comes from
// a fake keyboard, mouse and pad, frames have a fixed length.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <memory>
#include <string>

#include "core/input/input_state.h"
#include "frontend/menu/button.h"
#include "frontend/menu/element.h"
#include "frontend/menu/menu.h"
#include "states/game_state.h"
#include "support/fake_input_devices.h"
#include "support/level_game_states.h"
#include "support/sound_system_fixture.h"

class MenuTest : public SoundSystemTest, protected LevelGameStates {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    Menu& TheMenu() { return *menuState.menu; }
    InputState& Input();
    // The test font as "Fonts/Menu.ttf" and a tone as "Menu/Hover.wav" and "Menu/Click.wav".
    void WriteFontAndSounds();
    // A 4 x 4 picture of one colour under the data folder.
    void WritePicture(const std::string& path, sf::Color colour);
    // One frame as the menu state runs it: input, update, drawing.
    void Frame(float dt = kFrame);
    void PointAt(sf::Vector2f where);
    // The window as the last drawing left it.
    sf::Image Shown();
    // A level in the world state (an empty map: the menu only asks whether one is there).
    void LoadALevel();
    // Builds the menu from this "Scripts/Menu.script" at its first update (no credits).
    void BuildFrom(const std::string& script);
    // A new menu built from the lines and faded in; its first element, when it is a T.
    template <typename T>
    T* BuildFirst(const std::string& script)
    {
        MenuState->menu = std::make_unique<Menu>();
        BuildFrom(script);
        menuState.fade = 0.0f;
        return TheMenu().elements.empty() ? nullptr : dynamic_cast<T*>(TheMenu().elements[0].get());
    }
    // A press frame and a release frame: the click sound plays at the second.
    void Click();
    // A button's hit rectangle as the text measures it at scale 1 on the window.
    sf::FloatRect Measured(const Button& button);

    FakeInputDevices devices;
    GameStateMenu menuState{std::make_unique<Menu>()};
};
