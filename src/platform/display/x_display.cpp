#include "platform/display/x_display.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {
Display* kept = nullptr;
}  // namespace

bool DisplayAvailable()
{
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

bool DisplayHasGl()
{
    int errorBase = 0;
    int eventBase = 0;
    return kept && glXQueryExtension(kept, &errorBase, &eventBase);
}
