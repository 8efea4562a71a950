/*
 * Checks what single frame actions do to an entity, its variables, the player, the settings and
 * the script engine. Most tests are tables run through RunAction, which plays one action and
 * returns the name of the state the entity is in afterwards: ACT if it stayed, TARGET if it
 * jumped. A variable named "after" exists only if the call went on past the action. SmallLevel
 * supplies the player, the collision world and the queued random draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/entity.h"
#include "entities/player/player.h"
#include "script/script_engine.h"
#include "support/command_recorder.h"
#include "small_level.h"

namespace {

// Stores one value expression in the variable v and returns the resulting text, so a test can
// compare readings as strings. The range matters for PLAYERVISIBLE.
std::string SetVar(Entity& entity, const std::string& value, const std::string& range = "0")
{
    RunAction(entity, ActionOpcode::SETVAR, {"v", value, range});
    return entity.variables["v"];
}

TEST(FrameActions, ValueExpressions)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    // The draws are queued as random numbers before the expression runs; logsConversion tells
    // whether it must write to the log.
    struct Case {
        std::string text;
        std::vector<int32_t> draws;
        std::string expected;
        bool logsConversion = false;
    };
    // The RANDOM results fit a draw taken as a percentage of the span: 1 + 99 * 9 / 100 = 9.91 is
    // cut to 9, and -10 + 50 * 20 / 100 = 0. With crossed bounds the upper one wins: CLAMP(5,10,0)
    // raises 5 to 10 and then lowers it to 0. ROUND takes halves away from zero, so -2.5 becomes
    // -3. POWER(2) has an exponent of 0 and gives 1.
    const Case cases[] = {
        {"RANDOM(1,10)", {0}, "1"},
        {"RANDOM(1,10)", {99}, "9"},
        {"RANDOM(5,5)", {42}, "5"},
        {"RANDOM(-10,10)", {50}, "0"},
        {"SQRT($y)", {}, "4"},
        {"POWER(2,10)", {}, "1024"},
        {"CLAMP(15,0,10)", {}, "10"},
        {"CLAMP(5,10,0)", {}, "0"},
        {"MIN(3,$y)", {}, "3"},
        {"MAX(3,$y)", {}, "16"},
        {"ROUND(2.5)", {}, "3"},
        {"ROUND(-2.5)", {}, "-3"},
        {"FLOOR(-1.5)", {}, "-2"},
        {"ATAN2(0,-1)", {}, "3.141592741"},
        {"ABS(-7)", {}, "7"},
        {"$y", {}, "16"},
        {"$missing", {}, "0"},
        {"hello", {}, "hello"},
        {"", {}, ""},
        // Parts left out read as empty texts: 0, with the conversion line.
        {"RANDOM", {50}, "0", true},
        {"RANDOM(3", {50}, "1", true},
        {"XRANDOM(4,8)", {0}, "0", true},
        {"SIN(", {}, "0", true},
        {"POWER(2)", {}, "1", true},
        {"CLAMP(5,1)", {}, "0", true},
    };
    Entity entity;
    entity.variables["y"] = "16";
    for (const Case& c : cases) {
        level.draws.assign(c.draws.begin(), c.draws.end());
        // The log keeps growing from case to case, so a line of this case shows as growth from
        // here.
        const std::size_t logged = LogText().size();
        EXPECT_EQ(SetVar(entity, c.text), c.expected) << c.text;
        EXPECT_EQ(LogText().size() > logged, c.logsConversion) << c.text;
        // The expression must use up its queued draws, even in a malformed form such as
        // XRANDOM(4,8).
        EXPECT_TRUE(level.draws.empty()) << c.text;
    }
    EXPECT_NE(LogText().find("[Script/FSM Error] Failed to convert '' to a number\n"), std::string::npos);
}

TEST(FrameActions, ReadingsOfTheObjectAndThePlayer)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    Player& player = level.player();
    player.position = {0.0f, 0.0f, 0.0f};
    player.maxHealth = 150;
    player.health = 120;
    player.cycleIndex = 3;

    Entity entity;
    entity.position = {3.0f, 0.0f, -4.0f};  // row-direction z +4
    entity.health = 49;
    entity.lastDamage = 12;
    EXPECT_EQ(SetVar(entity, "LASTDAMAGE"), "12");
    EXPECT_EQ(SetVar(entity, "MAXHP"), "100");
    EXPECT_EQ(SetVar(entity, "HP"), "49");
    // This reads cycleIndex, whereas MAGAMMO and AMMO go by currentWeapon.
    EXPECT_EQ(SetVar(entity, "PLAYERWEAPON"), "3");
    // The player is at the origin, so this is the root of 3 * 3 + 4 * 4.
    EXPECT_EQ(SetVar(entity, "PLAYERDISTANCE"), "5");
    EXPECT_EQ(SetVar(entity, "MAGAMMO"), "0") << "no weapon in hand";
    EXPECT_EQ(SetVar(entity, "AMMO"), "0");

    player.currentWeapon = 1;
    player.weapons[1].magazine = 7;
    player.weapons[1].ammo = 20;
    EXPECT_EQ(SetVar(entity, "MAGAMMO"), "7");
    EXPECT_EQ(SetVar(entity, "AMMO"), "20");

    // A weapon's frames read the health of the player who holds it.
    entity.kind = EntityKind::kWeapon;
    // Nothing but the kind has changed: the entity's own health is still 49, yet the player's 120
    // of 150 is read.
    EXPECT_EQ(SetVar(entity, "MAXHP"), "150");
    EXPECT_EQ(SetVar(entity, "HP"), "120");
}

TEST(FrameActions, PlayerVisibleCastsThroughLevelAndDecorationsOnly)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    CollisionWorld& world = level.world();
    level.player().position = {256.0f, 0.0f, 256.0f};
    level.player().height = 42.0f;

    Entity entity;
    // An entity's z is the negative of the row direction that the player and the shapes use. The
    // -456 here matches the circle's 456 below, so the entity is 200 away from the player.
    entity.position = {256.0f, 0.0f, -456.0f};
    entity.solid = true;
    Collision::CollisionCircle* own = world.AddCircle(16.0f, 38.0f);
    own->position = {256.0f, 0.0f, 456.0f};
    // Decorations block the view, so the entity's own circle would hide the player if the action
    // did not leave it out of the cast.
    world.AddToGrid(own, Collision::kGroupDecorations);
    entity.shape = own;

    EXPECT_EQ(SetVar(entity, "PLAYERVISIBLE", "0"), "1") << "range 0 is the far plane";
    // The reading must leave the entity as solid as it was.
    EXPECT_TRUE(entity.solid);
    EXPECT_EQ(SetVar(entity, "PLAYERVISIBLE", "150"), "0") << "beyond the range";

    // Puts a circle halfway between player and entity, at z 356, takes the reading and removes the
    // circle again, so each group is tried on its own.
    const auto blockerIn = [&](int32_t group) {
        Collision::CollisionCircle* blocker = world.AddCircle(20.0f, 128.0f);
        blocker->position = {256.0f, 0.0f, 356.0f};
        world.AddToGrid(blocker, group);
        const std::string seen = SetVar(entity, "PLAYERVISIBLE", "0");
        world.RemoveFromGrid(blocker, true);
        return seen;
    };
    EXPECT_EQ(blockerIn(Collision::kGroupMapGeometry), "0");
    EXPECT_EQ(blockerIn(Collision::kGroupDecorations), "0");
    EXPECT_EQ(blockerIn(Collision::kGroupEnemies), "1");
    EXPECT_EQ(blockerIn(Collision::kGroupSpecialGeometry), "1");
    // The circle's owner was not set to this entity. With the link cut, the entity's destructor
    // has no shape to deal with and the circle stays with the world.
    entity.shape = nullptr;
}

TEST(FrameActions, Arithmetic)
{
    SmallLevel level;
    struct Case {
        ActionOpcode opcode;
        std::string start;  // "" leaves the variable missing
        std::string p1;
        std::string p2;
        std::string expected;
    };
    // A missing variable counts as 0, and a step of __DEFAULT__ is 1. Division by 0 keeps the
    // value but writes it anew as a number, so 7.50 becomes 7.5. The remainder takes the sign of
    // the dividend: -7 by 3 gives -1.
    const Case cases[] = {
        {ActionOpcode::INCREMENT, "", "__DEFAULT__", "0", "1"}, {ActionOpcode::INCREMENT, "1", "2.5", "0", "3.5"},
        {ActionOpcode::INCREMENT, "1", "$k", "0", "5"},         {ActionOpcode::DECREMENT, "5", "__DEFAULT__", "0", "4"},
        {ActionOpcode::MULTIPLY, "2", "3", "0", "6"},           {ActionOpcode::DIVIDE, "7", "2", "0", "3.5"},
        {ActionOpcode::DIVIDE, "7.50", "0", "0", "7.5"},        {ActionOpcode::MODULO, "-7", "3", "0", "-1"},
        {ActionOpcode::CLAMP, "15", "0", "10", "10"},           {ActionOpcode::CLAMP, "-3", "0", "10", "0"},
    };
    for (const Case& c : cases) {
        Entity entity;
        entity.variables["k"] = "4";
        if (!c.start.empty())
            entity.variables["n"] = c.start;
        RunAction(entity, c.opcode, {"n", c.p1, c.p2});
        EXPECT_EQ(entity.variables["n"], c.expected) << ActionOpcodeName(c.opcode) << " " << c.start << " " << c.p1;
    }

    // A remainder by 0 stays undefined, as the jumps expect.
    Entity entity;
    entity.variables["n"] = "5";
    RunAction(entity, ActionOpcode::MODULO, {"n", "0", "0"});
    // Searched for and not compared whole, since the printed form may carry a sign.
    EXPECT_NE(entity.variables["n"].find("nan"), std::string::npos);

    // Scoped names reach the level's variables.
    RunAction(entity, ActionOpcode::INCREMENT, {"map.count", "__DEFAULT__", "0"});
    if (level.Ready()) {
        // The key keeps its "map." prefix inside the level's variables.
        EXPECT_EQ(level.worldState.map->mapVariables["map.count"], "1");
    }
}

TEST(FrameActions, JumpsSwitchWithForceAndEndTheCall)
{
    SmallLevel level;
    struct Case {
        ActionOpcode opcode;
        std::string value;
        std::string p1;
        bool jumps;
    };
    // Equal values separate the strict jumps from GEQUALS and LEQUALS, which do jump at 5 against
    // 5. A value of nan takes neither LESS nor LEQUALS, so LEQUALS cannot be written as "not
    // greater". JUMPIFEQUALS compares numbers by value, so 5.0 matches 5, and compares other texts
    // as they are.
    const Case cases[] = {
        {ActionOpcode::JUMPIFLESS, "5", "10", true},          {ActionOpcode::JUMPIFLESS, "10", "10", false},
        {ActionOpcode::JUMPIFLESS, "nan", "10", false},       {ActionOpcode::JUMPIFGREATER, "6", "5", true},
        {ActionOpcode::JUMPIFGREATER, "5", "5", false},       {ActionOpcode::JUMPIFGEQUALS, "5", "5", true},
        {ActionOpcode::JUMPIFGEQUALS, "4", "5", false},       {ActionOpcode::JUMPIFLEQUALS, "5", "5", true},
        {ActionOpcode::JUMPIFLEQUALS, "6", "5", false},       {ActionOpcode::JUMPIFLEQUALS, "nan", "5", false},
        {ActionOpcode::JUMPIFEQUALS, "5", "$b", true},        {ActionOpcode::JUMPIFEQUALS, "5.0", "5", true},
        {ActionOpcode::JUMPIFEQUALS, "6", "5", false},        {ActionOpcode::JUMPIFEQUALS, "open", "open", true},
        {ActionOpcode::JUMPIFNEQUALS, "6", "5", true},        {ActionOpcode::JUMPIFNEQUALS, "5.0", "5", false},
        {ActionOpcode::JUMPIFNEQUALS, "open", "open", false},
    };
    for (const Case& c : cases) {
        Entity entity;
        entity.variables["a"] = c.value;
        entity.variables["b"] = "5";
        const std::string state = RunAction(entity, c.opcode, {"a", c.p1, "TARGET"});
        const std::string what = std::string(ActionOpcodeName(c.opcode)) + " " + c.value + " " + c.p1;
        EXPECT_EQ(state, c.jumps ? "TARGET" : "ACT") << what;
        // A taken jump stops the call before "after" is set; otherwise the state plays on and sets
        // it. Each case has a fresh entity, so nothing is left from the case before.
        EXPECT_EQ(entity.variables.count("after"), c.jumps ? 0u : 1u) << what;
        if (c.jumps) {
            EXPECT_EQ(entity.image, 7) << what;
            EXPECT_EQ(entity.frameIndex, 0u) << what;
        }
    }

    // A taken jump to a state that does not exist still ends the call.
    Entity entity;
    entity.variables["a"] = "5";
    EXPECT_EQ(RunAction(entity, ActionOpcode::JUMPIFLESS, {"a", "10", "NOWHERE"}), "ACT");
    EXPECT_EQ(entity.variables.count("after"), 0u);

    // Jumping into the running state restarts it, since the switch is forced.
    entity.variables["a"] = "5";
    RunAction(entity, ActionOpcode::JUMPIFLESS, {"a", "10", "ACT"});
    // An unforced switch to the running state would have left the index at the frame that jumped.
    EXPECT_EQ(entity.frameIndex, 0u);
}

TEST(FrameActions, HealthFractionJumpUsesTheSecondParameter)
{
    // With the default maximum of 100, health 49 is 0.49 and lies below 0.5, while 50 is exactly
    // 0.5 and does not jump. The fraction comes first and no variable is named, so the target is
    // the second parameter here, not the third as in the other jumps.
    for (const auto& [health, jumps] : {std::pair{49, true}, std::pair{50, false}}) {
        Entity entity;
        entity.health = health;
        EXPECT_EQ(RunAction(entity, ActionOpcode::JUMPIFHPLESS, {"0.5", "TARGET", "0"}), jumps ? "TARGET" : "ACT")
            << health;
    }
}

TEST(FrameActions, PlayerSpeedCameraSpeedAndHeadsUpImage)
{
    SmallLevel level;
    ASSERT_TRUE(level.Ready());
    Entity entity;
    RunAction(entity, ActionOpcode::PLAYERSPEED, {"1.5", "0", "0"});
    EXPECT_FLOAT_EQ(level.player().speedFactor, 1.5f);

    struct Case {
        std::string horizontal;
        std::string vertical;
        float expectedX;
        float expectedY;
    };
    // A vertical speed of __DEFAULT__ takes over the horizontal one, while "0" is a real value and
    // stops vertical movement.
    const Case cases[] = {{"2", "__DEFAULT__", 2.0f, 2.0f}, {"2", "3", 2.0f, 3.0f}, {"2", "0", 2.0f, 0.0f}};
    for (const Case& c : cases) {
        RunAction(entity, ActionOpcode::CAMSPEED, {c.horizontal, c.vertical, "0"});
        EXPECT_FLOAT_EQ(level.settings.lookSpeedX, c.expectedX) << c.vertical;
        EXPECT_FLOAT_EQ(level.settings.lookSpeedY, c.expectedY) << c.vertical;
    }

    ScriptEngine engine;
    const CommandRecorder recorder(engine, {"hud"});
    // The action reaches the engine through this global, so it has to be set before RunAction.
    gScriptEngine = &engine;
    RunAction(entity, ActionOpcode::HUDIMG, {"badge", "10", "20", "0.5"});
    // Reset ahead of ASSERT_EQ, which leaves the test on failure and would otherwise keep the
    // global pointing at a destroyed local engine.
    gScriptEngine = nullptr;
    ASSERT_EQ(recorder.executed.size(), 1u);
    EXPECT_EQ(recorder.executed[0].command, "hud");
    // The action puts "image" in front and passes its four parameters on as texts, in their order.
    EXPECT_EQ(recorder.executed[0].arguments, (std::vector<std::string>{"image", "badge", "10", "20", "0.5"}));
}

}  // namespace
