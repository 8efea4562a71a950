/*
 * Checks how values written in scripts are computed, stored and found again. Evaluate works out a
 * value and puts its text in a table chosen by the variable's name, and GetVariable reads it back.
 * Locals need a current script, so the tests first open one with Current, and the last test takes
 * it away again.
 */
#include <set>
#include <string>

#include "core/math/random_percent.h"
#include "core/text/log.h"
#include "core/vars/save_database.h"
#include "script/variables.h"
#include "script_fixture.h"

namespace {

class ScriptValuesTest : public ScriptFixture {
protected:
    // The random test installs a lambda that refers to its own local r, so the source must be
    // dropped before a later test draws a number.
    ~ScriptValuesTest() override { SetRandomPercentSource({}); }

    // The text that Evaluate stores for value.
    std::string Stored(const std::string& value)
    {
        engine.Evaluate("out", value);
        return engine.GetVariable("out");
    }
};

TEST_F(ScriptValuesTest, ValueFunctionsInSinglePrecision)
{
    Script& script = Current("Values", "");
    script.localVariables["a"] = "16";
    struct Case {
        std::string value;
        std::string stored;
    };
    // Single precision shows in the first case: pi/2 as a float prints 1.5707963705, while a
    // double would give 1.5707963268. ROUND takes halves away from zero, 2.5 to 3 and -2.5 to -3.
    const Case cases[] = {
        {"ATAN2(1,0)", "1.5707963705"},
        {"CLAMP(5,0,3)", "3"},
        {"CLAMP(5,4,2)", "2"},  // lo above hi gives hi
        {"ROUND(2.5)", "3"},
        {"ROUND(-2.5)", "-3"},
        {"SQRT($a)", "4"},
        {"POWER(2,10)", "1024"},
        {"MIN(3,-1)", "-1"},
        {"MAX(5)", "5"},  // a missing argument is 0
        {"FLOOR(-1.5)", "-2"},
        {"CEIL(1.2)", "2"},
        {"ABS(-7)", "7"},
        {"SIN(0)", "0"},
        {"COS(0)", "1"},
        {"ATAN(0)", "0"},
        {"sin(1)", "sin(1)"},  // not a function: stored as written
        {"1+2", "1+2"},
        {"$", "$"},
        {"$a", "16"},
        {"$missing", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stored(c.value), c.stored) << c.value;

    ClearLog();
    EXPECT_EQ(Stored("SIN("), "0");
    EXPECT_EQ(LogText(), "[Script/FSM Error] Failed to convert '' to a number\n");
}

TEST_F(ScriptValuesTest, RandomSpansItsRangeWithoutReachingTheTop)
{
    Current("Dice", "");
    int32_t r = 0;
    SetRandomPercentSource([&] { return r; });
    std::set<std::string> oneToTen;
    std::multiset<std::string> percent;
    // The lambda holds r by reference, so the loop feeds it 0 to 99. RANDOM(0,100) then gives each
    // of 0 to 99 once, and RANDOM(1,10) stops at 9.
    for (r = 0; r < 100; ++r) {
        oneToTen.insert(Stored("RANDOM(1,10)"));
        percent.insert(Stored("RANDOM(0,100)"));
    }
    EXPECT_EQ(oneToTen, (std::set<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    std::multiset<std::string> each;
    for (int i = 0; i < 100; ++i)
        each.insert(std::to_string(i));
    EXPECT_EQ(percent, each);
    r = 57;
    EXPECT_EQ(Stored("RANDOM(4,4)"), "4");
}

TEST_F(ScriptValuesTest, EvaluateScopesByPrefixSetVariableByContents)
{
    Script& script = Current("Scopes", "");
    engine.Evaluate("x.db.y", "1");
    engine.Evaluate("map.x", "2");  // no level: a local
    engine.Evaluate("global.g", "3");
    script.SetVariable("a.db.b", "4");
    script.SetVariable("my.global.c", "5");
    // Evaluate goes by how the name starts, so x.db.y is a local; SetVariable also accepts db. or
    // global. further inside, so a.db.b goes to the database.
    EXPECT_EQ(script.localVariables, (VariableTable{{"x.db.y", "1"}, {"map.x", "2"}}));
    EXPECT_EQ(engine.globalVariables, (VariableTable{{"global.g", "3"}, {"my.global.c", "5"}}));
    EXPECT_EQ(settings.database, (VariableTable{{"a.db.b", "4"}}));
    EXPECT_EQ(engine.GetVariable("map.x"), "2");
    EXPECT_EQ(engine.ResolveToken("$global.g"), "3");
    EXPECT_EQ(engine.ResolveToken("global.g"), "global.g");
    // The plain variable reader, given no table of its own, reads the running locals.
    EXPECT_EQ(GetVariable(nullptr, "x.db.y"), "0");
    EXPECT_EQ(GetVariable(nullptr, "map.x"), "2");

    // Without this, a.db.b from above would be in the file too.
    settings.database.clear();
    engine.Evaluate("db.coins", "5");
    FlushDatabase();
    EXPECT_EQ(ReadFileBytes("Saves/db.txt"), "1\ndb.coins 5\n");
}

TEST_F(ScriptValuesTest, WithoutACurrentScriptLocalsAreNeitherReadNorWritten)
{
    Script& script = Current("Idle", "");
    script.localVariables["x"] = "9";
    engine.currentScript.clear();
    std::string value = "?";
    EXPECT_FALSE(engine.FindVariable("x", value));
    // A failed lookup still writes 0 over the old text.
    EXPECT_EQ(value, "0");
    engine.Evaluate("y", "1");
    engine.Evaluate("global.y", "2");
    EXPECT_EQ(script.localVariables.count("y"), 0u);
    EXPECT_EQ(engine.GetVariable("global.y"), "2");
}

}  // namespace
