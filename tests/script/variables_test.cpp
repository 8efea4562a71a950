/*
 * Checks which table a script variable lands in, how bracketed indexes in its name are resolved,
 * how saved variables reach the disk, and how script lights and key bindings are looked up. The
 * code under test reads its state from globals, so the fixture points gSettings and gScriptEngine
 * at its own members and clears them afterwards. Tests that need a level build one locally, point
 * WorldState at it and clear that pointer before the level is destroyed.
 */
#include "core/settings/settings.h"
#include "core/vars/save_database.h"
#include "core/vars/key_bindings.h"
#include "media/lights/light.h"
#include "script/script_engine.h"
#include "script/variables.h"
#include "states/game_state.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "world/add_light.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

namespace {
// Settings and a script engine as start-up makes them, in a working folder of their own.
class VariablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory("Saves");
        gSettings = &settings;
        gScriptEngine = &engine;
    }
    void TearDown() override
    {
        gSettings = nullptr;
        gScriptEngine = nullptr;
    }

    // Declared first so that it is constructed before the settings, which are given the relative
    // name "Config.ini", and destroyed after them. Moving it below the settings would make them
    // start in another folder.
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    Settings settings{"Config.ini"};
    ScriptEngine engine;
    VariableTable locals;
};

// The scope word may stand in the middle of a name: "x.db.y" goes to the database and
// "my.global.z" to the engine's globals. Keys keep their full name, prefix included, and a name
// without a scope word goes to the table passed in.
TEST_F(VariablesTest, ScopesAreChosenByPrefixAnywhereInTheName)
{
    SetVariable(&locals, "score", "1");
    SetVariable(&locals, "global.score", "2");
    SetVariable(&locals, "db.score", "3");
    SetVariable(&locals, "x.db.y", "4");
    SetVariable(&locals, "my.global.z", "5");
    EXPECT_EQ(locals, (VariableTable{{"score", "1"}}));
    EXPECT_EQ(engine.globalVariables, (VariableTable{{"global.score", "2"}, {"my.global.z", "5"}}));
    EXPECT_EQ(settings.database, (VariableTable{{"db.score", "3"}, {"x.db.y", "4"}}));
    EXPECT_EQ(GetVariable(&locals, "global.score"), "2");
    EXPECT_EQ(GetVariable(nullptr, "db.score"), "3");
}

// With no level the "map." part is passed over and the rest of the name decides: "map.a" has no
// other scope and becomes a local, while "map.global.b" still holds "global." and becomes a
// global.
TEST_F(VariablesTest, MapNamesFallThroughWhileNoLevelRuns)
{
    SetVariable(&locals, "map.a", "1");
    SetVariable(&locals, "map.global.b", "2");
    EXPECT_EQ(locals.at("map.a"), "1");
    EXPECT_EQ(engine.globalVariables.at("map.global.b"), "2");
}

TEST_F(VariablesTest, MapNamesUseTheRunningLevel)
{
    GameState3D world(std::make_unique<CollisionWorld>());
    WorldState = &world;
    world.map = std::make_unique<Map>();
    SetVariable(&locals, "map.a", "1");
    SetVariable(&locals, "map.global.b", "2");
    SetVariable(&locals, "db.map.c", "3");
    // The three writes show the order of the scopes: "db." wins over "map.", and "map." wins over
    // "global.". The entry "map.index" is not written here; a new Map already has it.
    EXPECT_EQ(world.map->mapVariables, (VariableTable{{"map.index", "0"}, {"map.a", "1"}, {"map.global.b", "2"}}));
    EXPECT_EQ(GetVariable(nullptr, "map.a"), "1");
    EXPECT_TRUE(locals.empty());
    EXPECT_TRUE(engine.globalVariables.empty());
    EXPECT_EQ(settings.database.count("db.map.c"), 1u);
    WorldState = nullptr;
    EXPECT_EQ(GetVariable(nullptr, "map.a"), "0") << "the level's table ends with the level";
}

TEST_F(VariablesTest, AddLightNeedsARunningLevel)
{
    // Without a level there is no light list to join, so the call gives null rather than a light
    // that nothing owns.
    EXPECT_EQ(AddLight(1, 2, 3, 100, 255, 0, 51, 7), nullptr);

    GameState3D world(std::make_unique<CollisionWorld>());
    WorldState = &world;
    world.map = std::make_unique<Map>();
    Light* light = AddLight(1, 2, 3, 100, 255, 0, 51, 7);
    ASSERT_NE(light, nullptr);
    ASSERT_EQ(world.map->lights.size(), 1u);
    EXPECT_EQ(world.map->lights[0], light);
    // Colour channels arrive as 0 to 255 and are stored as fractions, so 51 becomes 51 / 255 =
    // 0.2. The range is stored larger than asked: 100 becomes 125, in both range fields.
    EXPECT_EQ(light->colour, sf::Vector3f(1.0f, 0.0f, 0.2f));
    EXPECT_EQ(light->position, sf::Vector3f(1.0f, 10.0f, 3.0f));
    EXPECT_FLOAT_EQ(light->range, 125.0f);
    EXPECT_FLOAT_EQ(light->storedRange, 125.0f);
    EXPECT_TRUE(light->scripted);
    EXPECT_TRUE(light->dynamic);
    WorldState = nullptr;
}

TEST_F(VariablesTest, MissingVariablesReadZeroAndAreNotCreated)
{
    EXPECT_EQ(GetVariable(&locals, "nothing"), "0");
    EXPECT_FALSE(VariableExists(&locals, "nothing"));
    EXPECT_TRUE(locals.empty());
    // The result is "0" although "x" was written, so callers cannot take it for the new value.
    EXPECT_EQ(SetVariable(&locals, "a", "x"), "0");
    EXPECT_TRUE(VariableExists(&locals, "a"));
}

TEST_F(VariablesTest, WithoutALocalTablePlainNamesAreSafeNoOps)
{
    EXPECT_EQ(SetVariable(nullptr, "plain", "1"), "0");
    EXPECT_EQ(GetVariable(nullptr, "plain"), "0");
    EXPECT_FALSE(VariableExists(nullptr, "plain"));
    EXPECT_TRUE(engine.globalVariables.empty());
    EXPECT_TRUE(settings.database.empty());

    // Even a name with a scope must cope with a missing engine: the write is dropped and the read
    // gives "0". TearDown clears the pointer again, which does no harm.
    gScriptEngine = nullptr;
    EXPECT_EQ(SetVariable(nullptr, "global.a", "1"), "0");
    EXPECT_EQ(GetVariable(nullptr, "global.a"), "0");
}

// An index such as [$i] is replaced by the local's value before the name is looked up, so the
// stored key is "global.a[2]" and both spellings reach the same entry. The index comes from the
// locals even when the variable itself is global.
TEST_F(VariablesTest, DollarIndexesResolveThroughTheLocals)
{
    locals["i"] = "2";
    SetVariable(&locals, "global.a[$i]", "hit");
    EXPECT_EQ(engine.globalVariables.at("global.a[2]"), "hit");
    EXPECT_EQ(GetVariable(&locals, "global.a[$i]"), "hit");
    EXPECT_EQ(GetVariable(&locals, "global.a[2]"), "hit");

    locals["j"] = "7";
    SetVariable(&locals, "grid[$i][$j]", "x");
    EXPECT_EQ(locals.at("grid[2][7]"), "x");
}

TEST_F(VariablesTest, ResolveIndicesTable)
{
    // The local "k[2]" holds 9 so that a nested index would show up as "a[9]" if it were resolved;
    // "a[$k[$i]]" gives "a[0]" instead. The other rows show that text after the last closed index
    // is dropped ("a[1]b" becomes "a[1]"), that an unclosed index is cut off, and that an unknown
    // index variable counts as 0.
    locals["i"] = "2";
    locals["k[2]"] = "9";
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a"},     {"a[1]b", "a[1]"},     {"a[1", "a"},     {"a[1][$i]", "a[1][2]"},
        {"a[]", "a[]"}, {"a[$nope]", "a[0]"},  {"a[1]]", "a"},   {"a[[1]]", "a[[1]"},
        {"[x]", "[x]"}, {"a[$k[$i]]", "a[0]"}, {"a[$k[2]", "a"},
    };
    for (const auto& [name, resolved] : cases) {
        std::string text = name;
        ResolveVariableIndices(text, &locals);
        EXPECT_EQ(text, resolved) << name;
    }
}

TEST_F(VariablesTest, DatabaseWriteRewritesTheFileAtTheFramesEnd)
{
    SetVariable(nullptr, "db.coins", "5");
    FlushDatabase();
    EXPECT_EQ(ReadFileBytes("Saves/db.txt"), "1\ndb.coins 5\n");
    // The value holds a space, which also separates name from value in the file, so reading it
    // back must take the rest of the line and not just one word.
    SetVariable(nullptr, "db.name", "Old Tom");
    SetVariable(nullptr, "db.coins", "6");
    FlushDatabase();

    // A second Settings object reads the file from disk, so these checks cannot be met by the
    // values still in memory. The size of 2 shows that the second flush replaced the old coins
    // line instead of adding another.
    Settings reread("Config.ini");
    EXPECT_EQ(reread.database.at("db.name"), "Old Tom");
    EXPECT_EQ(reread.database.at("db.coins"), "6");
    EXPECT_EQ(reread.database.size(), 2u);
}

TEST_F(VariablesTest, BindingNames)
{
    // Script bindings are stored without the ".script" ending, and only a name with that ending
    // looks there. So "door.script" finds "f5", while plain "door" is taken for a built-in action
    // and is not bound.
    settings.scriptBindings["door"] = "f5";
    EXPECT_EQ(GetBindingName("forward"), "w");
    EXPECT_EQ(GetBindingName("door.script"), "f5");
    EXPECT_EQ(GetBindingName("other.script"), "Not bound");
    for (const char* action : {"aim", "reset", "console", "Forward", "door"})
        EXPECT_EQ(GetBindingName(action), "Not bound") << action;

    SetBinding(sf::Keyboard::Q, "forward");
    SetBinding(sf::Keyboard::F6, "door.script");
    SetBinding(sf::Keyboard::Tilde, "new.script");
    SetBinding(sf::Keyboard::Z, "aim");
    EXPECT_EQ(settings.forward, sf::Keyboard::Q);
    EXPECT_EQ(settings.scriptBindings.at("door"), "f6");
    EXPECT_EQ(settings.scriptBindings.at("new"), "tilde");
    // "aim" has a key in the settings but cannot be reached by name: the attempt to bind it to Z
    // leaves it on C, just as its name reads "Not bound" above.
    EXPECT_EQ(settings.aim, sf::Keyboard::C);
    // The code -1 is SFML's Unknown key. It is accepted and reads back as "none", which differs
    // from the "Not bound" of an unknown action.
    SetBinding(-1, "jump");
    EXPECT_EQ(GetBindingName("jump"), "none");
}
}  // namespace
