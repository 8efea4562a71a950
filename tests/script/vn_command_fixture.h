#pragma once
// The visual-novel state current over a small window, with the sound system on loopback devices
// and the settings at 1920 x 1080; a scene script "S" is the running script. The working folder
// is the data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "core/text/tokenize.h"
#include "frontend/game_state_vn.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/level_game_states.h"
#include "support/script_lines.h"
#include "support/sound_system_fixture.h"

class VNCommandTest : public SoundSystemTest, protected LevelGameStates {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        OpenLevelStates();
        gSettings->width = 1920.0f;
        gSettings->height = 1080.0f;
        CurrentGameState = &vn;
        vn.currentScene = "S";  // a scene runs: the state does not give way to the world
        UseScene({"__DUMMY__", "halt"});
        ClearLog();
    }
    void TearDown() override
    {
        vn.Reset();
        CloseLevelStates();
        SoundSystemTest::TearDown();
    }

    // The running script "S" of these lines (source line i is line i), about to run line 1.
    Script& UseScene(const std::vector<std::string>& lines)
    {
        engine.scripts["S"] = ScriptOfLines(lines);
        Script& script = engine.scripts["S"];
        script.nextLine = 1;
        engine.currentScript = "S";
        engine.runningLocals = &script.localVariables;
        return script;
    }

    // One command line from outside a step; the handler's status.
    int32_t Line(const std::string& line)
    {
        const Tokens words = Tokenize(line);
        return engine.Execute(words[0], std::vector<std::string>(words.begin() + 1, words.end()));
    }
    void Lines(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            Line(line);
    }

    // A picture file of that size under the data folder, declared with "image".
    void Declare(const std::string& name, unsigned width = 40, unsigned height = 20)
    {
        WriteFileBytes("Pictures/" + name + ".png", PngBytes(width, height));
        Line("image " + name + " Pictures/" + name + ".png");
    }

    static bool Logged(const std::string& text) { return LogText().find(text) != std::string::npos; }
};
