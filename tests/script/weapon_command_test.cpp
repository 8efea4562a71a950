// The script command "weapon": the player's slot N - 1 and weapon definition N change together.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "definitions/records/entity_info.h"
#include "script/script_engine.h"
#include "script_level_fixture.h"

namespace {

// Three weapons that differ only in name, so a test can change one and compare it with its
// neighbours. Tests go through Run for the command, then look at slot(n) and definition(n), the
// two places a change should reach.
class WeaponCommandTest : public ScriptLevelTest {
protected:
    void SetUp() override
    {
        ScriptLevelTest::SetUp();
        for (const char* name : {"Pistol", "Rifle", "Cannon"}) {
            WeaponInfo& info = *store->weapons.emplace_back(std::make_unique<WeaponInfo>());
            info.name = name;
            // The tests for refused commands expect to find exactly this 5 and the 10 below still
            // in the definition.
            info.fireRate = 5;
            info.reloadRate = 10;
            info.maxAmmo = 100;
        }
        // The slots are filled from the definitions, so this has to follow the loop that adds
        // them.
        player().SetupWeapons();
        // Several tests compare the whole log text, so lines from the set-up must not be left in
        // it.
        ClearLog();
    }

    // Hands back the status from Execute. It is 1 on success and also for several refusals that
    // only log an error, so a test that needs to tell these apart has to read the log.
    int32_t Run(std::vector<std::string> arguments)
    {
        // Cleared first, so that the expectation below proves this very call set it, for refused
        // commands as well.
        engine.continueRunning = false;
        const int32_t status = engine.Execute("weapon", std::move(arguments));
        EXPECT_TRUE(engine.continueRunning);
        return status;
    }
    // Counts from 1 as scripts do: slot(2) is weapons[1]. Passing 0 would turn into a huge index
    // through the unsigned cast.
    Weapon& slot(int n) { return player().weapons[static_cast<std::size_t>(n - 1)]; }
    WeaponInfo& definition(int n) { return *store->weapons[static_cast<std::size_t>(n - 1)]; }
    static std::string Conversion(const std::string& text)
    {
        return "[Script/FSM Error] Failed to convert '" + text + "' to a number\n";
    }
};

TEST_F(WeaponCommandTest, EachSubWordWritesTheSlotAndTheDefinition)
{
    struct Case {
        std::string word, value;
        // Checks both places at once, because the field names differ between them: bullets goes
        // with pellets, magazineSize with magazine, range with rangeFactor.
        std::function<bool(Weapon&, WeaponInfo&)> holds;
    };
    // Whole-number fields show the rounding: 40.7 is kept as 40 and -2.5 as -3, so magsize rounds
    // down where a plain cast would give -2. The fractions for the float fields are exact in
    // binary, which is why == is enough.
    const std::vector<Case> cases = {
        {"damage", "40.7", [](auto& w, auto& d) { return w.damage == 40 && d.damage == 40; }},
        {"maxammo", "-1", [](auto& w, auto& d) { return w.maxAmmo == -1 && d.maxAmmo == -1; }},
        {"magsize", "-2.5", [](auto& w, auto& d) { return w.magazineSize == -3 && d.magazine == -3; }},
        {"bullets", "6", [](auto& w, auto& d) { return w.bullets == 6 && d.pellets == 6; }},
        {"projectilespeed", "2.5",
         [](auto& w, auto& d) { return w.projectileSpeed == 2.5f && d.projectileSpeed == 2.5f; }},
        {"explosion", "1.5", [](auto& w, auto& d) { return w.explosion == 1.5f && d.explosion == 1.5f; }},
        {"recoil", "3.25", [](auto& w, auto& d) { return w.recoil == 3.25f && d.recoil == 3.25f; }},
        {"spread", "0.5", [](auto& w, auto& d) { return w.spread == 0.5f && d.spread == 0.5f; }},
        {"recoilrecovery", "4", [](auto& w, auto& d) { return w.recoilRecovery == 4.0f && d.recoilRecovery == 4.0f; }},
        {"range", "0.75", [](auto& w, auto& d) { return w.range == 0.75f && d.rangeFactor == 0.75f; }},
    };
    for (const Case& c : cases) {
        // The weapon number loses its fraction, so 2.9 means weapon 2; weapon 3 would be hit if it
        // were rounded to the nearest.
        EXPECT_EQ(Run({c.word, "2.9", c.value}), 1) << c.word;
        EXPECT_TRUE(c.holds(slot(2), definition(2))) << c.word;
        EXPECT_FALSE(c.holds(slot(1), definition(1))) << c.word;
        EXPECT_FALSE(c.holds(slot(3), definition(3))) << c.word;
    }
    EXPECT_EQ(LogText(), "");

    // Carried ammunition stays as it is; an unlimited weapon fires without using it.
    slot(2).ammo = 7;
    slot(2).magazine = 3;
    Run({"maxammo", "2", "50"});
    // The new size of 1 is below the 3 rounds loaded, so cutting the magazine down to fit would
    // show up here.
    Run({"magsize", "2", "1"});
    EXPECT_EQ(slot(2).ammo, 7);
    EXPECT_EQ(slot(2).magazine, 3);
}

TEST_F(WeaponCommandTest, FireRateAndReloadSpeedGoToTheFramesAndTheNextLevel)
{
    Run({"firerate", "1", "7.9"});
    EXPECT_EQ(definition(1).fireRate, 7);
    // The frames keep the fraction that the definition drops: 7.9 here against a fireRate of 7.
    for (const StateFrame& frame : slot(1).states[1].frames)
        EXPECT_FLOAT_EQ(frame.rate, 7.9f);
    Run({"reloadspeed", "1", "15"});
    // The reload frame runs at a tenth of the number given, 15 / 10 = 1.5, while the definition
    // keeps the 15 itself.
    EXPECT_FLOAT_EQ(slot(1).states[2].frames[2].rate, 1.5f);
    EXPECT_EQ(definition(1).reloadRate, 15);

    // The next level sets the slot up again from the definition.
    Run({"firerate", "2", "0"});
    // A fire rate of 0 does not take the weapon away at once. The slot becomes unavailable only
    // when SetupWeapons reads the definition again.
    EXPECT_TRUE(slot(2).available);
    player().SetupWeapons();
    EXPECT_FLOAT_EQ(slot(1).states[2].frames[2].rate, 1.5f);
    // Rebuilt from the whole number in the definition, so the earlier 7.9 has become 7.
    EXPECT_FLOAT_EQ(slot(1).states[1].frames[0].rate, 7.0f);
    EXPECT_FALSE(slot(2).available);

    // Too few states or reload frames: nothing is written, the definition neither.
    slot(3).states.resize(2);
    // Two states leave no states[2] for reloadspeed, and one state leaves no states[1] for
    // firerate, so the definition still has the 10 and 5 from SetUp.
    Run({"reloadspeed", "3", "20"});
    slot(3).states.resize(1);
    Run({"firerate", "3", "20"});
    EXPECT_EQ(definition(3).reloadRate, 10);
    EXPECT_EQ(definition(3).fireRate, 5);
}

// The names are added out of order, yet the slot holds them as ATTACK, IDLE, RELOAD. The command
// picks states by position, so firerate changes states[1], which is IDLE here, and reloadspeed
// changes states[2].
TEST_F(WeaponCommandTest, StatesFromAFileCountInNameOrder)
{
    WeaponInfo& info = definition(1);
    info.statesFileFound = true;
    for (const char* name : {"RELOAD", "IDLE", "ATTACK"}) {
        EntityState& state = info.states[name];
        state.name = name;
        // Three frames, because reloadspeed writes to frames[2].
        state.frames.resize(3);
    }
    player().SetupWeapons();
    ASSERT_EQ(slot(1).states[1].name, "IDLE");
    Run({"firerate", "1", "9"});
    for (const StateFrame& frame : slot(1).states[1].frames)
        EXPECT_FLOAT_EQ(frame.rate, 9.0f);
    Run({"reloadspeed", "1", "30"});
    EXPECT_EQ(slot(1).states[2].name, "RELOAD");
    EXPECT_FLOAT_EQ(slot(1).states[2].frames[2].rate, 3.0f);
}

TEST_F(WeaponCommandTest, RefusalsReportAndChangeNothing)
{
    const int32_t damage = slot(1).damage;
    // A weapon number that does not parse gives status 0, unlike the refusals below, which log an
    // error and still return 1.
    EXPECT_EQ(Run({"damage", "abc", "5"}), 0);
    EXPECT_EQ(LogText(), Conversion("abc"));

    ClearLog();
    // The order matters: the expected log further down lists one error for each entry in the same
    // sequence. Sub-words are case-sensitive, 0.99 is cut to 0, and 4 is one past the last weapon.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{{"damage"},
                                                                                           {"DAMAGE", "1", "5"},
                                                                                           {"damage", "1"},
                                                                                           {"reloadspeed", "1"},
                                                                                           {"damage", "0", "5"},
                                                                                           {"damage", "0.99", "5"},
                                                                                           {"damage", "4", "5"},
                                                                                           {"damage", "9999", "5"},
                                                                                           {"damage", "-1", "5"}})
        EXPECT_EQ(Run(arguments), 1) << arguments.size();
    EXPECT_EQ(slot(1).damage, damage);
    EXPECT_EQ(definition(1).damage, 0);
    EXPECT_EQ(LogText(), Error("Not enough parameters specified with 'weapon' command")
                             + Error("Unknown 'weapon' command")
                             + Error("Not enough parameters specified with 'weapon damage' command")
                             + Error("Not enough parameters specified with 'weapon reloadspeed' command")
                             + Error("Invalid weapon number specified with 'weapon' command")
                             + Error("Invalid weapon number specified with 'weapon' command")
                             + Error("Invalid weapon number specified with 'weapon' command")
                             + Error("Invalid weapon number specified with 'weapon' command")
                             + Error("Invalid weapon number specified with 'weapon' command"));

    // A value that is no number counts as 0, its error logged once per place written, but once
    // for "maxammo" and "firerate".
    ClearLog();
    Run({"damage", "1", "x"});
    Run({"maxammo", "1", "y"});
    Run({"firerate", "1", "z"});
    EXPECT_EQ(slot(1).damage, 0);
    EXPECT_EQ(LogText(), Conversion("x") + Conversion("x") + Conversion("y") + Conversion("z"));

    // Nan and infinities are refused as "light" refuses them: a saved game could not hold them.
    ClearLog();
    const float range = slot(1).range;
    // These texts do parse as numbers, so the error names the sub-word instead of reporting a
    // failed conversion.
    EXPECT_EQ(Run({"range", "1", "nan"}), 0);
    EXPECT_EQ(Run({"projectilespeed", "1", "-inf"}), 0);
    // 1e50 is beyond the largest float, about 3.4e38, so it is refused like a written infinity.
    EXPECT_EQ(Run({"damage", "1", "1e50"}), 0);
    // This would also fail if nan had been stored, since nan is equal to nothing.
    EXPECT_EQ(slot(1).range, range);
    EXPECT_EQ(LogText(), Error("Invalid number specified with 'weapon range' command")
                             + Error("Invalid number specified with 'weapon projectilespeed' command")
                             + Error("Invalid number specified with 'weapon damage' command"));
}

TEST_F(WeaponCommandTest, WithoutALevelOnlyTheDefinitionChanges)
{
    // With no map there are no slots to write, which is not an error. Unlike a slot with too few
    // states, a missing level does not hold the definition back.
    world.map.reset();
    Run({"damage", "2", "33"});
    Run({"firerate", "2", "12.5"});
    Run({"reloadspeed", "2", "25"});
    EXPECT_EQ(definition(2).damage, 33);
    EXPECT_EQ(definition(2).fireRate, 12);
    EXPECT_EQ(definition(2).reloadRate, 25);
    EXPECT_EQ(LogText(), "");
}

}  // namespace
