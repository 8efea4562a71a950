#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "frontend/game_state_vn.h"
#include "script/prepared_line.h"
#include "script/prepared_quick_lines.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map.h"

namespace {
bool LevelHoldsScripts()
{
    return WorldState && WorldState->map && WorldState->map->inputBlockTimer > 0.0f;
}

// The frame time is mostly the same from frame to frame; its ten-decimal text is worth keeping. The
// same bits give the same text (0 and -0 differ in their sign bit). The bits are kept with a 1 above
// them, so that a time never seen compares unequal in the same one comparison.
constexpr uint64_t kDeltaTimeKept = uint64_t{1} << 32;
uint64_t lastDeltaTimeBits = 0;
std::string lastDeltaTimeText;

const std::string& DeltaTimeText(float deltaTime)
{
    uint32_t bits;
    std::memcpy(&bits, &deltaTime, sizeof bits);
    if ((bits | kDeltaTimeKept) != lastDeltaTimeBits) [[unlikely]] {
        lastDeltaTimeText = FloatToText(deltaTime, 10);
        lastDeltaTimeBits = bits | kDeltaTimeKept;
    }
    return lastDeltaTimeText;
}

// Stored as it is, as Evaluate would store a number's text.
const std::string kDeltaTimeName = "global.deltaTime";
}  // namespace

// Inline in Run, as loop scripts run once a frame and their run is often a few lines.
[[gnu::always_inline]] inline int32_t ScriptEngine::RunLoopScript(Script& script, const std::string* name)
{
    PreparedLineRunner::PendingName pending{name};
    const float rate = gSettings ? gSettings->loopScriptRate : 0.0f;
    float deltaTime = FrameTime;
    // A period of 0 (an infinite rate) or none at all runs every frame, like a rate of 0.
    if (rate > 0.0f) {
        const float period = 1.0f / rate;
        if (period > 0.0f && std::isfinite(period)) {
            loopClock += FrameTime;
            if (loopClock < period) {
                pending.Settle(*this);  // the script stays current until its time comes
                return 1;
            }
            // Whole periods at once: a period too small to lower the clock by subtraction would
            // never let a one-by-one catch-up end.
            const float rest = std::fmod(loopClock, period);
            deltaTime = std::round((loopClock - rest) / period) * period;
            loopClock = rest;
        }
    }
    PreparedLineRunner::StoreGlobal(*this, runState_->deltaTime, kDeltaTimeName, DeltaTimeText(deltaTime));

    const uint64_t loadsBefore = gamesLoaded;
    const int32_t status = PreparedLineRunner::RunLoopLines(*this, script, pending);
    // A game it loaded made its own script and state current.
    if (gamesLoaded != loadsBefore)
        return status;
    if (status == 2) {
        currentScript.clear();
        runningLocals = nullptr;
    }
    if (currentScript.empty())
        CurrentGameState = WorldState;
    return status;
}

int32_t ScriptEngine::Run(const std::string& requested)
{
    if (LevelHoldsScripts())
        return 0;
    // A running script keeps the engine, whatever is asked for.
    const std::string& name = currentScript.empty() ? requested : currentScript;
    Script* script = PreparedLineRunner::Find(*this, name);  // FindScript, inline
    if (!script)
        return 0;
    const int32_t lastLine = static_cast<int32_t>(script->lines.size()) - 1;
    const bool resumed =
        name.size() == currentScript.size() && SameBytes(name.data(), currentScript.data(), name.size());
    if (!resumed && (script->nextLine < script->entryLine || script->nextLine == lastLine))
        script->nextLine = script->entryLine;
    if (script->kind == ScriptKind::Map && levelScriptFinished)
        return 2;
    runningLocals = &script->localVariables;
    // A loop script's run writes its name as the current script only when something reads it.
    if (script->kind == ScriptKind::Loop)
        return RunLoopScript(*script, resumed ? nullptr : &name);
    if (!resumed)
        currentScript = name;

    const ScriptKind kind = script->kind;
    const uint64_t loadsBefore = gamesLoaded;
    const int32_t status = script->Step();
    // A game the line loaded made its own script current, and its level's script runs anew.
    if (status == 2 && gamesLoaded == loadsBefore) {
        currentScript.clear();
        runningLocals = nullptr;
        if (kind == ScriptKind::Map)
            levelScriptFinished = true;
    }
    return status;
}
