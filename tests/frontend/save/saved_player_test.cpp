/*
 * Checks that a saved game brings back the player, weapons, keys, related settings and used-up
 * cell triggers, and that damaged lines of these blocks are refused. The tests start a level
 * through the fixture, save it to kSlot, then compare lines of the saved text or load it and look
 * at the rebuilt level. Weapon definitions go into the store before Start. A load puts a new
 * Player into the level, so it is fetched again through Level() after LoadGame. Damaged files are
 * made by editing the text of a good save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "core/text/tokenize.h"
#include "definitions/records/entity_info.h"
#include "entities/build/build_mode_switch.h"
#include "entities/build/player_build_controller.h"
#include "frontend/save/save_level_fixture.h"

namespace {

constexpr int kFirstWeaponLine = 11;  // after the frame of a level with "map.index" alone

class SavedPlayerTest : public SaveLevelTest {
protected:
    void SetUp() override
    {
        SaveLevelTest::SetUp();
        // PlayerStartValues is global and outlives the test, and a load writes its speedFactor
        // too. The copy is put back in TearDown, which gtest also runs after a failed ASSERT in
        // the test body, so the next test starts from the same value.
        savedSpeedFactor_ = PlayerStartValues.speedFactor;
    }
    void TearDown() override
    {
        PlayerStartValues.speedFactor = savedSpeedFactor_;
        SaveLevelTest::TearDown();
    }

    // Slot 0 a pistol, slot 1 without definition.
    WeaponInfo& AddWeapons()
    {
        auto pistol = std::make_unique<WeaponInfo>();
        pistol->name = "Pistol";
        pistol->fireRate = 5;
        pistol->reloadRate = 7;
        // Moving the unique_ptr hands over the pointer and leaves the weapon where it is, so this
        // reference stays good for as long as the store keeps the entry.
        WeaponInfo& info = *pistol;
        store->weapons.push_back(std::move(pistol));
        store->weapons.push_back(nullptr);
        return info;
    }

    // Moves the level's cell trigger on that cell to the fired ones, as the level update does.
    void Fire(int32_t column, int32_t row)
    {
        auto& triggers = Level().cellTriggers;
        // The storey is not compared: the first trigger with this column and row is taken. All
        // triggers in these tests lie on storey 0.
        const auto found = std::find_if(triggers.begin(), triggers.end(),
                                        [&](const MapTrigger& t) { return t.x == column && t.z == row; });
        // A failed ASSERT leaves only Fire, not the calling test; here it keeps the end iterator
        // from being dereferenced.
        ASSERT_NE(found, triggers.end());
        // The copy has to come before the erase, which invalidates found.
        Level().firedCellTriggers.push_back(*found);
        triggers.erase(found);
    }

private:
    float savedSpeedFactor_ = 1.0f;
};

TEST_F(SavedPlayerTest, ThePlayerItsWeaponsAndFiredTriggersComeBackAsSaved)
{
    WeaponInfo& pistol = AddWeapons();
    MapFileWriter file = MapWithStart();
    // The second plane carries 25 plus the trigger index: cell (3, 1) gets 30 and turns up below
    // as trigger {3, 0, 1, 5}, in the order column, storey, row, index.
    for (const auto& [column, row, index] : {std::array{1, 2, 3}, {2, 2, 4}, {3, 1, 5}})
        file.Set(0, 0, column, row, 1).Set(1, 0, column, row, static_cast<uint16_t>(25 + index));
    Start(file);
    Player& player = *Level().player;
    Weapon& gun = player.weapons[0];
    gun.owned = true;
    gun.projectileSpeed = 1e6f;
    gun.spreadAccumulator = 2.5f;
    gun.variables = {{"shots", "3"}, {"note", "two words"}};
    ASSERT_TRUE(gun.SetState("RELOAD", true, false));
    gun.frameIndex = 1;
    player.position = {100.75f, 3.5f, -0.5f};
    player.rotation = {12.5f, 359.9f, 0.0f};
    player.health = 55;
    player.keys = {true, false, true};
    // The alpha of 9 is there to show that it does not survive: the loaded colour has 255.
    player.flashlightColour = sf::Color(255, 128, 0, 9);
    player.jumpSpeed = 300.0f;
    gSettings->gravity = 500.0f;
    gSettings->hudShown = false;
    PlayerStartValues.speedFactor = 2.0f;
    Level().playerRetro = true;
    // Cell (2, 2) fires before (1, 2), and (3, 1) stays unfired. The saved line and the restored
    // list both have to keep this firing order.
    Fire(2, 2);
    Fire(1, 2);
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    const std::string first = Saved();

    ASSERT_EQ(Line(first, kFirstWeaponLine - 2), "map.index 0");
    const std::vector<std::string> gunWords = Split(Line(first, kFirstWeaponLine));
    // The size is asserted first, as the words below are read by index without a check of their
    // own.
    ASSERT_EQ(gunWords.size(), 24u);
    EXPECT_EQ(gunWords[7], "5");
    EXPECT_EQ(gunWords[9], "7");
    EXPECT_EQ(gunWords[10], "1e+06");
    EXPECT_EQ(gunWords[23], "2");
    const std::vector<std::string> emptyWords = Split(Line(first, kFirstWeaponLine + 3));
    ASSERT_EQ(emptyWords.size(), 24u);
    EXPECT_EQ(emptyWords[7], "0");  // no definition: its fire and reload rates are "0"
    EXPECT_EQ(emptyWords[9], "0");
    EXPECT_EQ(Line(first, kFirstWeaponLine + 4), "1 0 1");
    EXPECT_EQ(Split(Line(first, kFirstWeaponLine + 5)).size(), 33u);
    EXPECT_EQ(Line(first, kFirstWeaponLine + 6), "2");
    EXPECT_EQ(Line(first, kFirstWeaponLine + 7), "2 0 2 1 0 2 ");  // column, storey, row of each

    // Another game in its place: the load rebuilds the level and then restores the saved values.
    gSettings->gravity = 970.0f;
    gSettings->hudShown = true;
    PlayerStartValues.speedFactor = 1.0f;
    ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
    Player& back = *Level().player;
    // The level holds a different Player object now. The old reference serves for its address
    // alone; values are read through back.
    EXPECT_NE(&back, &player);
    EXPECT_EQ(back.position, sf::Vector3f(100.75f, 3.5f, -0.5f));
    EXPECT_FLOAT_EQ(back.rotation.y, 359.9f);
    EXPECT_FLOAT_EQ(back.rotation.x, 12.5f);
    EXPECT_EQ(back.health, 55);
    EXPECT_EQ(back.keys, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(back.flashlightColour, sf::Color(255, 128, 0, 255));
    EXPECT_FLOAT_EQ(back.jumpSpeed, 300.0f);
    EXPECT_FLOAT_EQ(gSettings->gravity, 500.0f);
    EXPECT_FALSE(gSettings->hudShown);
    EXPECT_FLOAT_EQ(PlayerStartValues.speedFactor, 2.0f);
    EXPECT_TRUE(Level().playerRetro);
    const Weapon& gunBack = back.weapons[0];
    EXPECT_TRUE(gunBack.owned);
    EXPECT_FLOAT_EQ(gunBack.projectileSpeed, 1e6f);
    EXPECT_FLOAT_EQ(gunBack.spreadAccumulator, 2.5f);
    EXPECT_EQ(gunBack.variables.at("note"), "two words");
    ASSERT_NE(gunBack.currentState, nullptr);
    EXPECT_EQ(gunBack.currentState->name, "RELOAD");
    EXPECT_EQ(gunBack.frameIndex, 1u);
    // The pistol's rates stand in the saved line as words 7 and 9, yet the definition in the store
    // still has its own value after the load.
    EXPECT_EQ(pistol.fireRate, 5);
    // The fired triggers are out of the rebuilt level's triggers, so their cells fire nothing.
    EXPECT_EQ(Level().cellTriggers, (std::vector<MapTrigger>{{3, 0, 1, 5}}));
    // The file holds only column, storey and row of a fired trigger ("2 0 2"), so the indices 4
    // and 3 can only come from the rebuilt level's own triggers.
    EXPECT_EQ(Level().firedCellTriggers, (std::vector<MapTrigger>{{2, 0, 2, 4}, {1, 0, 2, 3}}));
    EXPECT_EQ(LogText(), "");

    // Saving the restored game has to give the same text, apart from what WithoutNextNumbers takes
    // out of both. This also catches differences in values that the checks above do not name.
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    EXPECT_EQ(WithoutNextNumbers(Saved()), WithoutNextNumbers(first));
}

TEST_F(SavedPlayerTest, SeventyFiredTriggersAllStayUsed)
{
    MapFileWriter file = MapWithStart(9, 9);
    // Cells are numbered row by row on the 9 x 9 map, leaving out cell 0: cell 1 is column 1, row
    // 0, and cell 70 is column 7, row 7. No two numbers share a cell, hence the 70 triggers
    // asserted below.
    for (int cell = 1; cell <= 70; ++cell)
        file.Set(0, 0, cell % 9, cell / 9, 1).Set(1, 0, cell % 9, cell / 9, 25);
    Start(file);
    ASSERT_EQ(Level().cellTriggers.size(), 70u);
    Level().firedCellTriggers = Level().cellTriggers;
    Level().cellTriggers.clear();
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));

    ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
    // The rebuilt level gets its triggers from the map again; the list is empty only if each of
    // the 70 was matched with a fired one and taken out.
    EXPECT_TRUE(Level().cellTriggers.empty());
    EXPECT_EQ(Level().firedCellTriggers.size(), 70u);
}

TEST_F(SavedPlayerTest, AWeaponSwitchIsNotResumedAndAWeaponNumberOutOfRangeIsSkipped)
{
    AddWeapons();
    Start();
    Player& player = *Level().player;
    player.weapons[0].owned = true;
    player.currentWeapon = 0;
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    const std::string saved = Saved();
    const int valuesLine = kFirstWeaponLine + 3;  // no weapon variables
    std::vector<std::string> values = Split(Line(saved, valuesLine));
    ASSERT_EQ(values.size(), 33u);
    // Word 15, counted from 0, is the weapon in hand. The assert pins that position before the
    // cases overwrite it.
    ASSERT_EQ(values[15], "0");

    struct Case {
        const char* weapon;
        int32_t pending;  // the weapon the load starts switching to; -1 none
        const char* log;
    };
    // With two slots the valid numbers are 0 and 1. -1 means empty hands and is accepted silently,
    // while 2 is one past the end: the load still succeeds, but logs the number and starts no
    // switch.
    const Case cases[] = {
        {"0", 0, ""},
        {"-1", -1, ""},
        {"2", -1, "Saved game \"Saves/Slot1.save\": the weapon in hand, 2, names no weapon slot; left out\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        values[15] = c.weapon;
        std::string text = saved;
        const std::string old = Line(saved, valuesLine);
        std::string line;
        for (const std::string& word : values)
            line += (line.empty() ? "" : " ") + word;
        // The whole player line is exchanged and the line feed after it stays, so the other blocks
        // keep their line numbers.
        text.replace(text.find(old), old.size(), line);
        WriteFileBytes(kSlot, text);
        // Without this, messages of an earlier case would be compared as well.
        ClearLog();
        ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
        const Player& back = *Level().player;
        // A load never resumes halfway through a switch: the offset is zero and neither phase is
        // running, even where a new switch is about to start.
        EXPECT_EQ(back.switchOffset, 0.0f);
        EXPECT_FALSE(back.holstering);
        EXPECT_FALSE(back.drawing);
        // pendingWeapon counts only while switchDirection is -1; otherwise the expression gives
        // -1, which the table uses for "none".
        EXPECT_EQ(back.switchDirection == -1 ? back.pendingWeapon : -1, c.pending);
        EXPECT_EQ(LogText(), c.log);
    }
}

// Behind a scene the level stands still, so a switch to the saved weapon and the first placing of its
// picture would wait for the scene to end: a scene over the level comes back with the weapon raised
// in hand, in its saved state.
TEST_F(SavedPlayerTest, ASceneOverTheLevelComesBackWithTheWeaponInHand)
{
    AddWeapons();
    Start();
    Player& player = *Level().player;
    player.weapons[0].owned = true;
    player.currentWeapon = 0;
    ASSERT_TRUE(player.weapons[0].SetState("RELOAD", true, false));
    player.weapons[0].frameIndex = 1;
    vn.worldBehind = true;
    menu.returnTo = &vn;  // saved from the menu opened over the scene
    CurrentGameState = &menu;
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));

    // The scene is reset and the menu made current, so that finding &vn as the current state
    // afterwards is the work of the load.
    vn.Reset();
    CurrentGameState = &menu;
    ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
    ASSERT_EQ(CurrentGameState, &vn);
    const Player& back = *Level().player;
    EXPECT_EQ(back.currentWeapon, 0);
    // A load without a scene leaves the saved weapon pending with direction -1; here it is current
    // at once and no switch is under way.
    EXPECT_EQ(back.switchDirection, 0);
    EXPECT_EQ(back.switchOffset, 0.0f);
    ASSERT_NE(back.weapons[0].currentState, nullptr);
    EXPECT_EQ(back.weapons[0].currentState->name, "RELOAD");
    EXPECT_EQ(back.weapons[0].frameIndex, 1u);
    // Raised: a weapon never updated draws its picture out of view.
    EXPECT_EQ(back.weapons[0].switchOffset, sf::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(LogText(), "");
}

// Build mode holds the weapons aside while it is on: a game saved meanwhile keeps them as the
// player's, as switching build mode off would have given them back.
TEST_F(SavedPlayerTest, AGameSavedInBuildModeKeepsTheWeaponsItHoldsAside)
{
    AddWeapons();
    Start();
    Player& player = *Level().player;
    player.weapons[0].owned = true;
    player.currentWeapon = 0;
    SwitchBuildMode(player);
    player.buildController->Update(0.0f);
    // These asserts make sure that build mode has really taken the weapons. Otherwise the save
    // would hold them anyway and the test would show nothing.
    ASSERT_FALSE(player.weapons[0].owned);
    ASSERT_EQ(player.currentWeapon, -1);
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    const std::string saved = Saved();
    // Word 0 of a weapon line is the owned flag. The file says owned and weapon 0 in hand,
    // although the live player has neither at this moment.
    EXPECT_EQ(Split(Line(saved, kFirstWeaponLine))[0], "1");
    EXPECT_EQ(Split(Line(saved, kFirstWeaponLine + 3))[15], "0");

    ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
    const Player& back = *Level().player;
    // Build mode itself is not restored, so the weapons have to be back with the player directly.
    EXPECT_EQ(back.buildController, nullptr);
    EXPECT_TRUE(back.weapons[0].owned);
}

TEST_F(SavedPlayerTest, DamagedPlayerBlocksAreRefusedWhole)
{
    AddWeapons();
    Start();
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    const std::string good = Saved();
    // Gives the offset of a line counted from 1 by stepping over number - 1 line feeds. The line
    // must exist: find returns npos when no line feed is left, and npos + 1 is 0.
    const auto lineStart = [&](int number) {
        std::size_t start = 0;
        for (int i = 1; i < number; ++i)
            start = good.find('\n', start) + 1;
        return start;
    };
    // Edits a copy, so good stays whole for the next case. Only the line's content is replaced,
    // not its line feed.
    const auto withLine = [&](int number, const std::string& line) {
        return std::string(good).replace(lineStart(number), Line(good, number).size(), line);
    };
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const std::vector<std::string> gun = Split(Line(good, kFirstWeaponLine));
    const auto firstWords = [&](std::size_t count) {
        std::string line;
        for (std::size_t i = 0; i < count; ++i)
            line += (i ? " " : "") + gun[i];
        return line;
    };
    const Case cases[] = {
        {"a weapon line of 20 words", withLine(kFirstWeaponLine, firstWords(20)),
         "line 11: expected the weapon line of slot 0 (16 or 24 words), found \"" + firstWords(20) + "\""},
        {"a variable count that is no number", withLine(kFirstWeaponLine, firstWords(23) + " x"),
         "line 11: expected an integer as word 24 of the weapon line of slot 0, found \"x\""},
        {"two keys", withLine(kFirstWeaponLine + 2, "1 0"), "line 13: expected the three keys, found \"1 0\""},
        {"a player line of 21 words", withLine(kFirstWeaponLine + 3, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"),
         "line 14: expected the player line (20 or 27 to 33 words), found \"0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
         "0\""},
        {"a trigger cut short", withLine(kFirstWeaponLine + 5, "1 0 "),
         "line 16: expected fired triggers as column, storey and row numbers, found \"1 0 \""},
        {"a file that ends in the triggers", good.substr(0, lineStart(kFirstWeaponLine + 5)),
         "line 16: expected the fired triggers (the file ends)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(kSlot, c.text);
        ClearLog();
        // The same Map object before and after shows that a refused file leaves the running level
        // in place instead of tearing it down first.
        Map* level = &Level();
        EXPECT_FALSE(TheMenu().LoadGame(kSlot));
        EXPECT_EQ(&Level(), level);
        EXPECT_EQ(LogText(), "Failed to load game from \"Saves/Slot1.save\": " + c.error + "\n");
    }
}

}  // namespace
