// Whole script runs against recorded transcripts: each "tests/fixtures/script_runs/<name>.script"
// runs for a few frames as the frame loop drives it, and what it printed (frame by frame), logged,
// stored in every variable table, wrote to "Saves/db.txt" and deferred for the level must match
// "<name>.txt" byte for byte. The transcripts were recorded from the engine before its lines were
// prepared at load, so any change in how a line runs shows here. STOREY_RECORD_SCRIPT_RUNS=1
// writes the transcripts instead of comparing (only for a deliberate change of behaviour).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "core/vars/save_database.h"
#include "script/script_engine.h"
#include "support/captured_stdout.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/scoped_data_folder.h"
#include "world/map.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRuns = fs::path(STOREY_FIXTURES_DIR) / "script_runs";
constexpr int kFrames = 8;
constexpr float kFrameTime = 0.0125f;

// "// kind: loop" or "// level: unbuilt" among a script's first lines.
bool Says(const std::string& text, const std::string& words)
{
    return text.find("// " + words + "\n") != std::string::npos;
}

ScriptKind KindOf(const std::string& text)
{
    if (Says(text, "kind: loop"))
        return ScriptKind::Loop;
    if (Says(text, "kind: menu"))
        return ScriptKind::Menu;
    return ScriptKind::Other;
}

std::string Sorted(const VariableTable& table)
{
    const std::map<std::string, std::string> sorted(table.begin(), table.end());
    std::string text;
    for (const auto& [name, value] : sorted)
        text += name + "=" + value + "\n";
    return text;
}

class ScriptTranscript : public LevelGameStates {
public:
    explicit ScriptTranscript(const fs::path& file) : file_(file)
    {
        fs::create_directory("Saves");
        fs::create_directories("Data/Scripts");
        for (const fs::directory_entry& entry : fs::directory_iterator(kRuns))
            if (entry.path().extension() == ".script")
                fs::copy_file(entry.path(), "Data/Scripts/" + entry.path().filename().string());
        settings_.loopScriptRate = 0.0f;
        gSettings = &settings_;
        OpenLevelStates();
        CurrentGameState = &world;
    }
    ~ScriptTranscript()
    {
        CloseLevelStates();
        gSettings = nullptr;
    }

    std::string Run()
    {
        const std::string text = ReadFileBytes(file_);
        const ScriptKind kind = KindOf(text);
        const std::string name = kind == ScriptKind::Menu ? "__menu" : file_.stem().string();
        if (Says(text, "level: unbuilt"))
            world.map = std::make_unique<Map>();
        Script script;
        script.kind = kind;
        if (!script.Load(DataFolder + "Scripts/" + file_.filename().string()))
            return "not loaded\n";
        engine.scripts[name] = std::move(script);
        ClearLog();

        std::string out;
        {
            const CapturedStdout captured;
            for (int frame = 1; frame <= kFrames; ++frame) {
                std::cout << "-- frame " << frame << "\n" << std::flush;
                RunFrame(name, kind, frame);
            }
            out = "== printed\n" + captured.Text();
        }
        const Script& ran = engine.scripts.at(name);
        out += "== log\n" + LogText();
        out += "== locals\n" + Sorted(ran.localVariables);
        out += "== globals\n" + Sorted(engine.globalVariables);
        if (world.map)
            out += "== level\n" + Sorted(world.map->mapVariables);
        FlushDatabase();  // the last frame's write
        out += "== db.txt\n" + (fs::exists("Saves/db.txt") ? ReadFileBytes("Saves/db.txt") : "(none)\n");
        out += "== deferred\n";
        for (size_t i = 0; i < vn.deferredCommands.size(); ++i) {
            out += "line " + std::to_string(vn.deferredCommandLines.at(i)) + ": " + vn.deferredCommands[i].command;
            for (const std::string& argument : vn.deferredCommands[i].arguments)
                out += " [" + argument + "]";
            out += "\n";
        }
        out += "== state\nposition " + std::to_string(ran.nextLine) + ", call stack "
               + std::to_string(ran.callStack.size()) + ", current \"" + engine.currentScript + "\", keep "
               + std::to_string(engine.continueRunning) + ", auto " + std::to_string(engine.autoContinue) + "\n";
        return out;
    }

private:
    // A loop script runs once a frame, as the level's update runs it; any other is started in the first
    // frame and pumped, and a script that waits without a timer is resumed as a click resumes a scene.
    void RunFrame(const std::string& name, ScriptKind kind, int frame)
    {
        FrameTime = kFrameTime;
        if (kind == ScriptKind::Loop) {
            const int32_t status = engine.Run(name);
            std::cout << "run " << status << "\n" << std::flush;
        } else if (frame == 1) {
            engine.continueRunning = false;
            const int32_t status = engine.Run(name);
            std::cout << "run " << status << "\n" << std::flush;
        } else if (!engine.continueRunning && engine.waitTimer <= 0.0f) {
            engine.continueRunning = true;
        }
        if (kind != ScriptKind::Loop)
            PumpScripts(engine, kFrameTime);
        WriteChangedDatabase();
    }

    fs::path file_;
    ScopedWorkDir dir_;
    ScopedDisplayFacts display_;
    ScopedDataFolder data_{"Data/"};
    Settings settings_{"Config.ini"};
};

std::vector<fs::path> RunFiles()
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(kRuns))
        if (entry.path().extension() == ".script" && entry.path().filename().string().rfind("inc_", 0) != 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ScriptTranscripts, EveryRunMatchesItsRecordedTranscript)
{
    const bool record = std::getenv("STOREY_RECORD_SCRIPT_RUNS") != nullptr;
    const std::vector<fs::path> files = RunFiles();
    ASSERT_GE(files.size(), 10u);
    for (const fs::path& file : files) {
        std::string transcript;
        {
            ScriptTranscript run(file);
            transcript = run.Run();
        }
        fs::path expected = file;
        expected.replace_extension(".txt");
        if (record)
            WriteFileBytes(expected, transcript);
        else
            EXPECT_EQ(transcript, ReadFileBytes(expected)) << file.filename();
    }
}

}  // namespace
