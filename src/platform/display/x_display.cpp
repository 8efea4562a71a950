#include "platform/display/x_display.h"

#include <X11/Xlib.h>

bool DisplayAvailable()
{
    static Display* kept = nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // The new connection is open before the old one closes, so the server never sees this
    // process leave.
    if (kept)
        XCloseDisplay(kept);
    kept = display;
    return true;
}
