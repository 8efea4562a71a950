/*
 * Runs "player" script lines through the engine's Execute against a built level and compares the
 * player, settings, map flags, log and script variables with what each line should leave. Player()
 * splits a line into words for the command, and Var() reads back what a "check" line wrote into
 * the locals of script "S". The log is compared as a whole, so an unexpected report fails a test
 * as surely as a missing one. Much of the state is global or kept between lines, so loops over
 * cases reset what they measure before each line.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/player_file.h"
#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "entities/player/player_controllers.h"
#include "entities/weapon/weapon_level.h"
#include "support/files.h"
#include "support/scoped_data_folder.h"
#include "support/script_lines.h"
#include "world/collision/collision_shape.h"

namespace {

// The weapon level, built, with three weapon definitions, a current script "S" whose locals take
// the checks' variables, and the visual-novel state's level update done.
class PlayerCommandTest : public WeaponTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns from that function only, so without the
        // check that follows, the lines below would go on using a level that was not set up.
        WeaponTest::SetUp();
        if (HasFatalFailure())
            return;
        // While this is false a "player" line is put off instead of run, so the checks in the
        // other tests would see no change.
        map().built = true;
        for (int i = 0; i < 3; ++i)
            store->weapons.push_back(std::make_unique<WeaponInfo>());
        engine.scripts["S"] = ScriptOfLines({"__DUMMY__"});
        // The current script decides two things the tests rely on: reports begin with "S.script",
        // and the "check" lines write to this script's locals.
        engine.currentScript = "S";
        vn.worldUpdated = true;
        // The start values are a global that "speed" and "bobspeed" write to. They are kept here
        // before a test changes them and put back in TearDown, so one test's speed factor doesn't
        // reach the next.
        savedStart = PlayerStartValues;
        // Comes last so that anything reported during the setup isn't counted in a test's
        // comparison of the whole log.
        ClearLog();
    }
    void TearDown() override
    {
        PlayerStartValues = savedStart;
        WeaponTest::TearDown();
    }

    // One "player" line as a script runs it; the status.
    int32_t Player(const std::string& line)
    {
        // Words are split at white space and the command's own name is left out: "weapon set 1"
        // gives {"weapon", "set", "1"}. An empty line gives an empty list, which is how the case
        // of no parameters is made.
        std::istringstream words(line);
        std::vector<std::string> arguments;
        for (std::string word; words >> word;)
            arguments.push_back(word);
        return engine.Execute("player", arguments);
    }
    // Reading with [] adds an empty entry for a name that isn't there, so a variable that was
    // never written and one written as empty text both come back as "".
    std::string Var(const std::string& name) { return engine.scripts["S"].localVariables[name]; }

    PlayerStartValuesRecord savedStart;
};

// Script numbers come as x, row, height, while the position is stored as x, height, z. "position"
// and "teleport" count in cells of 64 units, "move" in plain units.
TEST_F(PlayerCommandTest, MovesTakeCellsOrUnitsInTheOrderXRowHeight)
{
    struct Case {
        std::string line;
        sf::Vector3f start;
        sf::Vector3f expected;
    };
    const sf::Vector3f origin{100.0f, 0.0f, 500.0f};
    // "position" keeps fractions (2.5 * 64 = 160), while "teleport" rounds down to a cell and
    // takes its centre: 2.9 gives 2 * 64 + 32 = 160, and -0.5 gives cell -1, so -64 + 32 = -32. A
    // fourth word of exactly "1" makes the move relative, without rounding or centring: 100 + 0.5
    // * 64 = 132. "true" and "1.0" don't count as that flag. "move" ends on whole units, rounded
    // down: -3.2 gives -4.
    const Case cases[] = {
        {"position 2 3 0", origin, {128.0f, 0.0f, 192.0f}},     {"position 2.5 3 1", origin, {160.0f, 64.0f, 192.0f}},
        {"teleport 2 3 0", origin, {160.0f, 0.0f, 224.0f}},     {"teleport 2.9 3.5 0", origin, {160.0f, 0.0f, 224.0f}},
        {"teleport -0.5 0 1", origin, {-32.0f, 64.0f, 32.0f}},  {"position 1 0 0 1", origin, {164.0f, 0.0f, 500.0f}},
        {"teleport 0.5 1 0 1", origin, {132.0f, 0.0f, 564.0f}}, {"position 1 0 0 true", origin, {64.0f, 0.0f, 0.0f}},
        {"position 1 0 0 1.0", origin, {64.0f, 0.0f, 0.0f}},    {"move 10.7 -0.5 0", origin, {110.0f, 0.0f, 499.0f}},
        {"move 0 0 -3.2", origin, {100.0f, -4.0f, 500.0f}},
    };
    for (const Case& c : cases) {
        player().position = c.start;
        // Put away from the expected place first, so the check below proves that the line moved
        // the previous position along with the current one. The same goes for the flag set next,
        // which each move must clear.
        player().previousPosition = {};
        vn.worldUpdated = true;
        EXPECT_EQ(Player(c.line), 1);
        EXPECT_EQ(player().position, c.expected) << c.line;
        EXPECT_EQ(player().previousPosition, c.expected) << c.line;
        // The collision shape holds a position of its own, so a move has to carry it along or
        // collisions would be tested at the old place.
        ASSERT_NE(player().shape, nullptr);
        EXPECT_EQ(player().shape->position, c.expected) << c.line;
        EXPECT_FALSE(vn.worldUpdated) << c.line;
    }
    EXPECT_EQ(LogText(), "");

    Player("rotation 10 -45.5");
    EXPECT_EQ(player().rotation.x, 10.0f);
    EXPECT_EQ(player().rotation.y, -45.5f);
}

TEST_F(PlayerCommandTest, NonFiniteNumbersAreRefusedAndChangeNothing)
{
    // Finite words can still give a result no float holds. 1e38 cells times 64 is 6.4e39, past the
    // float limit of about 3.4e38, so it is refused like "nan" and "inf".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"position nan 0 0", "position"},      {"teleport 0 inf 0", "teleport"}, {"move 0 0 -inf", "move"},
        {"position 1e38 0 0", "position"},     {"rotation nan 0", "rotation"},   {"velocity set 1 nan 0", "velocity"},
        {"velocity add 3e38 0 0", "velocity"},
    };
    // Makes the last case overflow: 3e38 is a valid float, but adding it to this 3e38 gives 6e38.
    // The check has to be made on the sum, not just on the word.
    player().pushVelocity = {3e38f, 0.0f, 0.0f};
    for (const auto& [line, word] : cases) {
        ClearLog();
        const sf::Vector3f position = player().position;
        const sf::Vector3f rotation = player().rotation;
        Player(line);
        EXPECT_EQ(player().position, position) << line;
        EXPECT_EQ(player().rotation, rotation) << line;
        // The whole vector is compared because in "velocity set 1 nan 0" the first number is good:
        // a line with one bad number must not store the others.
        EXPECT_EQ(player().pushVelocity, sf::Vector3f(3e38f, 0.0f, 0.0f)) << line;
        EXPECT_EQ(player().verticalVelocity, 0.0f) << line;
        EXPECT_EQ(LogText(), "[Script Error] S.script : Invalid number specified with 'player " + word + "' command\n")
            << line;
    }
}

TEST_F(PlayerCommandTest, ValuesAndSwitches)
{
    // The factor checked below is speed / 128 * multiplier. "speed 256.9" is cut to 256 first, so
    // it gives 2 * 1.5 = 3, and "bobspeed 64" gives 0.5 * 1.5 = 0.75.
    PlayerStartValues.speedMultiplier = 1.5f;
    Player("speed 256.9");
    EXPECT_EQ(player().moveSpeed, 256.0f);
    EXPECT_FLOAT_EQ(PlayerStartValues.speedFactor, 3.0f);
    // The movement controller keeps its own maximum speed, so changing the player's value alone
    // would not be enough.
    auto* movement = dynamic_cast<PlayerMovementController*>(player().GetController("PLAYERMOVEMENT"));
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->maxSpeed, 256.0f);
    Player("bobspeed 64");
    EXPECT_FLOAT_EQ(PlayerStartValues.speedFactor, 0.75f);
    // "default" drops the 0.75 and returns to the factor that belongs to the move speed of 256,
    // which "bobspeed" left alone.
    Player("bobspeed default");
    EXPECT_FLOAT_EQ(PlayerStartValues.speedFactor, 3.0f);

    // One number sets both axes; a second one sets the vertical speed apart.
    Player("camspeed 2");
    EXPECT_EQ(gSettings->lookSpeedX, 2.0f);
    EXPECT_EQ(gSettings->lookSpeedY, 2.0f);
    Player("camspeed 2 3");
    EXPECT_EQ(gSettings->lookSpeedY, 3.0f);

    // Switches round down to a whole number and are on when it isn't zero: -0.1 becomes -1, which
    // is on, while 0.9 and the 0.5 further down become 0, which is off.
    Player("retro -0.1");
    EXPECT_TRUE(map().playerRetro);
    Player("retro 0.9");
    EXPECT_FALSE(map().playerRetro);
    Player("steps 0");
    Player("turn 2");
    Player("pick 1");
    Player("canjump 0");
    Player("cancrouch 0.5");
    EXPECT_FALSE(map().playerSteps);
    EXPECT_TRUE(map().playerTurn);
    EXPECT_TRUE(gSettings->pickupsNeedUse);
    EXPECT_FALSE(gSettings->jumpAllowed);
    EXPECT_FALSE(gSettings->duckAllowed);

    // The walking height goes to two places, the setting and the player's own standing height, and
    // both must agree after the line.
    Player("height walk 50");
    Player("crouchheight 20");
    EXPECT_EQ(gSettings->eyeHeight, 50.0f);
    EXPECT_EQ(player().standHeight, 50.0f);
    EXPECT_EQ(gSettings->duckEyeHeight, 20.0f);
    Player("jumpheight 300.5");
    Player("zoom 12.5");
    EXPECT_EQ(player().jumpSpeed, 300.5f);
    EXPECT_EQ(player().zoom, 12.5f);

    player().maxHealth = 100;
    // Health is capped at the maximum but has no lower bound, so -5 is stored as it is. Healing by
    // 500 from there would give 495 and stops at 100.
    Player("sethp 500");
    EXPECT_EQ(player().health, 100);
    Player("sethp -5");
    EXPECT_EQ(player().health, -5);
    Player("heal 500");
    EXPECT_EQ(player().health, 100);
    player().armour = 80;
    Player("givearmour 50");
    EXPECT_EQ(player().armour, 100);
    Player("takearmour 1000");
    EXPECT_EQ(player().armour, 0);
    Player("takearmour -2147483648");  // only a lower bound: held at the 32-bit end, not wrapped
    EXPECT_EQ(player().armour, 2147483647);
    // Lowering the maximum leaves the present armour alone; the new limit of 40 first takes hold
    // at the next "setarmour", which cuts 70 down to it.
    Player("setmaxarmour 40");
    EXPECT_EQ(player().armour, 2147483647);
    Player("setarmour 70");
    EXPECT_EQ(player().armour, 40);

    // The three numbers are x, z and upward speed. The last goes to verticalVelocity and not to
    // the push, so the push's own y stays at 2 through both "set" and "add".
    player().pushVelocity = {1.0f, 2.0f, 3.0f};
    Player("velocity set 10 20 30");
    EXPECT_EQ(player().pushVelocity, sf::Vector3f(10.0f, 2.0f, 20.0f));
    EXPECT_EQ(player().verticalVelocity, 30.0f);
    Player("velocity add 1 2 3");
    EXPECT_EQ(player().pushVelocity, sf::Vector3f(11.0f, 2.0f, 22.0f));
    EXPECT_EQ(player().verticalVelocity, 33.0f);
    EXPECT_EQ(LogText(), "");
}

// These commands use the slot's index as it is, 0 to 1023, unlike the "check" lines, which count
// weapons from 1.
TEST_F(PlayerCommandTest, WeaponSlotsCountFromZero)
{
    Weapon& second = player().weapons[1];
    second.owned = true;
    second.ammo = 30;
    second.magazineSize = 8;
    second.magazine = 0;
    // Fills the magazine of a slot that isn't in hand, from 0 to its size of 8, without switching
    // to that weapon.
    Player("weapon reload 1");
    EXPECT_EQ(second.magazine, 8);
    EXPECT_EQ(player().currentWeapon, 0);

    // The weapon in hand gets named states because the holster check below needs a "HOLSTER" state
    // to arrive in.
    weapon().AddState("IDLE", {Frame(0, 10.0f)}, "", false);
    weapon().AddState("ATTACK", {Frame(1, 10.0f)}, "", false);
    weapon().AddState("HOLSTER", {Frame(2, 10.0f)}, "", false);
    weapon().SetState("IDLE", true, false);
    player().pendingWeapon = 0;
    // Of the numbers out of range, only "set" above 1023 is reported. A negative slot, a weapon
    // not owned and "draw" with 1024 pass silently, and none of them changes the pending weapon.
    Player("weapon set -1");
    Player("weapon set 2");  // not owned
    Player("weapon draw 1024");
    EXPECT_EQ(player().pendingWeapon, 0);
    EXPECT_EQ(LogText(), "");
    Player("weapon set 1024");
    EXPECT_EQ(player().pendingWeapon, 0);
    EXPECT_EQ(LogText(), "[Script Error] S.script : 'player weapon set' was used with a weapon ID above 1023\n");
    Player("weapon set 1");
    EXPECT_EQ(player().pendingWeapon, 1);

    // A holster works from any state of the weapon in hand.
    weapon().SetState("ATTACK", true, false);
    player().holstering = false;
    // Stands for a weapon change under way: holstering must cancel it, clearing both the direction
    // and the pending slot.
    player().switchDirection = 1;
    Player("weapon holster");
    EXPECT_EQ(weapon().currentState->name, "HOLSTER");
    EXPECT_TRUE(player().holstering);
    EXPECT_EQ(player().switchDirection, 0);
    EXPECT_EQ(player().pendingWeapon, -1);

    // With no weapon in hand there is nothing to holster, so a switch already waiting must be left
    // as it was.
    player().currentWeapon = -1;
    player().pendingWeapon = 2;
    player().switchDirection = 1;
    Player("weapon holster");
    EXPECT_EQ(player().pendingWeapon, 2);
    EXPECT_EQ(player().switchDirection, 1);
}

TEST_F(PlayerCommandTest, EveryReportIsWordedAsTheScriptsExpect)
{
    // Compared word for word. The edges show the ranges: three keys numbered 0 to 2, "weapon set"
    // and "weapon reload" from slot 0 to 1023, and the checks' weapons from 1 to 1024.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Not enough parameters specified with 'player' command"},
        {"retro", "Not enough parameters specified with 'player retro' command"},
        {"turn", "Not enough parameters specified with 'player turn' command"},
        {"steps", "Not enough parameters specified with 'player steps' command"},
        {"pick", "Not enough parameters specified with 'player pick' command"},
        {"hurt", "Not enough parameters specified with 'player hurt' command"},
        {"heal", "Not enough parameters specified with 'player heal' command"},
        {"speed", "Not enough parameters specified with 'player speed' command"},
        {"bobspeed", "Not enough parameters specified with 'player bobspeed' command"},
        {"jumpheight", "Not enough parameters specified with 'player jumpheight' command"},
        {"zoom", "Not enough parameters specified with 'player zoom' command"},
        {"camspeed", "Not enough parameters specified with 'player camspeed' command"},
        {"position 1 2", "Not enough parameters specified with 'player position' command"},
        {"teleport 1 2", "Not enough parameters specified with 'player teleport' command"},
        {"move 1 2", "Not enough parameters specified with 'player move' command"},
        {"rotation 1", "Not enough parameters specified with 'player rotation' command"},
        {"weapon", "Not enough parameters specified with 'player weapon' command"},
        {"weapon set", "Not enough parameters specified with 'player weapon set' command"},
        {"weapon reload", "Not enough parameters specified with 'player weapon reload' command"},
        {"weapon draw", "Not enough parameters specified with 'player weapon draw' command"},
        {"canjump", "Not enough parameters specified with 'player canjump' command"},
        {"cancrouch", "Not enough parameters specified with 'player cancrouch' command"},
        {"height", "Not enough parameters specified with 'player height' command"},
        {"height walk", "Not enough parameters specified with 'player height walk' command"},
        {"height crouch", "Not enough parameters specified with 'player height crouch' command"},
        {"walkheight", "Not enough parameters specified with 'player walkheight' command"},
        {"crouchheight", "Not enough parameters specified with 'player crouchheight' command"},
        {"sethp", "Not enough parameters specified with 'player sethp' command"},
        {"setmaxhp", "Not enough parameters specified with 'player setmaxhp' command"},
        {"givearmour", "Not enough parameters specified with 'player givearmour' command"},
        {"takearmour", "Not enough parameters specified with 'player takearmour' command"},
        {"setarmour", "Not enough parameters specified with 'player setarmour' command"},
        {"setmaxarmour", "Not enough parameters specified with 'player setmaxarmour' command"},
        {"velocity", "Not enough parameters specified with 'player velocity' command"},
        {"velocity add 1 2", "Not enough parameters specified with 'player velocity add' command"},
        {"velocity set 1 2", "Not enough parameters specified with 'player velocity set' command"},
        {"weapon set 5000", "'player weapon set' was used with a weapon ID above 1023"},
        {"weapon reload 1024", "'player weapon reload' was specified with a weapon ID above 1023"},
        {"check", "Not enough parameters specified with 'player check' command"},
        {"check hp", "Not enough parameters specified with 'player check hp' command"},
        {"check maxhp", "Not enough parameters specified with 'player check maxhp' command"},
        {"check key 0", "Not enough parameters specified with 'player check key' command"},
        {"check key 3 k", "Invalid key specified with 'player check key' command"},
        {"check key -1 k", "Invalid key specified with 'player check key' command"},
        {"check weapon 1", "Not enough parameters specified with 'player check weapon' command"},
        {"check weapon 0 w", "Invalid weapon specified with 'player check weapon' command"},
        {"check weapon 1025 w", "Invalid weapon specified with 'player check weapon' command"},
        {"check ammo 1", "Not enough parameters specified with 'player check ammo' command"},
        {"check ammo 0 w", "Invalid weapon specified with 'player check ammo' command"},
        {"check mag 1", "Not enough parameters specified with 'player check mag' command"},
        {"check mag 1025 w", "Invalid weapon specified with 'player check mag' command"},
        {"check heldweapon", "Not enough parameters specified with 'player check heldweapon' command"},
        {"check position a b", "Not enough parameters specified with 'player check position' command"},
        {"check rotation p", "Not enough parameters specified with 'player check rotation' command"},
        {"check armour", "Not enough parameters specified with 'player check armour' command"},
        {"check maxarmour", "Not enough parameters specified with 'player check maxarmour' command"},
        {"check aimtile a b", "Not enough parameters specified with 'player check aimtile' command"},
        {"check floor", "Not enough parameters specified with 'player check floor' command"},
        {"check speed s", "Unknown 'player check' command"},
    };
    for (const auto& [line, message] : cases) {
        ClearLog();
        // A refused line gives the same status as one that worked, so the log is the only sign of
        // the error here.
        EXPECT_EQ(Player(line), 1) << line;
        EXPECT_EQ(LogText(), "[Script Error] S.script : " + message + "\n") << line;
    }
    // Lines such as "check rotation p" and "check key 3 k" name a variable but fail, and must not
    // have written to it.
    EXPECT_TRUE(Var("p").empty());
    EXPECT_TRUE(Var("k").empty());

    ClearLog();
    // Unknown words are passed over in silence, at the top level and below "height", "velocity"
    // and "weapon". "check" differs: its unknown word is reported, as the last case above shows.
    for (const std::string line : {"frobnicate 1", "height run 40", "velocity spin 1 2 3", "weapon polish 1"})
        EXPECT_EQ(Player(line), 1) << line;
    EXPECT_EQ(LogText(), "");
}

TEST_F(PlayerCommandTest, WaitsForTheLevelBuildAndDoesNothingWithoutALevel)
{
    // Until the level is built a line is stored with its words instead of run. It still returns 1,
    // and the health stays at 100.
    map().built = false;
    player().health = 100;
    EXPECT_EQ(Player("sethp 50"), 1);
    EXPECT_EQ(player().health, 100);
    ASSERT_EQ(vn.deferredCommands.size(), 1u);
    EXPECT_EQ(vn.deferredCommands[0].command, "player");
    EXPECT_EQ(vn.deferredCommands[0].arguments, std::vector<std::string>({"sethp", "50"}));

    // With no level the command returns 0 before it looks at its words, so neither the unknown
    // word nor the empty list is reported. It also sets continueRunning, cleared here so that the
    // change can be seen.
    world.map.reset();
    engine.continueRunning = false;
    EXPECT_EQ(Player("frobnicate"), 0);
    EXPECT_EQ(Player(""), 0);
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_EQ(LogText(), "");
}

TEST_F(PlayerCommandTest, ChecksWriteTheirValuesAsTenDecimalNumbers)
{
    player().health = 75;
    player().maxHealth = 120;
    player().armour = 5;
    player().maxArmour = 200;
    player().position = {160.0f, 0.0f, 224.0f};
    player().rotation = {-12.5f, 90.0f, 0.0f};
    // Keys are checked by index from 0, so "key 1" finds the one that is held, while "weapon 2"
    // reads weapons[1].
    player().keys = {false, true, false};
    player().weapons[0].owned = false;
    player().weapons[1].owned = true;
    player().weapons[1].ammo = 30;
    player().weapons[1].magazine = 7;
    player().currentWeapon = -1;
    for (const std::string line :
         {"check hp h", "check maxhp mh", "check armour a", "check maxarmour ma", "check position x z y",
          "check rotation p w", "check key 0 k0", "check key 1 k1", "check weapon 1 w1", "check weapon 2 w2",
          "check ammo 2 am", "check mag 2 mg", "check heldweapon held"})
        Player(line);
    // Positions come back in cells and in the order x, row, height: 160 / 64 = 2.5 and 224 / 64 =
    // 3.5. Zeros at the end are dropped, so 75 is written as "75". No weapon in hand (-1) gives 0,
    // and slot 2 gives 3 below.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"h", "75"}, {"mh", "120"}, {"a", "5"},  {"ma", "200"}, {"x", "2.5"}, {"z", "3.5"}, {"y", "0"},  {"p", "-12.5"},
        {"w", "90"}, {"k0", "0"},   {"k1", "1"}, {"w1", "0"},   {"w2", "1"},  {"am", "30"}, {"mg", "7"}, {"held", "0"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(Var(name), value) << name;

    player().currentWeapon = 2;
    // 6.4 / 64 is a tenth, which a float can't hold exactly; ten decimals show the difference as
    // 0.1000000015.
    player().position.x = 6.4f;
    Player("check heldweapon held");
    Player("check position x z y");
    EXPECT_EQ(Var("held"), "3");
    EXPECT_EQ(Var("x"), "0.1000000015");
    EXPECT_EQ(LogText(), "");

    // A word that is no number leaves two reports, the conversion's and then the command's, and
    // the variable stays unwritten.
    Player("check weapon x v");
    EXPECT_EQ(LogText(),
              "[Script/FSM Error] Failed to convert 'x' to a number\n"
              "[Script Error] S.script : Invalid weapon specified with 'player check weapon' command\n");
    EXPECT_TRUE(Var("v").empty());
}

TEST_F(PlayerCommandTest, AimTileIsTheCellBehindTheSurfaceLookedAt)
{
    // Level geometry from x 320 to 336 and, beyond the player looking back, one ending at x -320.
    world.collisionWorld->AddRectangle(328.0f, 0.0f, 200.0f, 16.0f, 400.0f, 128.0f, Collision::kGroupMapGeometry);
    // Spans x 304 to 320 and z 800 to 1200, so the second camera, looking towards lower x, meets
    // its face at x 320.
    world.collisionWorld->AddRectangle(312.0f, 0.0f, 1000.0f, 16.0f, 400.0f, 128.0f, Collision::kGroupMapGeometry);
    struct Case {
        sf::Vector3f camera;
        std::array<float, 3> forward;  // as the renderer keeps it: x and z point behind the view
        std::string column, storey, row;
    };
    // Both hits lie at x 320, the border of cells 4 and 5, and the view decides: looking towards
    // higher x gives 5, towards lower x gives 4. Rows are z / 64 rounded down, 200 giving 3 and
    // 1000 giving 15. The last view meets nothing and gives -1 three times.
    const Case cases[] = {
        {{100.0f, 10.0f, 200.0f}, {-1.0f, 0.0f, 0.0f}, "5", "0", "3"},
        {{600.0f, 10.0f, 1000.0f}, {1.0f, 0.0f, 0.0f}, "4", "0", "15"},
        {{100.0f, 10.0f, 200.0f}, {0.0f, 0.0f, 1.0f}, "-1", "-1", "-1"},
    };
    for (const Case& c : cases) {
        gRenderer->cameraPosition = {c.camera.x, c.camera.y, c.camera.z};
        gRenderer->forward = c.forward;
        Player("check aimtile col row storey");
        EXPECT_EQ(Var("col"), c.column) << c.camera.x;
        EXPECT_EQ(Var("storey"), c.storey) << c.camera.x;
        EXPECT_EQ(Var("row"), c.row) << c.camera.x;
    }
}

TEST_F(PlayerCommandTest, FloorNamesTheTileTextureUnderThePlayer)
{
    ScopedDataFolder data{"Data/"};
    // A tile's number counts from 1 in this list. The name is the path below the texture folder
    // without its ending, so the two files called Floor1 stay apart.
    store->tileTexturePaths = {"Data/Textures/Floor1.png", "Data/Textures/Sub/Floor1.png", "Data/Textures/.png"};
    // A block with its top at height 65 over cells (2, 3) and (3, 3), one at 64 over (5, 3).
    world.collisionWorld->AddRectangle(192.0f, 0.0f, 224.0f, 128.0f, 64.0f, 65.0f, Collision::kGroupMapGeometry);
    world.collisionWorld->AddRectangle(352.0f, 0.0f, 224.0f, 64.0f, 64.0f, 64.0f, Collision::kGroupMapGeometry);
    map().tileLayers[1].Set(2, 3, 1);
    map().tileLayers[1].Set(3, 3, 2);
    map().tileLayers[0].Set(5, 3, 1);
    // A different tile one storey up, so that taking a hit at exactly 64 for storey 1 would show
    // as "Sub/Floor1".
    map().tileLayers[1].Set(5, 3, 2);
    struct Case {
        sf::Vector3f at;
        std::string name;
    };
    const Case cases[] = {
        {{160.0f, 65.0f, 224.0f}, "Floor1"},                                           // hit at 65: storey 1
        {{224.0f, 65.0f, 224.0f}, "Sub/Floor1"}, {{352.0f, 64.0f, 224.0f}, "Floor1"},  // hit at 64 exactly: storey 0
        {{160.0f, 80.0f, 224.0f}, "NONE"},  // nothing within the ten units below
        {{480.0f, 1.0f, 224.0f}, "NONE"},   // no tile shape under the player
    };
    for (const Case& c : cases) {
        player().position = c.at;
        Player("check floor f");
        EXPECT_EQ(Var("f"), c.name) << c.at.x << " " << c.at.y;
    }
    map().tileLayers[1].Set(2, 3, 4);  // past the texture list
    player().position = {160.0f, 65.0f, 224.0f};
    Player("check floor f");
    EXPECT_EQ(Var("f"), "NONE");
    map().tileLayers[1].Set(2, 3, 3);  // nothing left after the folder: the last four are cut only from longer names
    Player("check floor f");
    EXPECT_EQ(Var("f"), ".png");
}

}  // namespace
