/*
 * Small sequence files are written into a scoped data folder, started through the script engine
 * and stepped by hand with Advance or an action's own Update. Results are read from the renderer's
 * camera, the urn's position and state, the level's input hold and the log. Pose coordinates in a
 * file count cells of 64 units, so 3 becomes 192, while an object is looked up at the centre of
 * its cell, so cell 2 means 160. An action that becomes active during one Advance receives its
 * first time in the next, and the step sizes in the tests count on that.
 */
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/text/log.h"
#include "entities/entity.h"
#include "media/renderer/renderer.h"
#include "platform/input/gamepad.h"
#include "script/sequence.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/scoped_data_folder.h"
#include "world/erase_level_object.h"
#include "world/map.h"

namespace {

// A built level with an urn standing at the centre of cell (2, 3) and one 0.001 off beside it.
class SequenceFileTest : public ::testing::Test, protected LevelGameStates {
protected:
    void SetUp() override
    {
        OpenLevelStates();
        world.map = std::make_unique<Map>();
        // Without this the command would be deferred instead of started, as the level build test
        // shows.
        level().built = true;
        // The object just off the centre goes in first, so a search content with a near match
        // would pick it. The exact centre is 2 * 64 + 32 = 160 and -(3 * 64 + 32) = -224. This
        // order also makes the urn entity 1, the index used when it is erased.
        offUrn = AddObject({160.001f, 0.0f, -224.0f});
        urn = AddObject({160.0f, 0.0f, -224.0f});
        urn->AddStateRange(0, 0, 1, false, "IDLE", "");
        urn->AddStateRange(0, 0, 1, false, "TURN", "");
        urn->AddStateRange(0, 0, 1, false, "REST", "");
        ClearLog();
    }
    void TearDown() override { CloseLevelStates(); }

    Map& level() { return *world.map; }
    Sequence& sequence() { return level().sequence; }
    Entity* AddObject(sf::Vector3f position)
    {
        // The list owns the entity through a unique_ptr, so the returned pointer stays valid when
        // a later push_back moves the list's storage.
        level().entities.push_back(std::make_unique<Entity>());
        level().entities.back()->position = position;
        return level().entities.back().get();
    }
    // Writes "Sequences/<name>.seq" and starts it as the script command does.
    void Start(const std::string& text, const std::string& name = "Cut")
    {
        WriteFileBytes("Data/Sequences/" + name + ".seq", text);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(engine.Execute("sequence", {"start", name}), 1);
    }
    InputState& input() { return gRenderer->input; }

    // Declared before the data folder, so it is built first and destroyed last; the relative
    // "Data/" paths depend on it.
    ScopedWorkDir dir;
    ScopedDataFolder data{"Data/"};
    Entity* urn = nullptr;
    Entity* offUrn = nullptr;
};

TEST_F(SequenceFileTest, ActionsMoveTheCameraAndTheObjectFoundAtItsCellCentreBetweenTheirPoses)
{
    Start(
        "// a tour\n"
        "action camera\nstart 1 2 0\nend 3 2 0\nrotationstart 10 20 30\nrotationend 10 20 30\ntime 2\nparallel\n"
        "action entity 2 3 0\nstart 1 2 0\nend 3 2 0\ntime 2\nstatestart TURN\nstateend REST\n"
        "action entity 9 9 0\ntime 8\n");
    ASSERT_EQ(sequence().actions.size(), 2u);  // no object stands in cell (9, 9): its lines go to the one before
    EXPECT_EQ(sequence().actions[1]->target, urn);
    // The stray "time 8" replaces the urn's own "time 2", which gives 1/8.
    EXPECT_FLOAT_EQ(sequence().actions[1]->speed, 1.0f / 8.0f);
    EXPECT_TRUE(gRenderer->sequenceCamera) << "a camera action takes the camera as soon as it is read";

    sequence().Advance(1.0f);  // the camera's first second; the urn's action becomes active
    // One second of two is halfway from x 64 to 192. The camera's z is +2 * 64, whereas an
    // object's z is negated.
    EXPECT_EQ(gRenderer->cameraPosition, (Vector3{128.0f, 0.0f, 128.0f}));
    // The file's three angles are pitch, roll and yaw in that order, so 10 20 30 gives yaw 30 and
    // roll 20.
    EXPECT_EQ((std::array<float, 3>{gRenderer->pitch, gRenderer->yaw, gRenderer->roll}),
              (std::array<float, 3>{10.0f, 30.0f, 20.0f}));
    // The camera now has 5 s against its 2, while the urn has received only these 4 s of its 8.
    sequence().Advance(4.0f);
    EXPECT_EQ(urn->position, sf::Vector3f(128.0f, 0.0f, -128.0f)) << "half of 8 s between (64, -128) and (192, -128)";
    EXPECT_EQ(urn->currentState->name, "TURN");
    EXPECT_EQ(offUrn->position, sf::Vector3f(160.001f, 0.0f, -224.0f));
    EXPECT_FALSE(gRenderer->sequenceCamera) << "the camera action ended";
    // A total of 8.1 s takes the progress past 1; exactly 8 s would leave the action running.
    sequence().Advance(4.1f);
    EXPECT_EQ(urn->position, sf::Vector3f(192.0f, 0.0f, -128.0f));
    EXPECT_EQ(urn->currentState->name, "REST");
    EXPECT_TRUE(sequence().finished);
}

TEST_F(SequenceFileTest, AnActionEndsOnlyWhenItsProgressPassesOneAndTakesNoTimeWithoutAUsableTime)
{
    Start("action camera\ntime 1\n");
    SequenceAction& timed = *sequence().actions[0];
    EXPECT_FALSE(timed.Update(0.5f));
    EXPECT_FALSE(timed.Update(0.5f)) << "progress exactly 1 goes on";
    EXPECT_TRUE(timed.Update(0.5f));

    // No time, 0, a negative one, one that is no number: the action ends at its first update with
    // frame time; a frame of no time adds nothing (an infinite speed times 0 is no number).
    for (const char* time : {"", "time 0\n", "time -2\n", "time abc\n", "time nan\n"}) {
        SCOPED_TRACE(time);
        Start(std::string("action camera\nend 1 1 1\n") + time);
        CameraMover& mover = static_cast<CameraMover&>(*sequence().actions.at(0));
        EXPECT_FALSE(mover.Update(0.0f));
        EXPECT_EQ(mover.progress, 0.0f);
        // One frame is enough to end it, and the camera lands on the end pose, 1 * 64 on each
        // axis.
        EXPECT_TRUE(mover.Update(0.016f));
        EXPECT_EQ(gRenderer->cameraPosition, (Vector3{64.0f, 64.0f, 64.0f}));
    }
    EXPECT_NE(LogText().find("\"Sequences/Cut.seq\" line 3: \"nan\" is no finite number; 0 is used\n"),
              std::string::npos)
        << LogText();
    EXPECT_NE(LogText().find("\"Sequences/Cut.seq\" line 3: \"abc\" is not a number; 0 is used\n"), std::string::npos)
        << LogText();
    // Started again, the file's line is not named again, nor the word without its file.
    const std::string before = LogText();
    Start("action camera\nend 1 1 1\ntime abc\n");
    EXPECT_EQ(LogText(), before);
    EXPECT_EQ(before.find("Failed to convert"), std::string::npos) << before;
}

TEST_F(SequenceFileTest, ACameraActionWithBlockinputHoldsTheLevelUntilItEnds)
{
    Start("action camera\nblockinput\ntime 1\naction entity 2 3 0\nblockinput\ntime 1\n");
    // The camera has 0.6 s of 1 here and 1.2 s after the next step, when it ends and the object's
    // action takes over.
    sequence().Advance(0.6f);
    EXPECT_TRUE(level().sequenceBlocksInput);
    sequence().Advance(0.6f);
    EXPECT_FALSE(level().sequenceBlocksInput) << "the camera action ended";
    sequence().Advance(0.6f);
    EXPECT_FALSE(level().sequenceBlocksInput) << "blockinput means nothing to an object";

    // Starting a file that is missing stops the running sequence and its hold.
    Start("action camera\nblockinput\ntime 1\n");
    sequence().Advance(0.1f);
    ASSERT_TRUE(level().sequenceBlocksInput && gRenderer->sequenceCamera);
    // The command answers 1 for a file that does not exist, and the running sequence stops without
    // a log line.
    ASSERT_EQ(engine.Execute("sequence", {"start", "Missing"}), 1);
    EXPECT_FALSE(level().sequenceBlocksInput || gRenderer->sequenceCamera || sequence().running);
    EXPECT_EQ(LogText(), "");
}

TEST_F(SequenceFileTest, AKeyOrAHeldPadButtonEndsTheSkippableActionsAtTheirEndPoses)
{
    const char* text =
        "action camera\nend 4 4 0\ntime 10\nskippable\nparallel\naction entity 2 3 0\nend 3 2 0\ntime 10\n";
    Start(text);
    sequence().Advance(0.1f);  // the object's action becomes active
    input().blockTimer = 0.0f;
    input().keyPressed[sf::Keyboard::Space] = true;
    sequence().Advance(0.1f);
    // Only 0.2 s of 10 have passed, about 5 units of the way, so 4 * 64 = 256 can only come from
    // the skip.
    EXPECT_EQ(gRenderer->cameraPosition, (Vector3{256.0f, 0.0f, 256.0f}));
    EXPECT_TRUE(sequence().actions[0]->finished);
    EXPECT_FALSE(sequence().actions[1]->finished) << "not skippable";
    input().keyPressed[sf::Keyboard::Space] = false;

    Start(text);
    // The key was released above, so the pad button alone must cause this skip.
    input().padState.buttons = PadButton::A;
    sequence().Advance(0.1f);
    EXPECT_TRUE(sequence().actions[0]->finished);
    input().padState.buttons = 0;
}

TEST_F(SequenceFileTest, TheCommandChecksItsWordsAndWaitsForTheLevelBuild)
{
    EXPECT_EQ(engine.Execute("sequence", {"start"}), 1);
    EXPECT_EQ(LogText(), "[Script Error] .script : Not enough parameters specified with 'sequence' command\n");
    WriteFileBytes("Data/Sequences/Cut.seq", "action camera\ntime 1\n");
    EXPECT_EQ(engine.Execute("sequence", {"stop", "Cut"}), 1);
    EXPECT_FALSE(sequence().running);

    level().built = false;
    EXPECT_EQ(engine.Execute("sequence", {"start", "Cut"}), 1);
    EXPECT_FALSE(sequence().running);
    // The command answers 1 but is queued on the novel state instead of starting the sequence.
    ASSERT_EQ(vn.deferredCommands.size(), 1u);
    EXPECT_EQ(vn.deferredCommands[0].command, "sequence");
}

TEST_F(SequenceFileTest, AnObjectLeavingTheLevelIsNoLongerMovedAndItsActionKeepsItsTime)
{
    Start("action entity 2 3 0\nend 3 2 0\ntime 1\n");
    // Index 1 is the urn. Its action still collects 0.6 s twice, 1.2 against a time of 1, and so
    // the sequence can finish.
    EraseLevelObject(level(), level().entities, 1);
    sequence().Advance(0.6f);
    sequence().Advance(0.6f);
    EXPECT_TRUE(sequence().finished);
}

}  // namespace
