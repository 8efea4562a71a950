// The per-frame time rules of the loop: long frames are clamped so the simulation slows
// down instead of taking large steps, and the world runs at the script-set time scale.
#pragma once

#include "core/runtime/globals.h"

// Frames slower than 20 per second count as 0.045 s.
float ClampFrameTime(float elapsedSeconds);

// Applies the time scale everywhere but in the menu.
float ScaleFrameTime(float frameTime, bool menuIsCurrent, float timeScale);

// Adds one frame to the counter; once a second has been summed the shown value becomes
// the rate of the frame that closed it.
void CountFrame(FpsCounterValues& counter, float frameTime);
