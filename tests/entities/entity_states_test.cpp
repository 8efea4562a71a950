/*
 * Checks how an Entity stores its animation states and switches between them. The tests fill the
 * list with AddState, AddStateRange or ReplaceStates, enter a state by name with SetState, and
 * compare frame index, image and timer with fixed values. Since currentState points into the
 * entity's own list, the last test also changes that list while a state is current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/entity.h"
#include "small_level.h"

namespace {

std::vector<StateFrame> Frames(std::vector<int32_t> images)
{
    std::vector<StateFrame> frames;
    for (int32_t image : images)
        frames.push_back(Frame(image, 10.0f));
    return frames;
}

// "IDLE" of frames 10..13, "RUN" of 5 frames (20..24), "SHORT" of 2 (30, 31), a second "IDLE".
void AddStates(Entity& entity)
{
    // The third argument names the state that follows; the last one becomes firstFrameAtStateRate,
    // set here for RUN alone.
    entity.AddState("IDLE", Frames({10, 11, 12, 13}), "", false);
    entity.AddState("RUN", Frames({20, 21, 22, 23, 24}), "", true);
    entity.AddState("SHORT", Frames({30, 31}), "IDLE", false);
    entity.AddState("IDLE", Frames({40}), "", false);
}

TEST(EntityStates, SetStateSteps)
{
    // The fields from result on are expectations: what SetState returns, then the state, frame,
    // image and timer the entity must have afterwards.
    struct Case {
        const char* what;
        std::string name;
        bool force;
        bool keepFrame;
        bool result;
        std::string state;
        uint32_t index;
        int32_t image;
        float timer;
    };
    // Each case starts in "IDLE" at frame 3 with timer 0.07.
    const Case cases[] = {
        {"same state", "IDLE", false, false, true, "IDLE", 3, 13, 0.07f},
        {"same state forced restarts", "IDLE", true, false, true, "IDLE", 0, 10, 0.0f},
        {"unknown name", "FLY", true, false, false, "IDLE", 3, 13, 0.07f},
        {"case matters", "run", false, false, false, "IDLE", 3, 13, 0.07f},
        {"other state", "RUN", false, false, true, "RUN", 0, 20, 0.0f},
        {"keep frame 3 into 5 frames", "RUN", true, true, true, "RUN", 3, 23, 0.0f},
        {"keep frame 3 into 2 frames", "SHORT", true, true, true, "SHORT", 3, 30, 0.0f},
    };
    for (const Case& c : cases) {
        Entity entity;
        AddStates(entity);
        ASSERT_TRUE(entity.SetState("IDLE", false, false));
        entity.frameIndex = 3;
        entity.image = 13;
        entity.frameTimer = 0.07f;
        // None of the frames shows image 7, so a switch that stored the old image 13 here would be
        // noticed.
        entity.previousImage = 7;

        // Asking for the running state without force succeeds and changes nothing, not even the
        // timer. A kept frame index is not cut to the new state's length: in SHORT, with 2 frames,
        // it stays 3 and the image falls back to that of the first frame, 30, while in RUN index 3
        // is valid and shows 23.
        EXPECT_EQ(entity.SetState(c.name, c.force, c.keepFrame), c.result) << c.what;
        EXPECT_EQ(entity.currentState->name, c.state) << c.what;
        EXPECT_EQ(entity.frameIndex, c.index) << c.what;
        EXPECT_EQ(entity.image, c.image) << c.what;
        EXPECT_FLOAT_EQ(entity.frameTimer, c.timer) << c.what;
        EXPECT_EQ(entity.previousImage, 7) << c.what;
        // Entering a state does not fire its first frame's action.
        EXPECT_TRUE(entity.actions.empty()) << c.what;
    }
}

TEST(EntityStates, FirstOfTwoNamesWinsAndTheFlagFollowsTheState)
{
    Entity entity;
    AddStates(entity);
    ASSERT_TRUE(entity.SetState("RUN", false, false));
    EXPECT_TRUE(entity.firstFrameAtStateRate);
    // Coming from RUN, whose flag is set, shows that the flag is written on each of these switches
    // and not left over.
    ASSERT_TRUE(entity.SetState("IDLE", false, false));
    EXPECT_EQ(entity.currentState, &entity.states[0]);
    EXPECT_FALSE(entity.firstFrameAtStateRate);
}

TEST(EntityStates, AddStateRangeFramesAndDefaults)
{
    Entity entity;
    // Both ends count, so 4 to 7 gives four frames. The 12 goes to the frames, while the state's
    // own rate keeps its default of 10.
    entity.AddStateRange(4, 7, 12, false, "WALK", "");
    ASSERT_EQ(entity.states.size(), 1u);
    const EntityState& walk = entity.states[0];
    EXPECT_EQ(walk.name, "WALK");
    EXPECT_EQ(walk.next, "");
    EXPECT_FALSE(walk.firstFrameAtStateRate);
    EXPECT_FLOAT_EQ(walk.rate, 10.0f);
    EXPECT_EQ(walk.handler, nullptr);
    ASSERT_EQ(walk.frames.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(walk.frames[i].image, 4 + i);
        EXPECT_FLOAT_EQ(walk.frames[i].rate, 12.0f);
        EXPECT_EQ(walk.frames[i].opcode, ActionOpcode::NONE);
        EXPECT_EQ(walk.frames[i].params, (std::vector<std::string>{"0", "0", "0"}));
    }
}

TEST(EntityStates, StateWithoutFramesPlaysAsOneBlankFrame)
{
    Entity entity;
    // The last image lies below the first, so the range is empty and one frame with image 0 takes
    // its place.
    entity.AddStateRange(5, 4, 12, false, "EMPTY", "");
    entity.AddState("NONE", {}, "", false);
    for (const EntityState& state : entity.states) {
        ASSERT_EQ(state.frames.size(), 1u);
        EXPECT_EQ(state.frames[0].image, 0);
        EXPECT_EQ(state.frames[0].opcode, ActionOpcode::NONE);
    }

    // Definitions may hand over states without frames too: nothing reads past the list.
    EntityState bare;
    bare.name = "BARE";
    bare.next = "BARE";
    std::vector<EntityState> copied{bare};
    entity.ReplaceStates(copied);
    // Any value but 0 will do, so that the blank image set by SetState can be told from an
    // untouched one.
    entity.image = 9;
    ASSERT_TRUE(entity.SetState("BARE", true, true));
    EXPECT_EQ(entity.image, 0);
    entity.Update(5.0f);
    EXPECT_EQ(entity.currentState->name, "BARE");
    EXPECT_EQ(entity.frameIndex, 0u);
}

TEST(EntityStates, ChangingTheListKeepsTheCurrentStateValid)
{
    Entity entity;
    entity.AddState("A", Frames({1, 2}), "", false);
    ASSERT_TRUE(entity.SetState("A", false, false));
    for (int i = 0; i < 40; ++i)  // enough appends to move the list
        entity.AddState("S" + std::to_string(i), Frames({3}), "", false);
    // Growing a vector moves its elements, so currentState has to be pointed at the first element
    // anew; the old address would dangle.
    EXPECT_EQ(entity.currentState, &entity.states[0]);

    // The state that was current is gone with the old list, so the pointer must become null and
    // even a forced switch to A fails.
    entity.ReplaceStates({});
    EXPECT_EQ(entity.currentState, nullptr);
    entity.Update(1.0f);  // no state: nothing happens
    EXPECT_FALSE(entity.SetState("A", true, false));
}

}  // namespace
