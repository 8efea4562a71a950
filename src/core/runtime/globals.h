// Process-wide run state that the foundation reads too: the frame time, the quit and console
// flags, the frames-per-second counter and the menu's checkbox glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct FpsCounterValues {
    float seconds = 0.0f;  // accumulated frame time of the second being counted
    int32_t value = 0;     // frames per second shown by the heads-up display
};

extern float FrameTime;      // seconds, after clamping and time scale
extern bool QuitRequested;   // the menu's "exit"
extern bool ConsoleAllowed;  // "-console" was given
extern FpsCounterValues FpsCounter;
extern std::array<std::string, 4> CheckboxGlyphs;
