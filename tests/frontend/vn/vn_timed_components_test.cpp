/*
 * Runs fades and moves through the object's Update with chosen time steps and checks each value
 * they show. A component shows the value of the progress it has, then advances by time x speed,
 * and is done once progress passes 1. Update drops components that were already done before it
 * runs the others, so one that finishes stays in the list until the next call. Finish jumps to the
 * end at once. Moves resolve their places at their first update, on a screen of 1280 by 720
 * multiplied by the given scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/vars/numbers.h"
#include "frontend/vn/vn_fade_component.h"
#include "frontend/vn/vn_move_component.h"
#include "frontend/vn/vn_object.h"
#include "frontend/vn/vn_test_window.h"

namespace {

using VNTimedTest = VNWindowTest;

TEST_F(VNTimedTest, OneSecondAtSixtyUpdatesStartsAtFromAndReachesToAsProgressPassesOne)
{
    VNObject object;
    auto* fade = static_cast<VNFadeComponent*>(object.AddController(new VNFadeComponent(0.2f, 0.8f, 1.0f)));
    std::vector<float> values;
    // The limit of 100 updates ends the loop if the fade never finishes; the checks below then
    // fail, where the test would otherwise hang.
    while (!fade->done && values.size() < 100) {
        // Progress is noted before the update, because that is the progress the shown value
        // belongs to.
        const float before = fade->progress;
        object.Update(1.0f / 60.0f);
        values.push_back(fade->value);
        // The value shown is the one of last update's progress, until the progress passes 1.
        if (!fade->done) {
            EXPECT_EQ(fade->value, before == 0.0f ? 0.2f : 0.2f + 0.6f * before);
        }
    }
    EXPECT_EQ(values.front(), 0.2f);
    EXPECT_EQ(values.back(), 0.8f);
    EXPECT_EQ(fade->progress, 1.0f);
    // Adding 1/60 sixty times in floats can end just above or just below 1. Above, the sixtieth
    // update finishes the fade; at or below, one more is needed.
    EXPECT_TRUE(values.size() == 60 || values.size() == 61) << values.size();
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_LT(values[i - 1], values[i]) << i;
}

TEST_F(VNTimedTest, ProgressLandingExactlyOnOneFinishesOnTheNextUpdate)
{
    VNObject object;
    auto* fade = static_cast<VNFadeComponent*>(object.AddController(new VNFadeComponent(0.0f, 1.0f, 1.0f)));
    // The first update shows 0 and brings progress to 0.5, the second shows 0.5 and brings it to
    // exactly 1. That is not past 1, so only the third shows the final value and finishes.
    const float expected[] = {0.0f, 0.5f, 1.0f};
    for (int update = 0; update < 3; ++update) {
        EXPECT_FALSE(fade->done) << update;
        object.Update(0.5f);
        EXPECT_EQ(fade->value, expected[update]) << update;
    }
    EXPECT_TRUE(fade->done);
    EXPECT_EQ(object.sprite.getColor().a, 255);
}

TEST_F(VNTimedTest, ZeroNegativeAndNanDurationsNeverRunOnTheirOwn)
{
    // Dividing 1 by these would give an infinite, backward or undefined speed, so the speed is 0
    // in each case. Two seconds of updates then leave progress at 0 and the start alpha in place.
    const float durations[] = {0.0f, -1.0f, TextToFloat("nan"), -std::numeric_limits<float>::infinity()};
    for (const float duration : durations) {
        VNObject object;
        auto* fade = static_cast<VNFadeComponent*>(object.AddController(new VNFadeComponent(1.0f, 0.0f, duration)));
        EXPECT_EQ(fade->speed, 0.0f) << duration;
        for (int update = 0; update < 120; ++update)
            object.Update(1.0f / 60.0f);
        EXPECT_FALSE(fade->done) << duration;
        EXPECT_EQ(fade->progress, 0.0f) << duration;
        EXPECT_EQ(object.sprite.getColor().a, 255) << duration;
    }
    EXPECT_EQ(VNFadeComponent(0.0f, 1.0f, 4.0f).speed, 0.25f);
}

TEST_F(VNTimedTest, FadeOutRunOutLeavesAlphaZeroAndMarksTheObjectForRemoval)
{
    VNObject object;
    object.AddController(new VNFadeComponent(1.0f, 0.0f, 0.5f));
    // Forty updates are about 0.67 seconds, enough to pass the half second and leave further
    // updates in which the finished fade is dropped.
    for (int update = 0; update < 40; ++update)
        object.Update(1.0f / 60.0f);
    EXPECT_EQ(object.sprite.getColor(), sf::Color(255, 255, 255, 0));
    // The object is only marked here; its removal is left to whoever holds it.
    EXPECT_TRUE(object.removePending);
    EXPECT_TRUE(object.controllers.empty());  // the done fade went at the next update
}

TEST_F(VNTimedTest, FadeFinishedEarlyShowsTheFinalAlphaAtOnce)
{
    struct Case {
        float from, to;
        uint8_t alpha;
        bool removed;
    };
    // Only the fade that ends at 0 marks its object for removal. Ending at 0.5 keeps it, with
    // alpha 127 from 127.5 cut down.
    for (const Case& c : {Case{0.0f, 1.0f, 255, false}, Case{1.0f, 0.0f, 0, true}, Case{1.0f, 0.5f, 127, false}}) {
        VNObject object;
        auto* fade = static_cast<VNFadeComponent*>(object.AddController(new VNFadeComponent(c.from, c.to, 2.0f)));
        // Two steps of 0.1 at speed 0.5 bring progress to 0.1 only, so the final alpha must come
        // from Finish.
        object.Update(0.1f);
        object.Update(0.1f);
        fade->Finish();
        EXPECT_EQ(object.sprite.getColor().a, c.alpha) << c.to;
        EXPECT_EQ(object.removePending, c.removed) << c.to;
        EXPECT_TRUE(fade->done);
    }
    // A disabled fade neither updates nor finishes.
    VNObject object;
    auto* fade = static_cast<VNFadeComponent*>(object.AddController(new VNFadeComponent(1.0f, 0.0f, 1.0f)));
    fade->enabled = false;
    // The step is twice the duration, so an enabled fade would have run well past its end.
    EXPECT_FALSE(fade->Update(2.0f));
    fade->Finish();
    EXPECT_FALSE(fade->done);
    EXPECT_FALSE(object.removePending);
}

TEST(FadeAlpha, IsTheLowByteOfTheTruncatedValueTimes255)
{
    struct Case {
        float value;
        uint8_t alpha;
    };
    // 2 x 255 = 510, whose low byte is 510 - 256 = 254; -255 + 256 = 1. The last two fit no
    // integer, a conversion C++ leaves undefined, so the function must settle on a result itself:
    // 0.
    const Case cases[] = {{0.0f, 0},
                          {0.5f, 127},
                          {1.0f, 255},
                          {2.0f, 254},
                          {-1.0f, 1},
                          {1e30f, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FadeAlpha(c.value), c.alpha) << c.value;
}

TEST_F(VNTimedTest, MoveTakesItsStartAtTheFirstUpdateAndAlignsThePictureOnTheScaledScreen)
{
    const auto picture = Picture(200, 100);
    VNObject object;
    object.sprite.setTexture(*picture);
    auto* move =
        static_cast<VNMoveComponent*>(object.AddController(new VNMoveComponent("center", "center", 1.5f, 1.5f, 0.0f)));
    object.x = 5.0f;  // moved after the command: the move starts from here
    object.y = 7.0f;
    // Duration 0 means speed 0, so the object stays put however long it runs. The first update
    // still resolves the target, which Finish then uses.
    for (int update = 0; update < 100; ++update)
        object.Update(1.0f / 60.0f);
    EXPECT_EQ(object.x, 5.0f);
    EXPECT_EQ(object.y, 7.0f);
    // Centring the 200 x 100 picture gives (1280 - 200) / 2 = 540 and (720 - 100) / 2 = 310; times
    // 1.5 that is 810 and 465.
    EXPECT_EQ(move->targetX, 810.0f);
    EXPECT_EQ(move->targetY, 465.0f);
    move->Finish();
    EXPECT_EQ(object.x, 810.0f);
    EXPECT_EQ(object.y, 465.0f);
    EXPECT_TRUE(move->done);
}

TEST_F(VNTimedTest, MoveRunsEachAxisFromStartToTargetAndEndsOnIt)
{
    VNObject object;  // no picture: aligned as a 1 x 1 one
    object.x = 100.0f;
    object.y = 50.0f;
    auto* move =
        static_cast<VNMoveComponent*>(object.AddController(new VNMoveComponent("right", "50", 1.0f, 1.0f, 1.0f)));
    object.Update(0.25f);
    EXPECT_EQ(object.x, 100.0f);  // the first value is the start
    object.Update(0.25f);
    // The second update shows progress 0.25, which is 100 + 1179 x 0.25 = 394.75; right is 1280 -
    // 1 = 1279.
    EXPECT_FLOAT_EQ(object.x, 100.0f + (1279.0f - 100.0f) * 0.25f);
    EXPECT_EQ(object.y, 50.0f);  // start and target agree on this axis
    // Progress reaches exactly 1 in the fourth update, so a fifth is needed to pass it and end the
    // move.
    for (int update = 0; update < 3; ++update)
        object.Update(0.25f);
    EXPECT_TRUE(move->done);
    EXPECT_EQ(object.x, 1279.0f);
    EXPECT_EQ(object.y, 50.0f);
}

TEST_F(VNTimedTest, MoveToAPlaceThatIsNoPlaceEndsAtOnceInPlaceWithOneLogLine)
{
    VNObject object;
    object.name = "Door";
    object.x = 12.0f;
    object.y = 34.0f;
    // One bad word refuses the whole move: top alone would be valid, yet y must stay at 34 as
    // well.
    auto* move =
        static_cast<VNMoveComponent*>(object.AddController(new VNMoveComponent("middle", "top", 1.0f, 1.0f, 1.0f)));
    object.Update(0.1f);
    EXPECT_TRUE(move->done);
    move->Finish();  // the advance input finds it still in the list this frame
    EXPECT_EQ(object.x, 12.0f);
    EXPECT_EQ(object.y, 34.0f);
    object.Update(0.1f);
    EXPECT_TRUE(object.controllers.empty());
    // The single line also shows that Finish on the refused move did not log again.
    EXPECT_EQ(LogText(),
              "[VN] Could not move 'Door' to 'middle' 'top': a place is left, center, right, top, bottom "
              "or a whole number\n");

    // This object comes after the log check, so whatever its refusal logs cannot disturb the
    // comparison. The largest signed 32-bit number is 2147483647.
    VNObject far;
    far.AddController(new VNMoveComponent("0", "99999999999", 1.0f, 1.0f, 1.0f));
    far.Update(0.1f);  // beyond 32 bits: refused the same way
    EXPECT_EQ(far.y, 0.0f);
}

TEST_F(VNTimedTest, UpdateDropsDoneComponentsFirstAndKeepsOneThatFinishesDuringIt)
{
    VNObject object;
    // The done ones stand at both ends with the running one between them, so a removal loop that
    // skipped or dropped a neighbour would be caught.
    auto* first = static_cast<VNFadeComponent*>(object.AddController(new VNFadeComponent(0.0f, 1.0f, 1.0f)));
    auto* quick = static_cast<VNFadeComponent*>(object.AddController(new VNFadeComponent(0.0f, 1.0f, 0.05f)));
    auto* last = static_cast<VNFadeComponent*>(object.AddController(new VNFadeComponent(0.0f, 1.0f, 1.0f)));
    first->done = true;
    last->done = true;
    // At speed 1 / 0.05 = 20 this step brings progress to 2, so quick finishes within this very
    // call.
    object.Update(0.1f);
    ASSERT_EQ(object.controllers.size(), 1u);
    EXPECT_EQ(object.controllers[0], quick);
    EXPECT_TRUE(quick->done);  // finished now, stays for the rest of the frame
    object.Update(0.1f);
    EXPECT_TRUE(object.controllers.empty());
}

TEST_F(VNTimedTest, CompareVNObjectDepthPutsLargerDepthsFirst)
{
    VNObject back, front;
    back.depth = 100.0f;
    front.depth = -100.0f;
    EXPECT_TRUE(CompareVNObjectDepth(&back, &front));
    EXPECT_FALSE(CompareVNObjectDepth(&front, &back));
    // An object does not come before itself, which std::sort requires of its comparison.
    EXPECT_FALSE(CompareVNObjectDepth(&front, &front));
}

}  // namespace
