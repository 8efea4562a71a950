/*
 * Tests how a map chooses the lights nearest to an object and binds them to OpenGL lights 3 to 7,
 * and what a running level publishes for lighting. The binding tests put lights in the fixture's
 * map, call UpdateLightsToEntity and read back the object's list and the GL state. An object keeps
 * its choice until the map's lightVersion changes, while light positions are read afresh at each
 * binding.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "definitions/records/map_info.h"
#include "entities/pickup/pickup.h"
#include "level_draw_fixture.h"
#include "states/game_state.h"
#include "support/empty_game_resources.h"

namespace {

using LightBindingTest = LevelDrawTest;

// Eight lights along x, 100 units apart, added farthest first so that the list starts unsorted.
std::vector<Light*> EightLights(Map& map)
{
    // Indexed by place along x, not by order of adding: made[0] stands at x = 0 although it is
    // added last. The map owns the lights.
    std::vector<Light*> made(8);
    for (int i = 7; i >= 0; --i) {
        made[i] = map.lights.Add(std::make_unique<Light>());
        made[i]->position = {100.0f * static_cast<float>(i), 32.0f, 500.0f};
        made[i]->sortBias = 0.0f;
    }
    return made;
}

TEST_F(LightBindingTest, AnObjectKeepsItsSixNearestAndBindsFiveToLightsThreeToSeven)
{
    // From the object at x = 0 the distances run 0, 100 and so on to 700, so lights 0 to 5 are
    // kept. The sixth of them gets no GL light.
    const std::vector<Light*> lights = EightLights(*map);
    lights[2]->colour = {0.5f, 0.25f, 1.0f};
    lights[2]->range = 80.0f;
    Decoration object(nullptr, 1.0f);
    object.position = {0.0f, 32.0f, -500.0f};  // stored z negated: the lights' row

    map->UpdateLightsToEntity(&object);

    EXPECT_EQ(object.nearestLights, std::vector<Light*>(lights.begin(), lights.begin() + 6));
    EXPECT_EQ(object.lightsVersion, map->lightVersion);
    EXPECT_EQ(map->currentLights, &object.nearestLights);
    EXPECT_EQ(LightReferencePoint, sf::Vector3f(0.0f, 32.0f, 500.0f));
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(GLLightOn(3 + i)) << i;
        EXPECT_EQ(GLLightPosition(3 + i), lights[i]->position) << i;
    }
    // GL light 5 is 3 + 2, so it holds lights[2]. Its diffuse is colour times range: 0.5 * 80 =
    // 40, 0.25 * 80 = 20, 1 * 80 = 80.
    GLfloat diffuse[4] = {};
    glGetLightfv(GL_LIGHT5, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], 40.0f);
    EXPECT_FLOAT_EQ(diffuse[1], 20.0f);
    EXPECT_FLOAT_EQ(diffuse[2], 80.0f);
    GLfloat linear = 0.0f, quadratic = 0.0f;
    glGetLightfv(GL_LIGHT5, GL_LINEAR_ATTENUATION, &linear);
    glGetLightfv(GL_LIGHT5, GL_QUADRATIC_ATTENUATION, &quadratic);
    EXPECT_FLOAT_EQ(linear, 0.01f);
    EXPECT_FLOAT_EQ(quadratic, 0.01f);
    // From its first binding on, a light's sort bias comes from its position.
    EXPECT_FLOAT_EQ(lights[2]->sortBias, 200.0f * 0.01f + 32.0f * 0.001f + 500.0f * 0.0001f);
}

TEST_F(LightBindingTest, AtEqualDistanceTheSmallerSortBiasComesFirst)
{
    // Left is added first in both passes, so order of adding cannot explain right winning the
    // second. Each pass needs new lights, because binding replaces the bias given here.
    for (const float firstBias : {-0.5f, 0.5f}) {
        map->lights.Clear();
        Light* left = AddLight({-100.0f, 0.0f, 0.0f}, firstBias);
        Light* right = AddLight({100.0f, 0.0f, 0.0f}, -firstBias);
        Pickup object;
        map->UpdateLightsToEntity(&object);
        ASSERT_EQ(object.nearestLights.size(), 2u);
        EXPECT_EQ(object.nearestLights[0], firstBias < 0.0f ? left : right) << firstBias;
    }
}

TEST_F(LightBindingTest, AVersionChangeChoosesAgainAndAMovedLightBindsAtItsNewPlace)
{
    Light* near = AddLight({10.0f, 0.0f, 0.0f});
    Light* far = AddLight({300.0f, 0.0f, 0.0f});
    Pickup object;
    map->UpdateLightsToEntity(&object);
    ASSERT_EQ(object.nearestLights[0], near);

    // Moving a light does not change the version: the choice stands, the light binds where it is now.
    near->position = {1000.0f, 0.0f, 0.0f};
    map->UpdateLightsToEntity(&object);
    EXPECT_EQ(object.nearestLights[0], near);
    EXPECT_EQ(GLLightPosition(3), sf::Vector3f(1000.0f, 0.0f, 0.0f));

    // Near now stands at 1000 and far at 300, but only a raised version makes the next call
    // compare them again.
    ++map->lightVersion;
    map->UpdateLightsToEntity(&object);
    EXPECT_EQ(object.nearestLights[0], far);
    EXPECT_EQ(GLLightPosition(3), sf::Vector3f(300.0f, 0.0f, 0.0f));
}

TEST_F(LightBindingTest, AnObjectWithoutLightsSwitchesLightsThreeToSevenOff)
{
    std::array<Light*, 5> lights{};
    for (Light*& light : lights)
        light = AddLight({0.0f, 0.0f, 0.0f});
    Pickup lit;
    map->UpdateLightsToEntity(&lit);
    // Five lights fill GL lights 3 to 7 exactly. Unless light 7 is on here, finding it off below
    // would prove nothing.
    ASSERT_TRUE(GLLightOn(7));

    map->lights.Clear();
    ++map->lightVersion;
    Pickup dark;
    map->UpdateLightsToEntity(&dark);
    EXPECT_TRUE(dark.nearestLights.empty());
    for (int i = 3; i < 8; ++i) {
        EXPECT_FALSE(GLLightOn(i)) << i;
        EXPECT_EQ(GLLightEnabled[i], 0) << i;
    }
}

TEST_F(LightBindingTest, ANullObjectIsLoggedAndEndsTheProcess)
{
    // The call dies in a child process and the empty pattern accepts whatever it prints, so the
    // message is checked through the log file the child leaves behind.
    EXPECT_DEATH(map->UpdateLightsToEntity(nullptr), "");
    EXPECT_EQ(ReadFileBytes("Startup.log"), "[Map::UpdateLightsToEntity] Entity was null!\n");
}

// The game's filler publishes the running level: its light list, the player's flashlight and the
// map light of the world state's level number.
TEST_F(LightBindingTest, TheRunningLevelPublishesItsLightsPlayerAndMapLight)
{
    EmptyGameResources store;
    store.Open(settings);
    MapInfo level;
    level.ambientColor = sf::Color(255, 51, 0);
    level.sunLight = {{0.5f, 0.1f, 0.0f, 1.0f}, {0.75f, 1.0f, 1.0f, 0.0f}};
    store->levels = {MapInfo(), level};
    GameState3D worldState(std::make_unique<CollisionWorld>());
    // Clears the global even when an ASSERT leaves the test early. Declared after worldState, it
    // is destroyed first, so the pointer does not outlast its object.
    struct Unset {
        ~Unset() { WorldState = nullptr; }
    } unsetFirst;
    worldState.currentLevel = 1;
    worldState.map = std::move(map);
    WorldState = &worldState;
    worldState.map->player->flashlightOn = true;
    worldState.map->player->flashlightRange = 2.0f;

    LightingEnvironment environment;
    FillRunningLevelLighting(environment);

    EXPECT_TRUE(environment.levelLoaded);
    EXPECT_EQ(environment.dynamicLights, worldState.map->currentLights);
    ASSERT_NE(environment.player, nullptr);
    EXPECT_TRUE(environment.player->flashlightOn);
    EXPECT_FLOAT_EQ(environment.player->flashlightRange, 2.0f);
    ASSERT_NE(environment.mapLight, nullptr);
    EXPECT_EQ(environment.mapLight->lightColour, level.ambientColor);
    EXPECT_FLOAT_EQ(environment.mapLight->sunDiffuse[0], 0.5f);

    // Outside the level list there is no map light; without a level, no level side.
    worldState.currentLevel = 2;
    // Index 2 is one past the two records, hence no map light. Moving the map back to the fixture
    // leaves the state without a level.
    map = std::move(worldState.map);
    LightingEnvironment none;
    FillRunningLevelLighting(none);
    EXPECT_EQ(none.mapLight, nullptr);
    EXPECT_FALSE(none.levelLoaded);
}

}  // namespace
