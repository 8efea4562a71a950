#pragma once
#include <cstdint>
#include <string_view>

// Numbers of the frame actions a ".states" frame can fire. The numbers are shared with the
// executors and with saved games, so they never change; 47 has no name and cannot be selected.
enum class ActionOpcode : int32_t {
    NONE = 0,
    ATTACK = 1,
    READY = 2,
    SOUND = 3,
    SOUNDANDATTACK = 4,
    SETVAR = 5,
    JUMPIFEQUALS = 6,
    JUMPIFLESSAMMO = 7,
    GIVEAMMO = 8,
    RELOAD = 9,
    JUMPIFNOAMMO = 10,
    MUZZLEFLASH = 11,
    SWAY = 12,
    PARTICLES = 13,
    EXPLOSION = 14,
    SPAWN = 15,
    TAKEAMMO = 16,
    FLASHLIGHT = 17,
    PLAYERSPEED = 18,
    JUMPIFNEQUALS = 19,
    JUMPIFGEQUALS = 20,
    JUMPIFLEQUALS = 21,
    JUMPIFGREATER = 22,
    JUMPIFLESS = 23,
    INCREMENT = 24,
    DECREMENT = 25,
    SETMOVEMENTBLOCKED = 26,
    SETROTATION = 27,
    SETMOVESPEED = 28,
    SETINVINCIBILITY = 29,
    JUMPIFBUTTON = 30,
    JUMPIFHPLESS = 31,
    WEAPONFRAME = 32,
    WEAPONMESH = 33,
    REMOVE = 34,
    CUSTOMPARTICLE = 35,
    CLAMP = 36,
    PROJECTILE = 37,
    MODELTEXTURE = 38,
    MODULO = 39,
    ZOOM = 40,
    SETSTAT = 41,
    MULTIPLY = 42,
    DIVIDE = 43,
    SETAMMO = 44,
    HUDIMG = 45,
    CAMSPEED = 46,
    UNNAMED47 = 47,
    ROTMODE = 48,
    SETYAW = 49,
    ADDYAW = 50,
    HEAL = 51,
    HURT = 52,
    SETHP = 53,
    CHECKPOS = 54,
    MOVE = 55,
    KNOCKBACK = 56,
    STOPSOUND = 57,
};

inline constexpr int32_t kActionOpcodeCount = 58;

// The opcode whose name is exactly `word` (case matters); NONE for any other word.
ActionOpcode ActionOpcodeFromName(std::string_view word);

// The name a ".states" file uses for `opcode`; empty for 47 and for numbers outside the table.
std::string_view ActionOpcodeName(ActionOpcode opcode);
