#include <gtest/gtest.h>

#include "app/frame_clock.h"

TEST(FrameClock, ClampsSlowFramesAndScalesOutsideTheMenu)
{
    struct Case {
        float elapsed;
        bool menu;
        float timeScale;
        float expected;
    };
    const Case cases[] = {
        {0.040f, false, 1.0f, 0.040f},                                  // 25 fps is kept
        {0.060f, false, 1.0f, 0.045f},                                  // below 20 fps: 0.045
        {0.100f, false, 1.0f, 0.045f},  {0.040f, false, 0.5f, 0.020f},  // world at half speed
        {0.060f, false, 0.5f, 0.0225f}, {0.040f, true, 0.5f, 0.040f},   // the menu ignores the time scale
        {0.060f, true, 0.5f, 0.045f},   {0.050f, false, 1.0f, 0.050f},  // exactly 20 fps is not clamped
    };
    for (const Case& c : cases) {
        float frameTime = ScaleFrameTime(ClampFrameTime(c.elapsed), c.menu, c.timeScale);
        EXPECT_FLOAT_EQ(frameTime, c.expected) << c.elapsed << " s, menu " << c.menu << ", scale " << c.timeScale;
    }
}

TEST(FrameClock, FpsValueChangesOncePerSecondWithTheClosingFrameRate)
{
    FpsCounterValues counter;
    for (int i = 0; i < 40; ++i)
        CountFrame(counter, 0.025f);  // exactly 1.0 s summed: not yet over
    EXPECT_EQ(counter.value, 0);
    CountFrame(counter, 0.1f);  // closes the second
    EXPECT_EQ(counter.value, 10);
    EXPECT_FLOAT_EQ(counter.seconds, 0.0f);
    CountFrame(counter, 0.5f);
    EXPECT_EQ(counter.value, 10);
}
