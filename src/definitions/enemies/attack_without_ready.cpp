/*
 * Looks through all the frames of an enemy's states and logs one problem when some of them strike
 * and none re-arms.
 */
#include "definitions/enemies/attack_without_ready.h"

#include <string>

#include "core/text/log.h"
#include "definitions/common/content_problems.h"
#include "definitions/records/entity_info.h"

void LogAttackWithoutReady(const EntityInfo& info)
{
    if (!info.statesFileFound)
        return;  // the built-in states re-arm
    // Both flags gather over the whole set of states, so a READY in a different state from the
    // ATTACK still counts as re-arming.
    bool attacks = false, rearms = false;
    for (const auto& [name, state] : info.states)
        for (const StateFrame& frame : state.frames) {
            attacks = attacks || frame.opcode == ActionOpcode::ATTACK || frame.opcode == ActionOpcode::SOUNDANDATTACK;
            rearms = rearms || frame.opcode == ActionOpcode::READY;
        }
    if (attacks && !rearms)
        ContentProblems("States/" + info.name + ".states")
            .InFile("enemy \"" + EscapedForLog(info.name)
                    + "\" attacks once in its life: no READY re-arms it (end its ATTACK state with a READY frame)");
}
