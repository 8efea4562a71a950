// Raw motion from the X server reaches RawMouseDelta through the XInput2 layer.
#include "core/input/input_state.h"
#include "core/input/raw_mouse_hook.h"
#include "support/test_display.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

TEST(RawMouse, RelativeMotionArrivesWithItsSignTurned)
{
    // xdotool moves the pointer of the display named in DISPLAY.
    ASSERT_FALSE(TestDisplay().empty()) << "Xvfb did not start";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(InstallRawMouseHook());

    InputState input;
    input.blockTimer = 0.0f;
    RawMouseDelta = {};
    DispatchRawMouse(input);  // nothing from before the test
    RawMouseDelta = {};

    ASSERT_EQ(std::system("xdotool mousemove_relative 10 5"), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((RawMouseDelta.x != -10 || RawMouseDelta.y != -5) && std::chrono::steady_clock::now() < deadline) {
        DispatchRawMouse(input);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(RawMouseDelta.x, -10);
    EXPECT_EQ(RawMouseDelta.y, -5);

    // A second installation (the window re-created) listens afresh.
    ASSERT_TRUE(InstallRawMouseHook());
    RawMouseDelta = {};
    input.hasFocus = false;
    ASSERT_EQ(std::system("xdotool mousemove_relative 3 3"), 0);
    RawMouseDelta = {1, 1};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (RawMouseDelta.x != 0 && std::chrono::steady_clock::now() < until) {
        DispatchRawMouse(input);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(RawMouseDelta.x, 0) << "without focus the motion is dropped and the gathered one zeroed";
}
