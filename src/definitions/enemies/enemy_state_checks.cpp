/*
 * Looks through the loaded states of an enemy for gaps its maker should hear of, and changes
 * nothing in the entity. One check weighs the opcodes of all the frames, the other looks up a
 * fixed table of state names. Both return at once when no states file was found, and both log
 * under the same path.
 */
#include "definitions/enemies/enemy_state_checks.h"

#include <string>

#include "core/text/log.h"
#include "definitions/common/content_problems.h"
#include "definitions/records/entity_info.h"

namespace {

struct NeededState {
    const char* name;
    const char* without;  // what the enemy does without it
};

// The second text ends a log line such as "enemy "x" has no CHASE state: ...", hence the lower
// case start and no full stop.
constexpr NeededState kNeededStates[] = {
    {"IDLE", "it starts there, so it is not drawn and does nothing until a hit puts it in HURT"},
    {"CHASE", "it neither walks nor attacks"},
    {"ATTACK", "it never attacks"},
    {"DEATH", "a killed enemy goes on walking and attacking"},
    {"DEAD", "it plays DEATH over and over and its body stays"},
};

ContentProblems StatesFileProblems(const EntityInfo& info)
{
    return ContentProblems("States/" + info.name + ".states");
}

}  // namespace

void LogAttackWithoutReady(const EntityInfo& info)
{
    if (!info.statesFileFound)
        return;  // the built-in states re-arm
    // Gathered over all states together: a READY anywhere is enough to keep the log quiet.
    bool attacks = false, rearms = false;
    for (const auto& [name, state] : info.states)
        for (const StateFrame& frame : state.frames) {
            attacks = attacks || frame.opcode == ActionOpcode::ATTACK || frame.opcode == ActionOpcode::SOUNDANDATTACK;
            rearms = rearms || frame.opcode == ActionOpcode::READY;
        }
    if (attacks && !rearms)
        StatesFileProblems(info).InFile("enemy \"" + EscapedForLog(info.name)
                                        + "\" attacks once in its life: no READY re-arms it (end its ATTACK state "
                                          "with a READY frame)");
}

void LogMissingEnemyStates(const EntityInfo& info)
{
    if (!info.statesFileFound)
        return;
    ContentProblems problems = StatesFileProblems(info);
    // A file with just IDLE and CHASE gives two log lines, for ATTACK and DEATH; DEAD is skipped
    // because DEATH is lacking too.
    for (const NeededState& needed : kNeededStates) {
        if (info.states.count(needed.name) != 0)
            continue;
        // Without DEATH, DEAD is never reached: the line for DEATH says all.
        if (std::string(needed.name) == "DEAD" && info.states.count("DEATH") == 0)
            continue;
        problems.InFile("enemy \"" + EscapedForLog(info.name) + "\" has no " + needed.name + " state: "
                        + needed.without);
    }
}
