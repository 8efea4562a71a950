/*
 * Checks how Entity::Update spends a frame time on the current state. It passes through as many
 * frames as the time covers, fires the action of each frame it enters, and at the end of the state
 * loops or switches to the named successor. The counting frames add 1 to the variable n, so n
 * tells how many actions have run since SetState, which fires none itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/vars/numbers.h"
#include "entities/entity.h"
#include "small_level.h"

namespace {

// Frames showing images 0..count-1 at `rate`, each counting itself in the variable "n".
std::vector<StateFrame> CountingFrames(int32_t count, float rate)
{
    std::vector<StateFrame> frames;
    for (int32_t i = 0; i < count; ++i)
        frames.push_back(Frame(i, rate, ActionOpcode::INCREMENT, {"n", "__DEFAULT__", "0"}));
    return frames;
}

float Count(Entity& entity)
{
    // When no action has run yet, the lookup adds n as an empty text, which reads as 0.
    return TextToFloat(entity.variables["n"]);
}

TEST(EntityUpdate, LongFrameTimeRunsThroughSeveralFrames)
{
    Entity entity;
    entity.AddState("LOOP", CountingFrames(4, 10.0f), "", false);
    ASSERT_TRUE(entity.SetState("LOOP", false, false));

    // At 0.1 s a frame, 0.35 s enters frames 1, 2 and 3 and leaves 0.05 s in the timer. Frame 0
    // was entered by SetState, so its action is missing and n is 3.
    entity.Update(0.35f);
    EXPECT_EQ(entity.actions.size(), 3u);
    EXPECT_EQ(entity.actions[0].frame, &entity.currentState->frames[1]);
    EXPECT_EQ(entity.frameIndex, 3u);
    EXPECT_EQ(entity.image, 3);
    EXPECT_EQ(entity.previousImage, 2);
    EXPECT_NEAR(entity.frameTimer, 0.05f, 1e-5f);
    EXPECT_EQ(Count(entity), 3.0f);

    // Round to frame 0 of a looping state: its action fires.
    entity.Update(0.1f);
    EXPECT_EQ(entity.frameIndex, 0u);
    // One entry and not four, as the list holds the actions of the latest Update.
    ASSERT_EQ(entity.actions.size(), 1u);
    EXPECT_EQ(entity.actions[0].frame, &entity.currentState->frames[0]);
    EXPECT_EQ(Count(entity), 4.0f);
}

TEST(EntityUpdate, SuccessorSwitchEndsTheCallWithoutTheFirstFrameAction)
{
    Entity entity;
    entity.AddState("ONCE", CountingFrames(4, 10.0f), "NEXT", false);
    entity.AddState("NEXT", CountingFrames(2, 10.0f), "", false);
    // Both states would otherwise begin with image 0, and entering NEXT would look like ONCE
    // starting over.
    entity.states[1].frames[0].image = 50;
    ASSERT_TRUE(entity.SetState("ONCE", false, false));
    entity.Update(0.35f);
    ASSERT_EQ(Count(entity), 3.0f);

    // The timer already holds 0.05 s, so frame 3 ends after another 0.05 s. The remaining 0.25 s
    // would be enough for two more frames, but the switch ends the call.
    entity.Update(0.3f);  // the end of frame 3 passes; the rest of the time is dropped
    EXPECT_EQ(entity.currentState->name, "NEXT");
    EXPECT_TRUE(entity.actions.empty());
    EXPECT_EQ(entity.frameIndex, 0u);
    EXPECT_EQ(entity.frameTimer, 0.0f);
    EXPECT_EQ(entity.image, 50);
    EXPECT_EQ(entity.previousImage, 3);
    EXPECT_EQ(Count(entity), 3.0f);

    // A successor no state has: frame 0 and timer 0, the last image stays until the next change.
    entity.AddState("LOST", CountingFrames(2, 10.0f), "MISSING", false);
    ASSERT_TRUE(entity.SetState("LOST", false, false));
    // Frames 0 and 1 end after 0.2 s. With no successor to enter, the index returns to 0 while the
    // image stays at 1, that of the last frame.
    entity.Update(0.25f);
    EXPECT_EQ(entity.currentState->name, "LOST");
    EXPECT_EQ(entity.frameIndex, 0u);
    EXPECT_EQ(entity.frameTimer, 0.0f);
    EXPECT_EQ(entity.image, 1);
}

TEST(EntityUpdate, FirstFrameAtStateRateOnlyOnEntering)
{
    Entity entity;
    entity.AddState("SLOW", CountingFrames(2, 10.0f), "", true);
    // Rate 2 gives 0.5 s, against the 0.1 s of the frame's own rate 10.
    entity.states[0].rate = 2.0f;
    ASSERT_TRUE(entity.SetState("SLOW", false, false));

    entity.Update(0.45f);
    EXPECT_EQ(entity.frameIndex, 0u) << "the first frame lasts 0.5 s";
    // 0.45 + 0.06 = 0.51 s passes the 0.5 s, and about 0.01 s is carried on, which keeps the later
    // steps of 0.1 s clear of the boundary.
    entity.Update(0.06f);
    EXPECT_EQ(entity.frameIndex, 1u);
    EXPECT_FALSE(entity.firstFrameAtStateRate);
    entity.Update(0.1f);  // round to frame 0, which now lasts its own 0.1 s
    EXPECT_EQ(entity.frameIndex, 0u);
    entity.Update(0.1f);
    EXPECT_EQ(entity.frameIndex, 1u);
}

TEST(EntityUpdate, FrameRatesAreBoundedSoNoCallRunsEndlessly)
{
    struct Case {
        const char* what;
        float rate;
        float dt;
        float expectedCount;  // frames entered
    };
    // At 1 ms a frame, 10.5 ms holds 10 changes, and the half millisecond keeps rounding from
    // deciding the count. At the shortest length of 10 us, 1 ms holds 100.
    const Case cases[] = {
        {"rate 0 lasts 1 ms", 0.0f, 0.0105f, 10.0f},
        {"a negative rate too", -5.0f, 0.0105f, 10.0f},
        {"no number counts as 0", std::nanf(""), 0.0105f, 10.0f},
        {"no frame is shorter than 10 us", 1e9f, 0.001f, 100.0f},
    };
    for (const Case& c : cases) {
        Entity entity;
        // A single looping frame is entered anew at each change, so n counts the changes.
        entity.AddState("FAST", CountingFrames(1, c.rate), "", false);
        ASSERT_TRUE(entity.SetState("FAST", false, false));
        entity.Update(c.dt);
        // Many small float steps add up inexactly, so one change more or less is accepted.
        EXPECT_NEAR(Count(entity), c.expectedCount, 1.0f) << c.what;
    }

    // A frame time far beyond what the frames can count ends the call all the same.
    Entity entity;
    entity.AddState("FAST", {Frame(0, 1e9f)}, "", false);
    ASSERT_TRUE(entity.SetState("FAST", false, false));
    // In steps of 10 us this would take 1e14 changes, and a float near 1e9 does not even change
    // when 10 us is taken off. The call must therefore give up the rest of the time.
    entity.Update(1e9f);
    EXPECT_LT(entity.frameTimer, 1.0f);
    entity.Update(std::nanf(""));
    entity.Update(0.00001f);
    EXPECT_EQ(entity.currentState->name, "FAST");
}

TEST(EntityUpdate, KeptFramePastTheStateEndFinishesAtTheNextChange)
{
    Entity entity;
    entity.AddState("LONG", CountingFrames(5, 10.0f), "", false);
    entity.AddState("TWO", CountingFrames(2, 10.0f), "LONG", false);
    ASSERT_TRUE(entity.SetState("LONG", false, false));
    // Set directly and not through Update, so no action has counted yet.
    entity.frameIndex = 3;
    ASSERT_TRUE(entity.SetState("TWO", true, true));
    // The kept index 3 lies past the two frames of TWO, so the first change counts as the end of
    // the state and leads to LONG. A successor's first frame fires no action, hence n stays 0.
    entity.Update(0.1f);
    EXPECT_EQ(entity.currentState->name, "LONG");
    EXPECT_EQ(Count(entity), 0.0f);
}

}  // namespace
