/*
 * Drives GameState's fade through LateUpdate with fixed frame times and counts the transitions it
 * triggers. ChangeState stores a target, later updates darken the screen towards 1, and
 * OnTransition runs once it is reached; with target 0 the fade goes back to 0. The expected
 * numbers follow from a fade speed of 3 per second, or 0.12 for a 0.04 s frame.
 */
#include <gtest/gtest.h>

#include "app/frame_clock.h"
#include "states/game_state.h"

namespace {
class RecordingState : public GameState {
public:
    int transitions = 0;
    bool finishTransition = true;
    void OnTransition() override
    {
        ++transitions;
        // Target 0 means no change is pending, so the next update fades in again instead of
        // calling OnTransition once more.
        if (finishTransition)
            transitionTarget = 0;
    }
};

// Late updates until the first transition, the frame time clamped as the loop does it.
int LateUpdatesUntilTransition(float elapsed)
{
    RecordingState state;
    state.fade = 0.0f;
    state.ChangeState(1, "");
    for (int frame = 1; frame <= 100; ++frame) {
        state.LateUpdate(ClampFrameTime(elapsed));
        if (state.transitions > 0)
            return frame;
    }
    // No transition within 100 frames; -1 can't be mistaken for a frame number, as those start at
    // 1.
    return -1;
}
}  // namespace

TEST(Fade, TransitionComesAtFullFadeOnTheFrameTheFrameTimeGives)
{
    EXPECT_EQ(LateUpdatesUntilTransition(0.040f), 9);  // 0.96 after eight, 1.08 in the ninth
    // Each frame adds 0.135: 0.945 after seven, 1.08 in the eighth.
    EXPECT_EQ(LateUpdatesUntilTransition(0.100f), 8);  // counted as 0.045 s each
}

TEST(Fade, ChangeStateOnlyStoresUntilTheLateUpdate)
{
    RecordingState state;
    state.fade = 0.0f;
    state.ChangeState(3, "arg");
    EXPECT_EQ(state.transitionTarget, 3);
    EXPECT_EQ(state.transitionArgument, "arg");
    EXPECT_FLOAT_EQ(state.fade, 0.0f);
    EXPECT_EQ(state.transitions, 0);
}

TEST(Fade, CancelledTransitionFadesBackWithoutTransition)
{
    RecordingState state;
    state.fade = 0.0f;
    state.ChangeState(1, "");
    for (int i = 0; i < 3; ++i)
        state.LateUpdate(0.04f);
    EXPECT_NEAR(state.fade, 0.36f, 1e-5f);
    state.ChangeState(0, "");
    for (int i = 0; i < 2; ++i)
        state.LateUpdate(0.04f);
    // Two frames back take 0.24 from 0.36.
    EXPECT_NEAR(state.fade, 0.12f, 1e-5f);
    for (int i = 0; i < 3; ++i)
        state.LateUpdate(0.04f);
    EXPECT_FLOAT_EQ(state.fade, 0.0f);
    EXPECT_EQ(state.transitions, 0);
}

TEST(Fade, TransitionRepeatsUntilItClearsItsTarget)
{
    RecordingState state;
    state.finishTransition = false;
    state.fade = 0.9f;
    state.ChangeState(2, "");
    for (int i = 0; i < 4; ++i)
        state.LateUpdate(0.04f);
    // The first update already passes 1 (0.9 + 0.12), so each of the four calls OnTransition,
    // while the fade is held at 1.
    EXPECT_EQ(state.transitions, 4);
    EXPECT_FLOAT_EQ(state.fade, 1.0f);
}

TEST(Fade, NewStateStartsBlackAndFadesIn)
{
    RecordingState state;
    EXPECT_FLOAT_EQ(state.fade, 1.0f);
    // Eight frames would leave 0.04; the ninth would go below zero and is held at 0.
    for (int i = 0; i < 9; ++i)
        state.LateUpdate(0.04f);
    EXPECT_FLOAT_EQ(state.fade, 0.0f);
}
