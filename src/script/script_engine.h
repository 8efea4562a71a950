#pragma once
// The one script interpreter: every loaded script, the command table, the game's variables, the
// key and cheat bindings, and the flags that decide when the current script runs its next line.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/script.h"
#include "script/variables.h"

struct ScriptRunState;

// A script that never waits (a procedure calling itself) must not hold the frame: one frame's
// run of a script stops after this many lines and goes on in the next frame.
inline constexpr int64_t kMostScriptLinesInOneFrame = 50000;
// A "call" deeper than this is refused, so an endless self-call cannot use up memory; a
// procedure that calls itself once a frame reaches it only after hours.
inline constexpr size_t kDeepestCallStack = 1000000;

// A script command: receives the line's words after the command word, already expanded, and may
// change them. Status: 1 go on, 0 refused (the engine goes on alike), 2 the command ended the
// running script.
using CommandHandler = std::function<int32_t(std::vector<std::string>& arguments)>;

class ScriptEngine {
public:
    // Registers the built-in commands (script_commands.h).
    ScriptEngine();
    // The handlers hold on to the engine.
    ~ScriptEngine();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    std::string currentScript;  // empty when no script runs
    StampedTable<Script> scripts;
    std::unordered_map<std::string, CommandHandler> commands;
    bool continueRunning = false;  // keep flag: the current script may run its next line this frame
    bool autoContinue = false;     // "auto": no table command leaves the keep flag clear
    float waitTimer = 0.0f;        // seconds the current script still waits
    bool waitForVideo = false;
    bool skipLevelUpdate = false;  // a saved game was just loaded: the level waits one frame
    // Saved games loaded so far: a run in which one loaded leaves the current script and state to it.
    uint64_t gamesLoaded = 0;
    VariableTable globalVariables;
    VariableTable* runningLocals = nullptr;            // the current script's locals; none while none runs
    std::map<int32_t, std::string> keyBindings;        // key code to script name ("bind")
    std::map<std::string, std::string> cheatBindings;  // code to script name ("cheat")
    bool levelScriptFinished = false;                  // the map script ran off its end; refused until the next level

    // Adds or replaces the command of that word (exact, case-sensitive).
    void RegisterCommand(const std::string& word, CommandHandler handler);

    // Runs one command or assignment line: a table word gets its arguments expanded and its
    // handler's status, then keep = keep OR auto; any other word is tried as an assignment and
    // gives 1 with the keep flag set. An exception in the line is logged and gives 0.
    int32_t Execute(const std::string& word, std::vector<std::string> arguments);

    // One run of the named script (the current one always wins): 0 when nothing ran, 2 when the
    // script ended or is refused, else the last step's status.
    int32_t Run(const std::string& name);

    // Variable reads by the name's prefix: "db.", "map." while a level runs, "global.", else the
    // running locals. Missing: false and "0".
    bool FindVariable(const std::string& name, std::string& value) const;
    void ResolveVariable(const std::string& name, std::string& value) const;
    std::string GetVariable(const std::string& name) const;
    // "$name" reads the variable; any other word comes back unchanged.
    std::string ResolveToken(const std::string& word) const;
    // Stores under name the value worked out from value: a "$" reference's value, a value
    // function's result ("RANDOM(1,10)", "SIN($a)", ...), or the text as written.
    void Evaluate(const std::string& name, const std::string& value);

    // Puts variable values into words: "[$i]" index groups (not in the menu script), then every
    // "$name" reference (the shortest existing name wins; none gives "0").
    void ExpandArguments(std::vector<std::string>& arguments);
    void ExpandAssignment(std::vector<std::string>& parts);

    bool HasScript(const std::string& name) const { return scripts.count(name) != 0; }
    Script* FindScript(const std::string& name);
    // Every loaded script starts again at its first line.
    void RewindScripts();
    void ClearLocalVariables();

    // Start-up: every level's map, loop and listed scripts, the decorations' scripts and the
    // scripts bound in "Config.ini", each loaded once; the loaded ones are logged.
    void LoadAllScripts();
    // Once per level update: scenes of the keys that went down this frame, then the level's loop
    // script.
    void UpdateBindings();

    // The "scriptstate" block of a saved game for that script: its position, call stack and locals
    // (by ascending name, values quoted as db.txt's) and the engine's keep, auto and wait. The
    // closing "end" has no line end of its own.
    std::string SaveState(const Script& script) const;
    // Applies a block's lines to the script and the engine. The call stack is replaced, not added
    // to; locals the block does not name keep their values; keep and auto are cleared first, and
    // the wait changes only when the block holds a "timeout" line. Numbers read as every number of a
    // save is (frontend/save/save_numbers.h), positions rounded down; one that is no number or not
    // finite reads as 0 (the save reader notes it).
    void LoadState(Script& script, const std::vector<std::string>& lines);
    // Runs the script's world-changing command lines again, from its entry line to its last, so a
    // rebuilt level regains what the script did to it. Conditions are not tested and the
    // script's position is left alone.
    void ReplayCommands(const Script& script);

    // Seconds the loop scripts have not run for yet; one clock for all of them.
    float loopClock = 0.0f;

    // Logs, once per script, that a frame's run of it was cut at kMostScriptLinesInOneFrame.
    void ReportLongRun(const std::string& name);
    // True the first time the whole log line is seen: a line that runs again (a loop script, a
    // scene shown twice) names its mistake once.
    bool FirstReportOf(const std::string& line) { return linesReported.insert(line).second; }

private:
    // The loop script's run: its lines until it ends or waits, with "global.deltaTime" set. name:
    // what the run makes the current script (none: current already).
    int32_t RunLoopScript(Script& script, const std::string* name);
    void ExpandWord(std::string& word);
    void RunAssignment(const std::string& word, const std::vector<std::string>& arguments);

    std::set<std::string> longRunsReported;
    std::set<std::string> linesReported;

    // Prepared lines run through the runner, which keeps its buffers and lookups here.
    friend class PreparedLineRunner;
    std::unique_ptr<ScriptRunState> runState_;
};

// The source line of the script line being stepped; -1 outside a step.
extern int32_t CurrentScriptLine;

extern ScriptEngine* gScriptEngine;

// "[Script Error] Intro.script Line 12: message" in "Startup.log" (without "Line 12" outside a
// step); always true.
bool ReportScriptError(const std::string& message);
bool ReportScriptWarning(const std::string& message);
// As ReportScriptError, but a line already logged in this run is not logged again.
bool ReportScriptErrorOnce(const std::string& message);
// "[Script Error] Gate.script Line 4: message" for a file that is not running (read at load),
// once in a run (LogOnce): a script loaded again names its mistake once.
bool ReportScriptFileErrorOnce(const std::string& fileName, int32_t sourceLine, const std::string& message);
// "[Script Error] Critical error ocurred while executing function '<word> <arguments>'": a line
// that failed inside (an exception), with its words as they were run; within a step it is
// followed, once, by a line naming the script and its line.
void ReportCriticalError(const std::string& word, const std::vector<std::string>& arguments);

// One line typed into the console of a running level: a whole-line switch ("god", "noclip", "occ",
// "give all", "build", ...), "goto" and a level number, or ";" and one script command.
void ConsoleCommand(const std::string& line);
