/*
 * Gives and takes weapons, ammunition and keys through script lines and checks the player's slots,
 * the record carried over between levels and the log. The fixture builds on the weapon level, adds
 * definitions and available slots, and swaps the global carry-over record for an empty one until
 * the test ends. Weapon and ammunition numbers in a script start at 1 and keys at 0. While the
 * level is unbuilt the commands are kept as deferred commands, to be executed again later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "entities/player_carry_over.h"
#include "entities/weapon/weapon_level.h"
#include "support/files.h"

namespace {

// The weapon level, built, with three weapon definitions (the second's maximum ammunition 50) and
// their slots available; the player holds slot 0.
class GiveTakeTest : public WeaponTest {
protected:
    void SetUp() override
    {
        WeaponTest::SetUp();
        // A fatal failure in the base set-up may leave no level or player to touch, so nothing
        // more is prepared.
        if (HasFatalFailure())
            return;
        map().built = true;
        // Definition i belongs to slot i, which a script calls number i + 1.
        for (int i = 0; i < 3; ++i) {
            store->weapons.push_back(std::make_unique<WeaponInfo>());
            player().weapons[static_cast<std::size_t>(i)].available = true;
            player().weapons[static_cast<std::size_t>(i)].maxAmmo = 100;
        }
        // Differs from the slot's limit of 100, so a test can tell the amount given by default
        // from the cap on what the slot holds.
        store->weapons[1]->maxAmmo = 50;
        // The record is global and outlives the test, so it is copied before being reset to its
        // defaults.
        savedCarry = std::make_unique<PlayerCarryOverRecord>(PlayerCarryOver);
        PlayerCarryOver = PlayerCarryOverRecord{};
        // Comes last, so that messages from the set-up do not count in the tests' log checks.
        ClearLog();
    }
    void TearDown() override
    {
        // Google Test calls TearDown even after a fatal failure in SetUp, and then no copy may
        // have been made.
        if (savedCarry)
            PlayerCarryOver = *savedCarry;
        WeaponTest::TearDown();
    }

    // One line as a script runs it: the command word, then its arguments; the status.
    int32_t Line(const std::string& line)
    {
        // Splits at white space only, so a quoted argument with a space would become two, and a
        // trailing carriage return is lost.
        std::istringstream words(line);
        std::string word;
        words >> word;
        std::vector<std::string> arguments;
        for (std::string argument; words >> argument;)
            arguments.push_back(argument);
        return engine.Execute(word, arguments);
    }
    // Takes the index from 0, so the weapon a script calls 2 is Slot(1).
    Weapon& Slot(int i) { return player().weapons[static_cast<std::size_t>(i)]; }

    // Null until SetUp has stored the copy, which is how TearDown knows whether there is anything
    // to restore.
    std::unique_ptr<PlayerCarryOverRecord> savedCarry;
};

TEST_F(GiveTakeTest, GiveWeaponCountsFromOneAndCarriesTheWeaponOver)
{
    // Executed directly because Line would drop the carriage returns. With them the words must
    // still read as "weapon" and 2, which is slot 1.
    EXPECT_EQ(engine.Execute("give", {"weapon\r", "2\r"}), 1);
    EXPECT_TRUE(Slot(1).owned);
    EXPECT_EQ(player().pendingWeapon, 1);
    EXPECT_EQ(PlayerCarryOver.currentWeapon, 1);

    // Past 1022, and 0, nothing at all: not even the carried-over weapon.
    for (const char* line : {"give weapon 1023", "give weapon 0", "give weapon -3", "give weapon x"}) {
        Line(line);
        EXPECT_EQ(PlayerCarryOver.currentWeapon, 1) << line;
    }
    // The word "x" converts to 0 and is then refused like a written 0.
    EXPECT_FALSE(Slot(2).owned);
    EXPECT_EQ(LogText(), "[Script/FSM Error] Failed to convert 'x' to a number\n") << "only the conversion is reported";
}

// The new count is the old one plus the amount, capped by the slot: 10 + 50 gives 60, while 70 +
// 50 would be 120 and stops at 100. A negative amount takes away, and a slot whose maximum is -1
// is left as it is.
TEST_F(GiveTakeTest, GiveAmmoAddsTheAmountOrTheDefinitionsMaximumUpToTheSlotsMaximum)
{
    struct Case {
        const char* line;
        int slot;
        bool available;
        int32_t before;
        int32_t maxAmmo;
        int32_t after;
    };
    const Case cases[] = {
        {"give ammo 2", 1, true, 10, 100, 60},       // the definition's 50
        {"give ammo 2", 1, true, 70, 100, 100},      // held at the slot's maximum
        {"give ammo 2 5", 1, true, 10, 100, 15},     //
        {"give ammo 2 5.9", 1, true, 10, 100, 15},   // rounded down
        {"give ammo 2 -4", 1, true, 10, 100, 6},     //
        {"give ammo 2 5", 1, false, 10, 100, 10},    // the slot is not available
        {"give ammo 1 5", 0, true, -1, -1, -1},      // unlimited stays unlimited
        {"give ammo 1023 5", 1, true, 10, 100, 10},  // past the last number
        {"give ammo 4", 3, true, 10, 100, 10},       // no definition to take the amount from
        {"give ammo 4 7", 3, true, 10, 100, 17},     // an amount needs none
    };
    for (const Case& c : cases) {
        Weapon& weapon = Slot(c.slot);
        // Each row sets all the state it depends on, so the rows can be reordered. Slot 3 needs
        // this most, as SetUp makes only slots 0 to 2 available.
        weapon.available = c.available;
        weapon.ammo = c.before;
        weapon.maxAmmo = c.maxAmmo;
        EXPECT_EQ(Line(c.line), 1);
        EXPECT_EQ(weapon.ammo, c.after) << c.line << " from " << c.before;
        // Slot 0 is left out because the player already owns it from the start.
        EXPECT_FALSE(weapon.owned && c.slot != 0) << "ammunition owns no weapon";
    }
    EXPECT_EQ(LogText(), "");
}

TEST_F(GiveTakeTest, TakeWeaponEmptiesTheHandOnlyForTheSlotInHandOrPending)
{
    // Slot 2 is in hand while slot 0 is pending, so taking weapon 3 must clear both the current
    // and the pending weapon, not just the one that matches.
    Slot(2).owned = true;
    player().currentWeapon = 2;
    player().pendingWeapon = 0;
    PlayerCarryOver.owned[2] = 1;
    PlayerCarryOver.owned[1] = 1;
    Line("take weapon 3");
    EXPECT_FALSE(Slot(2).owned);
    EXPECT_EQ(player().currentWeapon, -1);
    EXPECT_EQ(player().pendingWeapon, -1);
    EXPECT_EQ(PlayerCarryOver.owned[2], 0);

    // A slot neither in hand nor pending leaves the hand; an unowned one still loses its carry-over.
    player().currentWeapon = 0;
    Line("take weapon 2");
    EXPECT_EQ(PlayerCarryOver.owned[1], 0);
    EXPECT_EQ(player().currentWeapon, 0);
    // Now slot 1 is only pending and slot 0 is in hand. Taking weapon 2 still empties the hand,
    // although the weapon held is another one.
    Slot(1).owned = true;
    player().pendingWeapon = 1;
    Line("take weapon 2");
    EXPECT_EQ(player().currentWeapon, -1);
    EXPECT_EQ(player().pendingWeapon, -1);

    // Taking ammunition clears the loaded magazine along with the reserve.
    Slot(0).ammo = 30;
    Slot(0).magazine = 8;
    Line("take ammo 1");
    EXPECT_EQ(Slot(0).ammo, 0);
    EXPECT_EQ(Slot(0).magazine, 0);
    Slot(0).ammo = 30;
    // Both numbers lie outside the valid range, one above and one below, so slot 0 keeps its 30
    // rounds and nothing is logged.
    Line("take ammo 1023");
    Line("take weapon 0");
    EXPECT_EQ(Slot(0).ammo, 30);
    EXPECT_EQ(LogText(), "");
}

TEST_F(GiveTakeTest, KeysCountFromZeroAndOnlyThreeExist)
{
    Line("give key 0");
    // The fraction is dropped, so this gives key 2.
    Line("give key 2.5");
    EXPECT_EQ(player().keys, (std::array<bool, 3>{true, false, true}));
    Line("take key 0");
    EXPECT_EQ(player().keys, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(LogText(), "");

    // Keys outside 0 to 2 are reported, unlike weapon numbers out of range, which are passed over
    // in silence.
    Line("give key 5");
    Line("take key -1");
    Line("take key 3");
    EXPECT_EQ(player().keys, (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(LogText(),
              "[Script Error] .script : Invalid key specified with 'give key' command\n"
              "[Script Error] .script : Invalid key specified with 'take key' command\n"
              "[Script Error] .script : Invalid key specified with 'take key' command\n");
}

TEST_F(GiveTakeTest, MissingAndUnknownWordsAreReportedAndChangeNothing)
{
    // The two commands word their complaints differently: an unknown "give" is a warning with or
    // without an argument, while an unknown "take" with one says nothing, and "take weapon"
    // without a number is reported under "take" alone.
    const std::pair<const char*, const char*> cases[] = {
        {"give", "[Script Error] .script : Invalid 'give' command\n"},
        {"give weapon", "[Script Error] .script : Not enough parameters specified with 'give weapon' command\n"},
        {"give ammo", "[Script Error] .script : Not enough parameters specified with 'give ammo' command\n"},
        {"give key", "[Script Error] .script : Not enough parameters specified with 'give key' command\n"},
        {"give shield", "[Script Warning] .script : Unknown 'give' command\n"},
        {"give shield 1", "[Script Warning] .script : Unknown 'give' command\n"},
        {"take", "[Script Error] .script : Not enough parameters specified with 'take' command\n"},
        {"take weapon", "[Script Error] .script : Not enough parameters specified with 'take' command\n"},
        {"take shield 1", ""},
    };
    for (const auto& [line, message] : cases) {
        ClearLog();
        // Set to false so that the check below shows the command itself lets the script go on,
        // whatever it reported.
        engine.continueRunning = false;
        EXPECT_EQ(Line(line), 1) << line;
        EXPECT_TRUE(engine.continueRunning) << line;
        EXPECT_EQ(LogText(), message) << line;
    }
    EXPECT_FALSE(Slot(1).owned);
    EXPECT_EQ(player().keys, (std::array<bool, 3>{}));
}

TEST_F(GiveTakeTest, WaitForTheLevelBuildAndNeedALevel)
{
    map().built = false;
    Line("give weapon 2");
    Line("take key 0");
    EXPECT_FALSE(Slot(1).owned);
    // Fatal on a wrong count, because the lines below index both entries.
    ASSERT_EQ(vn.deferredCommands.size(), 2u);
    EXPECT_EQ(vn.deferredCommands[0].command, "give");
    EXPECT_EQ(vn.deferredCommands[0].arguments, (std::vector<std::string>{"weapon", "2"}));
    EXPECT_EQ(vn.deferredCommands[1].command, "take");

    // As the level build replays them.
    map().built = true;
    for (DeferredCommand& kept : vn.deferredCommands)
        engine.Execute(kept.command, kept.arguments);
    EXPECT_TRUE(Slot(1).owned);
    EXPECT_EQ(PlayerCarryOver.currentWeapon, 1);

    // With no level at all the commands warn instead of waiting, still with status 1. These two
    // warnings are the whole log, so neither the deferring nor the replay wrote a message.
    world.map.reset();
    EXPECT_EQ(Line("give key 0"), 1);
    EXPECT_EQ(Line("take key 0"), 1);
    EXPECT_EQ(LogText(),
              "[Script Warning] .script : 'give' needs a running level\n"
              "[Script Warning] .script : 'take' needs a running level\n");
}

}  // namespace
