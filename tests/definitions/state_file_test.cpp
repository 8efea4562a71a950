/*
 * Checks LoadStates, which reads the state file named after a definition and fills that definition
 * with states, their frames, image and sound names and a scale. Most tests pass the file text to
 * Load and then look at the result through StateOf and Images, or compare the log. Other state
 * files that a "load" line pulls in must be written before Load is called. Reading adds to the
 * definition and does not clear it first, so a second reading within one test meets the results of
 * the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data_folder_fixture.h"
#include "support/files.h"
#include "definitions/records/entity_info.h"
#include "definitions/states/state_file.h"

namespace {

class StateFileTest : public DataFolderTest {
protected:
    // Writes "States/<name>.states" and reads it into a definition of that name.
    EntityInfo& Load(const std::string& text, const std::string& name = "Test")
    {
        // The file must exist and the name must be set before LoadStates runs, because the path is
        // built from the name: "Test" gives "Data/States/Test.states".
        WriteData("States/" + name + ".states", text);
        info_.name = name;
        LoadStates(&info_);
        return info_;
    }

    // A state that is absent fails the test but does not stop it. The static empty state gives the
    // returned reference something that outlives the call.
    const EntityState& StateOf(const std::string& name)
    {
        const auto found = info_.states.find(name);
        EXPECT_NE(found, info_.states.end()) << name;
        static const EntityState kMissing;
        return found == info_.states.end() ? kMissing : found->second;
    }

    // Gives the image numbers in stored order, so one comparison checks the count, the order and
    // the origin of the frames.
    std::vector<int32_t> Images(const std::string& state)
    {
        std::vector<int32_t> images;
        for (const StateFrame& frame : StateOf(state).frames)
            images.push_back(frame.image);
        return images;
    }

    // googletest builds a new fixture for each test, so no definition carries over from one test
    // to the next.
    EntityInfo info_;
};

TEST_F(StateFileTest, StateLinesSetNextFlagAndRateFromDelay)
{
    struct Case {
        const char* name;
        const char* line;
        const char* next;
        bool flag;
        float rate;
    };
    // The rate is 1 divided by the delay: 0.5 gives 2 and -4 gives -0.25. A delay of 0 gives
    // 100000 instead of a division by zero, and "abc" is logged and then counts as 0. With no
    // delay, or only a trailing space, the rate is 10. The flag is true for 2 as well as for 1,
    // and a next state of NONE is stored as an empty string.
    const Case cases[] = {
        {"NoDelay", "state NoDelay NONE 1", "", true, 10.0f},
        {"Zero", "state Zero Next 0 0", "Next", false, 100000.0f},
        {"Half", "state Half NONE 2 0.5", "", true, 2.0f},
        {"Negative", "state Negative NONE 0 -4", "", false, -0.25f},
        {"Word", "state Word NONE 0 abc", "", false, 100000.0f},
        {"Space", "state Space NONE 0 ", "", false, 10.0f},
    };
    std::string text;
    for (const Case& c : cases)
        text += std::string(c.line) + "\n";
    Load(text);
    for (const Case& c : cases) {
        const EntityState& state = StateOf(c.name);
        EXPECT_EQ(state.name, c.name);
        EXPECT_EQ(state.next, c.next) << c.name;
        EXPECT_EQ(state.firstFrameAtStateRate, c.flag) << c.name;
        EXPECT_FLOAT_EQ(state.rate, c.rate) << c.name;
    }
    EXPECT_NE(LogText().find("[Script/FSM Error] Failed to convert 'abc' to a number\n"), std::string::npos);
    EXPECT_TRUE(info_.statesFileFound);
}

TEST_F(StateFileTest, FrameParametersAreFilledPerAction)
{
    struct Case {
        const char* line;
        ActionOpcode opcode;
        std::vector<std::string> params;
    };
    // The list is filled up to at least three parameters, with "__DEFAULT__" for SOUND and
    // INCREMENT and with "0" for the other actions here. A parameter written NONE is stored as
    // "0", so "a b c d NONE" gives five entries ending in "0". Action names are case-sensitive:
    // "Sound" becomes the action NONE, yet its 7 is kept.
    const Case cases[] = {
        {"frame 3 0.25 0 0 0 NONE", ActionOpcode::NONE, {"0", "0", "0"}},
        {"frame 3 0.25 0 0 0 SOUND 2", ActionOpcode::SOUND, {"2", "__DEFAULT__", "__DEFAULT__"}},
        {"frame 3 0.25 0 0 0 INCREMENT", ActionOpcode::INCREMENT, {"__DEFAULT__", "__DEFAULT__", "__DEFAULT__"}},
        {"frame 3 0.25 0 0 0 SETVAR x", ActionOpcode::SETVAR, {"x", "0", "0"}},
        {"frame 3 0.25 0 0 0 SETVAR a b c d NONE", ActionOpcode::SETVAR, {"a", "b", "c", "d", "0"}},
        {"frame 3 0.25 0 0 0 Sound 7", ActionOpcode::NONE, {"7", "0", "0"}},
        {"frame 3 0.25 0 0 0 STOPSOUND NONE", ActionOpcode::STOPSOUND, {"0", "0", "0"}},
        // Fewer words than a frame takes: the missing ones are empty, never another line's.
        {"frame 3 0.25 0 0 0", ActionOpcode::NONE, {"0", "0", "0"}},
    };
    std::string text = "state S NONE 0\n";
    for (const Case& c : cases)
        text += std::string(c.line) + "\n";
    Load(text);
    const auto& frames = StateOf("S").frames;
    // The loop below uses the frame's index to look up its case, so a dropped or extra frame has
    // to end the test here.
    ASSERT_EQ(frames.size(), std::size(cases));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].image, 3);
        // A duration of 0.25 gives a rate of 1 / 0.25 = 4.
        EXPECT_FLOAT_EQ(frames[i].rate, 4.0f);
        EXPECT_EQ(frames[i].opcode, cases[i].opcode) << cases[i].line;
        EXPECT_EQ(frames[i].params, cases[i].params) << cases[i].line;
    }
    EXPECT_EQ(frames[4].Param(4), "0");
    EXPECT_EQ(frames[4].Param(5), "");  // past the stored list
}

TEST_F(StateFileTest, FrameDurationsAndViewOffsets)
{
    // A frame's duration of 0 or below gives the rate 100000. This differs from a state's delay,
    // where a negative value keeps its sign.
    Load(
        "state S NONE 0\n"
        "frame 1 0 1.5 -2 3 NONE\n"
        "frame 2 -1 0 0 0 NONE\n");
    const auto& frames = StateOf("S").frames;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FLOAT_EQ(frames[0].rate, 100000.0f);
    EXPECT_FLOAT_EQ(frames[0].viewOffset[0], 1.5f);
    EXPECT_FLOAT_EQ(frames[0].viewOffset[1], -2.0f);
    EXPECT_FLOAT_EQ(frames[0].viewOffset[2], 3.0f);
    EXPECT_FLOAT_EQ(frames[1].rate, 100000.0f);
}

TEST_F(StateFileTest, FrameSetsRunForwardOrBackward)
{
    // Both ends belong to the set, and it runs downward when the first number is the larger: 4 to
    // 1 gives 4, 3, 2, 1.
    Load(
        "state Up NONE 0\nframeset 1 3 0.5 0 0 0\n"
        "state Down NONE 0\nframeset 4 1 0.5 0 0 0\n"
        "state One NONE 0\nframeset 2 2 0 9 9 9\n");
    EXPECT_EQ(Images("Up"), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Images("Down"), (std::vector<int32_t>{4, 3, 2, 1}));
    ASSERT_EQ(Images("One"), std::vector<int32_t>{2});
    // Equal ends give exactly one frame. The line's offsets of 9 do not reach it, and its duration
    // of 0 gives the rate 100000.
    const StateFrame& one = StateOf("One").frames[0];
    EXPECT_FLOAT_EQ(one.rate, 100000.0f);
    EXPECT_FLOAT_EQ(one.viewOffset[0], 0.0f);
    EXPECT_FLOAT_EQ(StateOf("Up").frames[0].rate, 2.0f);
}

TEST_F(StateFileTest, CloneAndInvertCopyCommittedStatesOnly)
{
    // B collects 1, 2, 3 from the clone, 3, 2, 1 from the inversion, nothing from the next two
    // lines, and then its own frame 0. C is that list read backwards, so it starts with 0.
    Load(
        "state A NONE 0\nframeset 1 3 0.1 0 0 0\n"
        "state B NONE 0\nclone A\ninvert A\nclone B\nclone Missing\n"
        "frame 0 0.1 0 0 0 SETVAR p q\n"
        "state C NONE 0\ninvert B\n");
    EXPECT_EQ(Images("A"), (std::vector<int32_t>{1, 2, 3}));
    // "clone B" while B is still being read sees no committed B.
    EXPECT_EQ(Images("B"), (std::vector<int32_t>{1, 2, 3, 3, 2, 1, 0}));
    EXPECT_EQ(Images("C"), (std::vector<int32_t>{0, 1, 2, 3, 3, 2, 1}));
    // A copied frame brings its action parameters along, including the "0" that filled up the
    // list.
    EXPECT_EQ(StateOf("C").frames[0].params, (std::vector<std::string>{"p", "q", "0"}));
}

TEST_F(StateFileTest, LoadInMidStateCommitsItsStatesAndKeepsTheCurrentOne)
{
    // The first frame here stands before any state of this file. It must not end up in state A,
    // which is still open in the file that does the loading.
    WriteData("States/Sub.states",
              "frame 7 0.1 0 0 0 NONE\n"
              "state S NONE 0\nframe 9 0.1 0 0 0 NONE\n"
              "image SubImage\nsound SubSound\n");
    Load(
        "state A NONE 0\nframe 1 0.1 0 0 0 NONE\nload Sub\nframe 2 0.1 0 0 0 NONE\n"
        "state B NONE 0\nclone S\nload Missing\n");
    // After the load, A goes on where it stopped: frame 2 joins it, while 7 and 9 stay out.
    EXPECT_EQ(Images("A"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Images("S"), std::vector<int32_t>{9});
    EXPECT_EQ(Images("B"), std::vector<int32_t>{9});  // committed at once, so clone sees it
    // No state named "__DUMMY__" may be left in the definition once the reading is over.
    EXPECT_EQ(info_.states.count("__DUMMY__"), 0u);
    // Names from the loaded file go to the definition that loads it.
    EXPECT_EQ(info_.imageNames, std::vector<std::string>{"SubImage"});
    EXPECT_EQ(info_.soundNames, std::vector<std::string>{"SubSound"});
}

TEST_F(StateFileTest, SkippedLinesFirstStateWinsAndDummyRemoved)
{
    Load(
        "frame 5 0.1 0 0 0 NONE\n"  // before any state: lost
        "state A NONE 0\nframe 1 0.1 0 0 0 NONE\n"
        "frame 2 0.1 0 0 0 SETVAR None\n"  // "None" anywhere skips the line
        " frame 3 0.1 0 0 0 NONE\n"        // empty first word: nothing
        "frame 4 0.1 0 0 0 NONE // comment\n"
        "state A NONE 0\nframe 8 0.1 0 0 0 NONE\n"  // second A: dropped whole
        "state __DUMMY__ NONE 0\nframe 6 0.1 0 0 0 NONE\n"
        "scale 2.5\nscale 3\n");
    // Only frames 1 and 4 remain: 2 goes with the "None" on its line, 3 with the leading space,
    // and 8 with the second A.
    EXPECT_EQ(Images("A"), (std::vector<int32_t>{1, 4}));
    // The file's own "__DUMMY__" state is removed too, so A is the only one left.
    EXPECT_EQ(info_.states.size(), 1u);
    // For the scale the last line wins, the opposite of the rule for states.
    EXPECT_FLOAT_EQ(info_.scale, 3.0f);
}

TEST_F(StateFileTest, UnknownKeywordsAreLoggedAndANoisyFileIsCountedNotListed)
{
    // The escape \x01 ends before the "j", which is no hexadecimal digit, so each keyword starts
    // with one control byte.
    std::string noise;
    for (int i = 0; i < 25; ++i)
        noise += "\x01junk" + std::to_string(i) + " 1 2\n";
    Load("state A NONE 0\nfrobnicate 1\nframe 1 0.1 0 0 0 NONE\n" + noise);
    // An unknown keyword between the state line and the frame does not close the state.
    EXPECT_EQ(Images("A"), (std::vector<int32_t>{1}));
    const std::string log = LogText();
    const std::string file = "State file \"Data/States/Test.states\": ";
    EXPECT_EQ(log.rfind(file + "\"frobnicate\" is no keyword of state files; line ignored\n", 0), 0u) << log;
    // The control byte is logged as the four visible characters \x01.
    EXPECT_NE(log.find(file + "\"\\x01junk0\" is no keyword"), std::string::npos) << log;
    // There are 1 + 25 = 26 unknown lines. The first 20 are listed and the other 6 share one
    // closing line, which makes 21.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 21) << log;
    EXPECT_TRUE(log.ends_with(file + "6 more problems not listed\n")) << log;
}

// A misspelt action and a next state that no file of the load holds are named with their file and
// line; a next state written later, or in a loaded file, is none of them.
TEST_F(StateFileTest, UnknownActionsAndNextStatesThatDoNotExistAreLoggedWithTheirLine)
{
    // "Near" is defined only in the loading file, after its "load" line, so next states can be
    // checked only once all files have been read.
    WriteData("States/Sub.states", "state Far Near 0\nstate Lost Gone 0\n");
    Load(
        "state A Later 0\nframe 1 0.1 0 0 0 ATACK 2\nframe 1 0.1 0 0 0 Sound\nframe 1 0.1 0 0 0 NONE\n"
        "load Sub\nstate Later Far 0\nstate Near Nowhere 0\nframe 1 0.1 0 0 0\n");
    // An unknown action costs the frame only its action; the frame itself stays in the state.
    EXPECT_EQ(StateOf("A").frames[0].opcode, ActionOpcode::NONE);
    EXPECT_EQ(StateOf("Near").next, "Nowhere") << "kept: the entity finds no such state and starts this one again";
    const std::string test = "State file \"Data/States/Test.states\" line ";
    EXPECT_EQ(LogText(), test + "2: \"ATACK\" is no frame action; the frame fires none\n" + test
                             + "3: \"Sound\" is no frame action; the frame fires none\n"
                             + "State file \"Data/States/Sub.states\" line 2: state \"Lost\" goes on to \"Gone\", "
                               "which is no state of \"Test\"; it starts again after its last frame\n"
                             + test
                             + "7: state \"Near\" goes on to \"Nowhere\", which is no state of \"Test\"; it "
                               "starts again after its last frame\n");
}

// Entering a state runs no action of its first frame, so one there runs only in a state that
// repeats: in a state going on to another (itself included) it is named, with the state's line.
TEST_F(StateFileTest, AFirstFrameActionThatNeverRunsIsNamedWithItsState)
{
    // Idle repeats, so its first-frame READY can run, and Aim has its ATTACK on the second frame,
    // so neither is named. The second Fire is dropped as a duplicate, and its RELOAD is not
    // reported either.
    Load(
        "state Idle NONE 0\nframe 1 0.1 0 0 0 READY\n"
        "state Fire Idle 0\nframe 1 0.1 0 0 0 ATTACK\nframe 2 0.1 0 0 0 NONE\n"
        "state Aim Fire 0\nframe 1 0.1 0 0 0 NONE\nframe 2 0.1 0 0 0 ATTACK\n"
        "state Spin Spin 0\nframe 1 0.1 0 0 0 SOUND 0\n"
        "state Fire Aim 0\nframe 1 0.1 0 0 0 RELOAD\n");
    const std::string why =
        " on its first frame never runs (entering a state does not run its first frame's action, "
        "and only a repeating state comes back to it); put the action on a later frame\n";
    const std::string test = "State file \"Data/States/Test.states\" line ";
    EXPECT_EQ(LogText(), test + "3: state \"Fire\" goes on to \"Idle\", so the ATTACK" + why + test
                             + "9: state \"Spin\" goes on to \"Spin\", so the SOUND" + why);
    // A new definition holds no states yet, so duplicates cannot be what keeps the log short. The
    // log must still be the same as before, so the messages are remembered outside the definition.
    EntityInfo again;
    again.name = "Test";
    LoadStates(&again);
    EXPECT_EQ(LogText(), test + "3: state \"Fire\" goes on to \"Idle\", so the ATTACK" + why + test
                             + "9: state \"Spin\" goes on to \"Spin\", so the SOUND" + why)
        << "once in a run";
}

TEST_F(StateFileTest, ImageLinesAndRanges)
{
    Load(
        "image Walk 1 3\nimage Walk 3 1\nimage Walk 5\nimage Walk5\nimage Run -1 0\n"
        "image Huge 0 2000000000\nimage\nsound Step\nsound\n");
    // A range that runs downward, "Walk 3 1", adds nothing, unlike a frame set. A single number is
    // joined to the name, so "Walk 5" and "Walk5" give the same name, and both copies are kept.
    EXPECT_EQ(info_.imageNames,
              (std::vector<std::string>{"Walk1", "Walk2", "Walk3", "Walk5", "Walk5", "Run-1", "Run0"}));
    EXPECT_EQ(info_.soundNames, std::vector<std::string>{"Step"});
    EXPECT_TRUE(info_.states.empty());
    // The length of a range is limited before any of its names are added, so the huge line leaves
    // none behind.
    EXPECT_NE(LogText().find("image range 0 to 2000000000 is longer than 4096 names; line skipped"), std::string::npos);
}

TEST_F(StateFileTest, HugeFrameSetsAndClonesAreBounded)
{
    // The set from 0 to 4095 has exactly 4096 frames, the longest allowed, while the longer one is
    // skipped whole and not shortened.
    std::string text = "state S0 NONE 0\nframeset 0 2000000000 0.1 0 0 0\nframeset 0 4095 0.1 0 0 0\n";
    // Each state clones the one before it eight times: unbounded, that doubles memory thrice per line.
    for (int i = 1; i <= 12; ++i) {
        text += "state S" + std::to_string(i) + " NONE 0\n";
        for (int k = 0; k < 8; ++k)
            text += "clone S" + std::to_string(i - 1) + "\n";
    }
    Load(text);
    EXPECT_EQ(StateOf("S0").frames.size(), 4096u);
    // The bound covers all states together. S1 would hold 8 x 4096 = 32768 frames and S2 eight
    // times that, so 65536 is passed early in the chain.
    std::size_t frames = 0;
    for (const auto& [name, state] : info_.states)
        frames += state.frames.size();
    EXPECT_LE(frames, std::size_t{1} << 16);
    const std::string log = LogText();
    EXPECT_NE(log.find("frame set 0 to 2000000000 is longer than 4096 frames; line skipped"), std::string::npos);
    EXPECT_NE(log.find("more than 65536 frames; further frames are dropped"), std::string::npos);
}

TEST_F(StateFileTest, LoadCyclesStopWithALogLine)
{
    // The path in this "load" leads back to Test.states, which is still open at that point.
    WriteData("States/B.states", "state B NONE 0\nload ../States/./Test\nimage FromB\n");
    Load("state A NONE 0\nload Test\nload B\nimage FromA\n");
    // Only the repeated load is skipped. Both files are read on to their ends, and B's name comes
    // first because its "load" line stands before "image FromA".
    EXPECT_EQ(info_.imageNames, (std::vector<std::string>{"FromB", "FromA"}));
    EXPECT_EQ(info_.states.size(), 2u);
    const std::string log = LogText();
    const char* skipped = "\" is already being read; its \"load\" is skipped\n";
    EXPECT_NE(log.find("State file \"Data/States/Test.states" + std::string(skipped)), std::string::npos);
    EXPECT_NE(log.find("State file \"Data/States/../States/./Test.states" + std::string(skipped)), std::string::npos)
        << "another spelling of the same file, through B";
}

// A "load" reaching out of the data folder reads nothing there, even where the file exists; the
// line names the state file that asked.
TEST_F(StateFileTest, LoadLeavingTheDataFolderIsRefused)
{
    WriteFileBytes("x/Evil.states", "image Stolen\nstate STOLEN NONE 0\n");
    WriteData("States/B.states", "image FromB\n");
    Load("state A NONE 0\nload ../../x/Evil\nload ../States/B\nimage Own\n");
    EXPECT_EQ(info_.imageNames, (std::vector<std::string>{"FromB", "Own"})) << "up and back inside is read";
    EXPECT_EQ(info_.states.count("STOLEN"), 0u);
    // This is the whole log, so the load of "../States/B", which climbs but stays inside the data
    // folder, is not reported.
    EXPECT_EQ(LogText(),
              "Refused \"Data/States/../../x/Evil.states\", named in \"Data/States/Test.states\": it leaves "
              "the data folder\n");
}

TEST_F(StateFileTest, MissingAndEmptyFiles)
{
    // No file of this name was written, which leaves the found flag false.
    info_.name = "Nothing";
    LoadStates(&info_);
    EXPECT_FALSE(info_.statesFileFound);

    Load("");  // an empty file on disk counts as found
    EXPECT_TRUE(info_.statesFileFound);
    EXPECT_TRUE(info_.states.empty());
}

TEST_F(StateFileTest, PackReadsKeepCarriageReturnsOutOfWordsAndEmptyEntriesAreMissing)
{
    // A carriage return left in place would show up in the last word of each line: "0.5", "v" and
    // "Pic".
    WriteData("States/Packed.states", "state A NONE 0 0.5\r\nframe 1 0.1 0 0 0 SETVAR v\r\nimage Pic\r\n");
    WriteData("States/Empty.states", "");
    UsePackOfFiles();
    info_.name = "Packed";
    LoadStates(&info_);
    EXPECT_TRUE(info_.statesFileFound);
    EXPECT_FLOAT_EQ(StateOf("A").rate, 2.0f);
    EXPECT_EQ(StateOf("A").frames.at(0).params, (std::vector<std::string>{"v", "0", "0"}));
    EXPECT_EQ(info_.imageNames, std::vector<std::string>{"Pic"});

    // A second definition is needed because the found flag of info_ is already true. An empty
    // entry in a pack counts as missing, whereas an empty file on disk counts as found.
    EntityInfo empty;
    empty.name = "Empty";
    LoadStates(&empty);
    EXPECT_FALSE(empty.statesFileFound);
}

TEST_F(StateFileTest, ReadingTwiceAppendsNamesAgainAndKeepsStates)
{
    Load("state A NONE 0\nframe 1 0.1 0 0 0 NONE\nimage Pic\nsound Snd\n");
    // The second reading appends both names again, but the state A it meets is a duplicate and is
    // dropped, so A still has one frame.
    LoadStates(&info_);
    EXPECT_EQ(info_.imageNames, (std::vector<std::string>{"Pic", "Pic"}));
    EXPECT_EQ(info_.soundNames, (std::vector<std::string>{"Snd", "Snd"}));
    EXPECT_EQ(Images("A"), std::vector<int32_t>{1});
}

}  // namespace
