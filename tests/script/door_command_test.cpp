/*
 * Drives two sliding doors through the "door" script command and checks their state, key, last
 * command, sound and log. DoorLine hands the words to the engine, which picks the door by column,
 * row and storey; RunFor then lets time pass, which a door needs in order to close. The engine and
 * map info are fixture members reached through pointers, which TearDown clears before those
 * members are destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/log.h"
#include "definitions/records/map_info.h"
#include "entities/door_fixture.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "script/script_engine.h"
#include "support/empty_game_resources.h"
#include "support/sound_system_fixture.h"

namespace {

// Doors of the small level at (10, 5) and (3, 5) on storey 0; the player, holding all three keys,
// stands far from both.
class DoorCommandTest : public SoundSystemTest, public DoorLevel {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        ASSERT_TRUE(level.Ready());
        store.Open(level.settings);
        // Its length of 3000 frames lets a test recognise this sound among those started.
        store->doorLockedSound = LoadSound(WriteTone("locked.wav", {1, 44100, kLockedFrames}));
        map().mapInfo = &info;
        gScriptEngine = &engine;
        PlayerAt(2000.0f, 2000.0f);
        level.player().keys = {true, true, true};
        door = &AddDoor(DoorType::kSlide, 10, 5);
        other = &AddDoor(DoorType::kSlide, 3, 5);
        door->Update(0.0f);
        other->Update(0.0f);
    }
    void TearDown() override
    {
        gScriptEngine = nullptr;
        map().mapInfo = nullptr;
        SoundSystemTest::TearDown();
    }

    int32_t DoorLine(std::vector<std::string> arguments) { return engine.Execute("door", std::move(arguments)); }

    static constexpr uint64_t kLockedFrames = 3000;
    EmptyGameResources store;
    MapInfo info;
    ScriptEngine engine;
    Door* door = nullptr;
    Door* other = nullptr;
};

TEST_F(DoorCommandTest, OpenFindsTheDoorOfTheCellAndItClosesByItselfUnlessToldToStayOpen)
{
    // Fractions are cut off: 10.7, 5.2 and 0.9 name column 10, row 5, storey 0.
    EXPECT_EQ(DoorLine({"open", "10.7", "5.2", "0.9"}), 1);
    EXPECT_TRUE(door->open);
    EXPECT_FALSE(door->stayOpen);
    EXPECT_EQ(door->lastCommand, 0);
    EXPECT_FALSE(other->open);
    RunFor(*door, 5.0f);
    EXPECT_FALSE(door->open);

    RunFor(*door, 2.0f);
    // The optional word after the storey, "1", tells the door to stay open.
    DoorLine({"open", "10", "5", "0", "1"});
    EXPECT_TRUE(door->stayOpen);
    RunFor(*door, 10.0f);
    EXPECT_TRUE(door->open);

    DoorLine({"close", "10", "5", "0"});
    // Closing also takes back the order to stay open; otherwise it would outlast this command.
    EXPECT_FALSE(door->stayOpen);
    EXPECT_EQ(door->lastCommand, 1);
    RunFor(*door, 2.0f);
    EXPECT_FALSE(door->open);
    EXPECT_EQ(Code(10, 5), 13);
    EXPECT_EQ(LogText(), "");
}

TEST_F(DoorCommandTest, ALockedDoorRefusesEveryKeyAndAnUnlockedOneOpensForAnyone)
{
    DoorLine({"lock", "10", "5", "0"});
    // The player holds all three keys, yet none of them fits a door whose key is 10.
    EXPECT_EQ(door->key, 10);
    EXPECT_EQ(door->lastCommand, 3);

    const SoundId before = NextSoundId;
    DoorLine({"open", "10", "5", "0"});
    EXPECT_FALSE(door->open);
    // The command is recorded even though the door refused to open.
    EXPECT_EQ(door->lastCommand, 0);
    // Exactly one sound was started, so it has the id noted before the command.
    ASSERT_EQ(NextSoundId, before + 1);
    EXPECT_EQ(Sounds().ids.at(before)->LengthInFrames(), kLockedFrames);

    // A door for key 2 and a player without keys.
    level.player().keys = {false, false, false};
    door->key = 2;
    DoorLine({"unlock", "10", "5", "0"});
    // Key 0 asks for no key, so the later "open" works for a player without any. Unlocking alone
    // does not move the door.
    EXPECT_EQ(door->key, 0);
    EXPECT_EQ(door->lastCommand, 2);
    EXPECT_FALSE(door->open);
    DoorLine({"open", "10", "5", "0"});
    EXPECT_TRUE(door->open);

    // An open door that is locked stays open.
    DoorLine({"lock", "10", "5", "0"});
    EXPECT_TRUE(door->open);
}

TEST_F(DoorCommandTest, OnlyADoorsCellReportsAnUnknownWordAndMissingWordsAreReported)
{
    // The same unknown word "jam" is reported at (10, 5), where a door stands, and passed over at
    // (11, 5), where none does. Storey 1 has no door either, so "open" there is silent.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"open", "10", "5"}, "[Script Error] .script : Not enough parameters specified with 'door' command\n"},
        {{"jam", "10", "5", "0"}, "[Script Warning] .script : Unknown 'door' command\n"},
        {{"jam", "11", "5", "0"}, ""},
        {{"open", "10", "5", "1"}, ""},
    };
    for (const auto& [arguments, log] : cases) {
        ClearLog();
        // Cleared first, so that finding it set proves the command sets it, even when it reports
        // an error.
        engine.continueRunning = false;
        EXPECT_EQ(DoorLine(arguments), 1);
        EXPECT_TRUE(engine.continueRunning);
        EXPECT_EQ(LogText(), log) << arguments[0] << " " << arguments[1];
    }
    EXPECT_FALSE(door->open);
}

TEST_F(DoorCommandTest, TwoDoorsInOneCellTheFirstIsTaken)
{
    // Shares the cell with the door from SetUp but was added later, so the search reaches the
    // older one first and this one keeps key 0.
    Door& second = AddDoor(DoorType::kSlide, 10, 5);
    second.Update(0.0f);
    DoorLine({"lock", "10", "5", "0"});
    EXPECT_EQ(door->key, 10);
    EXPECT_EQ(second.key, 0);
}

}  // namespace
