/*
 * Translates action words to opcodes and back through one table whose positions are the opcode
 * numbers, so the table order must match the enum. Neither direction reports a failure: an unknown
 * word gives NONE and a number outside the table gives an empty name.
 */
#include "definitions/states/action_opcode.h"

#include <array>

namespace {

// Indexed by opcode number; the empty entry is the unnamed 47.
constexpr std::array<std::string_view, kActionOpcodeCount> kNames = {
    "NONE",          "ATTACK",         "READY",
    "SOUND",         "SOUNDANDATTACK", "SETVAR",
    "JUMPIFEQUALS",  "JUMPIFLESSAMMO", "GIVEAMMO",
    "RELOAD",        "JUMPIFNOAMMO",   "MUZZLEFLASH",
    "SWAY",          "PARTICLES",      "EXPLOSION",
    "SPAWN",         "TAKEAMMO",       "FLASHLIGHT",
    "PLAYERSPEED",   "JUMPIFNEQUALS",  "JUMPIFGEQUALS",
    "JUMPIFLEQUALS", "JUMPIFGREATER",  "JUMPIFLESS",
    "INCREMENT",     "DECREMENT",      "SETMOVEMENTBLOCKED",
    "SETROTATION",   "SETMOVESPEED",   "SETINVINCIBILITY",
    "JUMPIFBUTTON",  "JUMPIFHPLESS",   "WEAPONFRAME",
    "WEAPONMESH",    "REMOVE",         "CUSTOMPARTICLE",
    "CLAMP",         "PROJECTILE",     "MODELTEXTURE",
    "MODULO",        "ZOOM",           "SETSTAT",
    "MULTIPLY",      "DIVIDE",         "SETAMMO",
    "HUDIMG",        "CAMSPEED",       "",
    "ROTMODE",       "SETYAW",         "ADDYAW",
    "HEAL",          "HURT",           "SETHP",
    "CHECKPOS",      "MOVE",           "KNOCKBACK",
    "STOPSOUND",
};

}  // namespace

ActionOpcode ActionOpcodeFromName(std::string_view word)
{
    // Without this test an empty word would match the empty entry and return 47.
    if (word.empty())
        return ActionOpcode::NONE;
    for (int32_t i = 0; i < kActionOpcodeCount; ++i) {
        // The match is exact, case included: "attack" is not found and ends as NONE.
        if (kNames[i] == word)
            return static_cast<ActionOpcode>(i);
    }
    return ActionOpcode::NONE;
}

std::string_view ActionOpcodeName(ActionOpcode opcode)
{
    const auto index = static_cast<int32_t>(opcode);
    // An enum value can hold a number outside the table, so the index is checked at both ends; 47
    // passes and still gives an empty name.
    if (index < 0 || index >= kActionOpcodeCount)
        return {};
    return kNames[index];
}
