#pragma once
// A small level played frame by frame as the game's loop plays it: the keys read from a fake
// keyboard, the current state's update and late update, then the script pump. Scripts are written
// into the data folder and loaded as the game loads them, with their closing lines.
#include <SFML/Window/Keyboard.hpp>

#include <string>

#include "app/frame_loop.h"
#include "core/runtime/globals.h"
#include "frontend/save/save_level_fixture.h"
#include "media/renderer/renderer.h"
#include "support/fake_input_devices.h"

class PlayedLevelTest : public SaveLevelTest {
protected:
    static constexpr float kFrame = 0.04f;

    void SetUp() override
    {
        SaveLevelTest::SetUp();
        gRenderer->input.devices = &keys;
        gRenderer->input.blockTimer = 0.0f;
    }
    void TearDown() override
    {
        gRenderer->input.devices = &SystemInputDevices();
        SaveLevelTest::TearDown();
    }

    void AddScript(const std::string& name, const std::string& text, ScriptKind kind = ScriptKind::Other)
    {
        const std::string path = DataFolder + "Scripts/" + name + ".script";
        WriteFileBytes(path, text);
        Script script;
        script.kind = kind;
        ASSERT_TRUE(script.Load(path)) << path;
        engine.scripts[name] = std::move(script);
    }

    void Frame()
    {
        FrameTime = kFrame;
        gRenderer->input.Update(kFrame);
        CurrentGameState->Update(kFrame);
        CurrentGameState->LateUpdate(kFrame);
        PumpScripts(engine, kFrame);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // The key goes down for one frame and up in the next.
    void Press(int code)
    {
        keys.keysDown.insert(code);
        Frame();
        keys.keysDown.erase(code);
        Frame();
    }
    // Presses Space until the scene gives way to the level; false when it never does.
    bool PlayedToTheLevel()
    {
        for (int i = 0; i < 8 && CurrentGameState != &world; ++i)
            Press(sf::Keyboard::Space);
        return CurrentGameState == &world;
    }
    std::string Global(const std::string& name)
    {
        const auto found = engine.globalVariables.find("global." + name);
        return found == engine.globalVariables.end() ? std::string() : found->second;
    }

    FakeInputDevices keys;
};
