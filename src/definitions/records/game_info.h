#pragma once
// The game-wide values of "Game.dat" that live in the asset store (the rest go to Settings).
#include <cstdint>
#include <string>

struct GameInfo {
    std::string title;           // the window title
    bool jumpEnabled = true;     // copied into Settings::jumpAllowed by every level build
    bool crouchEnabled = true;   // copied into Settings::duckAllowed by every level build
    int32_t startWeapon = 0;     // slot counted from 1; only 1 to 10 give a start weapon
    bool verticalLook = true;    // clear: mouse look holds the pitch at 0
    bool recoilEnabled = false;  // set once "Game.dat" was read; weapons kick only then
    int32_t weaponCount = 0;     // set by the "Weapons.dat" reader
};
