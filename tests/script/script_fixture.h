#pragma once
// A script engine as start-up makes it, with its settings, in a working folder of its own whose
// "Data/Scripts/" the tests write; scripts load from disk unless a test installs a pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "script/script_engine.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/scoped_data_folder.h"

class ScriptFixture : public ::testing::Test {
protected:
    ScriptFixture()
    {
        std::filesystem::create_directory("Saves");
        gSettings = &settings;
        gScriptEngine = &engine;
        ClearLog();
    }
    ~ScriptFixture() override
    {
        gSettings = nullptr;
        gScriptEngine = nullptr;
        CurrentScriptLine = -1;
        if (UsePack)
            gDataPack.LoadIndex("/nonexistent/Data.pak");
    }

    static void WriteScript(const std::string& name, const std::string& text)
    {
        WriteFileBytes("Data/Scripts/" + name + ".script", text);
    }

    // Loads "Data/Scripts/<name>.script" as that kind into the engine's table; false when it fails.
    bool LoadScript(const std::string& name, ScriptKind kind = ScriptKind::Other)
    {
        Script script;
        script.kind = kind;
        if (!script.Load(DataFolder + "Scripts/" + name + ".script"))
            return false;
        engine.scripts[name] = std::move(script);
        return true;
    }

    // Writes and loads the script and makes it the current one, as a run does.
    Script& Current(const std::string& name, const std::string& text, ScriptKind kind = ScriptKind::Other)
    {
        WriteScript(name, text);
        EXPECT_TRUE(LoadScript(name, kind));
        Script& script = engine.scripts.at(name);
        engine.currentScript = name;
        engine.runningLocals = &script.localVariables;
        return script;
    }

    // Steps the current script until it ends (2) or steps runs out; the statuses in order.
    std::vector<int32_t> StepAll(Script& script, int steps = 1000)
    {
        std::vector<int32_t> statuses;
        while (steps-- > 0) {
            statuses.push_back(script.Step());
            if (statuses.back() == 2)
                break;
        }
        return statuses;
    }

    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    ScopedDataFolder data{"Data/"};
    Settings settings{"Config.ini"};
    ScriptEngine engine;
};
