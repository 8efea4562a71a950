// A test process that opens a display gets an X server of its own; a display the test names itself
// is used as it is.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "support/test_display.h"

namespace {

TEST(TestDisplay, IsNamedInDisplayAndGivesWayToADisplayTheTestNames)
{
    const std::string own = TestDisplay();
    ASSERT_FALSE(own.empty()) << "Xvfb did not start";
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    EXPECT_EQ(std::getenv("DISPLAY"), own);
    setenv("DISPLAY", ":4711", 1);
    EXPECT_EQ(XOpenDisplay(nullptr), nullptr);
    setenv("DISPLAY", own.c_str(), 1);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XCloseDisplay(display);
}

}  // namespace
