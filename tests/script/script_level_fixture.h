#pragma once
// A running level with its player, the game states around it and a small game window, in a
// working folder of the test's own ("Data/" its data folder) with its settings; the world state is
// current and "Startup.log" empty when a test starts.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "entities/player/player_window_level.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/scoped_data_folder.h"

class ScriptLevelTest : public ::testing::Test, protected PlayerWindowLevel {
protected:
    void SetUp() override
    {
        gSettings = &settings;  // before the window, which would make its own
        OpenLevel();
        CurrentGameState = &world;
        ClearLog();
    }
    void TearDown() override
    {
        CloseLevel();
        gSettings = nullptr;
    }

    // The report line of a script error given outside a script run.
    static std::string Error(const std::string& message) { return "[Script Error] .script : " + message + "\n"; }

    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    ScopedDataFolder data{"Data/"};
    Settings settings{"Config.ini"};
};
