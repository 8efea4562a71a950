/*
 * Holds the arithmetic on frame times: clamping, scaling and the rate counter.
 */
#include "app/frame_clock.h"

float ClampFrameTime(float elapsedSeconds)
{
    // 0.06 s gives 16.7 and becomes 0.045 s; zero gives infinity and passes unchanged.
    if (1.0f / elapsedSeconds < 20.0f)
        return 0.045f;
    return elapsedSeconds;
}

float ScaleFrameTime(float frameTime, bool menuIsCurrent, float timeScale)
{
    return menuIsCurrent ? frameTime : frameTime * timeScale;
}

void CountFrame(FpsCounterValues& counter, float frameTime)
{
    counter.seconds += frameTime;
    if (counter.seconds > 1.0f) {
        counter.seconds = 0.0f;
        counter.value = static_cast<int32_t>(1.0f / frameTime);
    }
}
