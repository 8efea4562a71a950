#pragma once
// The visual-novel objects as the scene sees them: a small game window with its settings, and
// input read from fake devices, in the test's own working folder ("Startup.log" lands there).
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

#include "core/input/input_state.h"
#include "media/renderer/renderer.h"
#include "support/fake_input_devices.h"
#include "support/files.h"
#include "support/test_renderer.h"

class VNWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        renderer_.emplace(WindowSettings{}, 320, 180);
        InputState& input = gRenderer->input;
        input.devices = &devices;
        input.blockTimer = 0.0f;
        input.hasFocus = true;
        input.relativeMouse = false;
    }
    void TearDown() override { renderer_.reset(); }

    // One input poll with the pointer at (x, y) and these mouse buttons held.
    void Poll(int x, int y, std::set<int> buttons = {})
    {
        sf::Event move{};
        move.type = sf::Event::MouseMoved;
        move.mouseMove = {x, y};
        EventQueue.push_back(move);
        devices.buttonsDown = std::move(buttons);
        gRenderer->input.Update(0.0f);
    }

    static std::unique_ptr<sf::Texture> Picture(unsigned width, unsigned height)
    {
        sf::Image image;
        image.create(width, height, sf::Color::White);
        auto texture = std::make_unique<sf::Texture>();
        EXPECT_TRUE(texture->loadFromImage(image));
        return texture;
    }

    ScopedWorkDir dir;
    FakeInputDevices devices;

private:
    std::optional<TestRenderer> renderer_;
};
