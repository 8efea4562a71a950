/*
 * Gives the shared run state its values at program start.
 */
#include "core/runtime/globals.h"

float FrameTime = 1.0f;
bool QuitRequested = false;
bool ConsoleAllowed = false;
FpsCounterValues FpsCounter;
std::array<std::string, 4> CheckboxGlyphs = {"[ ]", "[.]", "[*]", "[*]"};
