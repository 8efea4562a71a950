#include "platform/input/raw_mouse.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <cmath>

namespace {
Display* AsDisplay(void* display)
{
    return static_cast<Display*>(display);
}

// A raw event lists only the axes it carries; its values follow the mask's set bits in order.
void RawAxes(const XIRawEvent& raw, double& x, double& y)
{
    x = 0.0;
    y = 0.0;
    const double* value = raw.raw_values;
    const int axisCount = raw.valuators.mask_len * 8;
    for (int axis = 0; axis < axisCount; ++axis) {
        if (!XIMaskIsSet(raw.valuators.mask, axis))
            continue;
        if (axis == 0)
            x = *value;
        else if (axis == 1)
            y = *value;
        ++value;
    }
}

// Whole counts out of a running sum; what is left stays for the next motion.
int TakeWhole(double& carry, double value)
{
    if (!std::isfinite(value))
        return 0;
    carry += value;
    const double whole = std::trunc(carry);
    carry -= whole;
    if (whole > 1e6 || whole < -1e6)  // no mouse reports a million counts at once
        return 0;
    return static_cast<int>(whole);
}
}  // namespace

RawMouseListener::~RawMouseListener()
{
    Close();
}

bool RawMouseListener::Open()
{
    Close();
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;

    int event = 0;
    int error = 0;
    int opcode = 0;
    // 2.1 or later: raw motion reaches every client that asked for it, also while the game
    // window holds a pointer grab.
    int major = 2;
    int minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)
        || XIQueryVersion(display, &major, &minor) != Success || major < 2 || (major == 2 && minor < 1)) {
        XCloseDisplay(display);
        return false;
    }

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);

    display_ = display;
    opcode_ = opcode;
    carry_[0] = carry_[1] = 0.0;
    return true;
}

void RawMouseListener::Close()
{
    if (display_)
        XCloseDisplay(AsDisplay(display_));
    display_ = nullptr;
}

void RawMouseListener::Drain(const std::function<void(int, int)>& onMotion)
{
    Display* display = AsDisplay(display_);
    if (!display)
        return;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != opcode_ || !XGetEventData(display, cookie))
            continue;
        if (cookie->evtype == XI_RawMotion) {
            double x = 0.0;
            double y = 0.0;
            RawAxes(*static_cast<const XIRawEvent*>(cookie->data), x, y);
            const int motionX = TakeWhole(carry_[0], x);
            const int motionY = TakeWhole(carry_[1], y);
            onMotion(motionX, motionY);
        }
        XFreeEventData(display, cookie);
    }
}
