#include "platform/display/x_display.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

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

void MarkWindowWithProcessId(unsigned long window)
{
    if (!kept || window == 0)
        return;
    const Atom pidAtom = XInternAtom(kept, "_NET_WM_PID", False);
    // Format 32 properties are passed as longs whatever the width of the wire value.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(kept, static_cast<Window>(window), pidAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XFlush(kept);
}
