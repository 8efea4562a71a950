// Whether a window can be opened at all: without an X display the window library
// aborts the process instead of reporting the failure.
#pragma once

// The first successful probe keeps its connection open for the rest of the run: an X server
// that resets when its last client leaves would otherwise refuse the window library's own
// connection made right after the probe.
bool DisplayAvailable();

// Whether the display last found by DisplayAvailable offers OpenGL (the GLX extension): on a
// display without it the window library crashes making its first GL context. False when no
// display was found.
bool DisplayHasGl();

// Marks the window (the window library's X window handle) with this process's id, as desktops
// expect of a client (_NET_WM_PID): a window manager, or a test running several games, finds a
// game's window by its process. Nothing happens without a display found by DisplayAvailable.
void MarkWindowWithProcessId(unsigned long window);
