/*
 * Runs the script lines for gravity, fog, skybox and flashlight, and checks the settings, the
 * renderer, the map and the player they change. The commands differ in what they need: gravity
 * works without a level, fog distance reads the current level's definition, and a skybox may be
 * set before the sky mesh exists. Reports are part of the behaviour, so most tests compare the
 * exact text in the log. A refused line must leave the earlier value as it was, which is checked
 * after the reports.
 */
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "definitions/records/map_info.h"
#include "entities/player/player.h"
#include "level_command_fixture.h"
#include "media/mesh/mesh.h"
#include "media/renderer/renderer.h"
#include "world/map_build_steps.h"

namespace {

using Words = std::vector<std::string>;

// The look commands on a level whose definition is level 0 of the store, with a player.
class LookCommandsTest : public LevelCommandTest {
protected:
    void SetUp() override
    {
        LevelCommandTest::SetUp();
        // The list gets its size before the map takes the address of its first entry, because
        // growing it later could move the entry.
        store->levels.resize(1);
        // Fog looks its definition up by this number, so it has to match the entry the map points
        // to.
        world.currentLevel = 0;
        world.map->mapInfo = &store->levels[0];
        world.map->player = std::make_unique<Player>();
        std::filesystem::create_directories("Data/Skyboxes");
        sf::Image sky;
        sky.create(8, 4, sf::Color::Blue);
        ASSERT_TRUE(sky.saveToFile("Data/Skyboxes/Night.png"));
        // A real picture outside "Data/", so that "../x.png" cannot fail merely for want of a
        // file.
        ASSERT_TRUE(sky.saveToFile("x.png"));
    }

    // Each line's report, in order; "" for none.
    std::vector<std::string> Reports(const std::string& word, const std::vector<Words>& lines)
    {
        std::vector<std::string> reports;
        for (const Words& arguments : lines) {
            // Clearing the log before each line ties a report to the line that caused it.
            ClearLog();
            // Set to false so that the check below proves the command itself set it back, also
            // after an error.
            engine.continueRunning = false;
            Run(word, arguments);
            EXPECT_TRUE(engine.continueRunning);
            reports.push_back(LogText());
        }
        return reports;
    }

    // Needs a map with a player, so it is not for tests that drop the map.
    Player& player() { return *world.map->player; }
};

TEST_F(LookCommandsTest, GravityTakesAnyFiniteValueAlsoWithoutALevel)
{
    // With no map and the menu as the current state, the command can reach nothing but the
    // settings.
    world.map.reset();
    CurrentGameState = &menuState;
    Run("gravity", {"320"});
    EXPECT_FLOAT_EQ(gSettings->gravity, 320.0f);
    Run("gravity", {"-5"});
    EXPECT_FLOAT_EQ(gSettings->gravity, -5.0f);
    // Too few words and numbers that are not finite give different reports.
    EXPECT_EQ(Reports("gravity", {{}, {"nan"}, {"inf"}}),
              (std::vector<std::string>{
                  "[Script Error] .script : Not enough parameters specified with 'gravity' command\n",
                  "[Script Error] .script : Invalid number specified with 'gravity' command\n",
                  "[Script Error] .script : Invalid number specified with 'gravity' command\n",
              }));
    // The three refused lines have left the last good value in place.
    EXPECT_FLOAT_EQ(gSettings->gravity, -5.0f);
}

TEST_F(LookCommandsTest, FogColourAndDistanceSetTheRenderersFog)
{
    WindowSettings& view = gRenderer->windowSettings;
    Run("fog", {"colour", "255", "128", "0"});
    EXPECT_EQ(view.fogColour, sf::Color(255, 128, 0, 255));
    // Numbers are cut to whole ones and keep their low eight bits: 300 gives 44, -1 gives 255 and
    // 0.9 gives 0. Alpha is 255 in both cases.
    Run("fog", {"colour", "300", "-1", "0.9"});
    EXPECT_EQ(view.fogColour, sf::Color(44, 255, 0, 255));

    // One number sets three values: the fog ends there, starts at half of it, and the far plane
    // moves to the same distance.
    Run("fog", {"distance", "1500"});
    EXPECT_EQ(view.fogEnd, 1500);
    EXPECT_EQ(view.fogStart, 750);
    EXPECT_FLOAT_EQ(gRenderer->farPlane, 1500.0f);
    // 1001.9 is cut to 1001 first, and half of that in whole numbers is 500.
    Run("fog", {"distance", "1001.9"});
    EXPECT_EQ(view.fogEnd, 1001);
    EXPECT_EQ(view.fogStart, 500);
    // Without clipping at the fog the far plane goes out to 10000 and no longer follows the
    // distance, while the fog itself still does.
    store->levels[0].clipAtFog = false;
    Run("fog", {"distance", "1500"});
    EXPECT_EQ(view.fogEnd, 1500);
    EXPECT_FLOAT_EQ(gRenderer->farPlane, 10000.0f);
    // Has to come before Reports(), which clears the log.
    EXPECT_EQ(LogText(), "");

    // An unknown word is a warning, while a missing one is an error.
    EXPECT_EQ(Reports("fog", {{}, {"colour", "255", "0"}, {"distance"}, {"density", "1"}}),
              (std::vector<std::string>{
                  "[Script Error] .script : Invalid 'fog' command\n",
                  "[Script Error] .script : Not enough parameters specified with 'fog colour' command\n",
                  "[Script Error] .script : Not enough parameters specified with 'fog distance' command\n",
                  "[Script Warning] .script : Unknown 'fog' command\n",
              }));
    EXPECT_EQ(view.fogColour, sf::Color(44, 255, 0, 255));

    // A level number without a definition: the engine reports the failure, nothing breaks.
    world.currentLevel = 4;
    // The store has one definition and level 4 is not among them. The old reports are cleared so
    // that the search finds this failure alone.
    ClearLog();
    Run("fog", {"distance", "800"});
    EXPECT_NE(LogText().find("[Script Error] Critical error"), std::string::npos) << LogText();
}

TEST_F(LookCommandsTest, SkyboxTextureLoadsOncePerPathAndAFailedLoadIsReportedEachTime)
{
    // The set-up makes no sky mesh, so one is added here for the command to put the texture on.
    world.map->skyMesh = std::make_unique<Mesh>();
    Run("skybox", {"texture", "Skyboxes/Night.png"});
    // The map's skyTexture is a plain pointer; the texture itself is held in levelTextures.
    Texture* night = world.map->skyTexture;
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(world.map->skyMesh->texture, night);
    EXPECT_TRUE(night->isRepeated());
    // The stored path includes the data folder, whereas the key in levelTextures is the path as
    // the script wrote it.
    EXPECT_EQ(world.map->skyTexturePath, "Data/Skyboxes/Night.png");
    Run("skybox", {"texture", "Skyboxes/Night.png"});
    // Still the same address after the second line, so the picture came from the table and was not
    // loaded again.
    EXPECT_EQ(world.map->levelTextures.at("Skyboxes/Night.png").get(), night);
    EXPECT_EQ(LogText(), "");

    const std::string missing =
        "[Script Error] .script : Could not find texture specified with 'skybox texture' command\n";
    // The same missing path is given twice to show that the second attempt is reported like the
    // first.
    EXPECT_EQ(Reports("skybox",
                      {{"texture", "Skyboxes/Day.png"}, {"texture", "Skyboxes/Day.png"}, {}, {"colour"}, {"texture"}}),
              (std::vector<std::string>{
                  missing,
                  missing,
                  "[Script Error] .script : Invalid 'skybox' command\n",
                  "[Script Warning] .script : Unknown 'skybox' command\n",
                  "[Script Error] .script : No parameters specified with 'skybox texture' command\n",
              }));
    ClearLog();
    // This path gives two messages: the refusal of the path and then the command's usual report of
    // a missing texture.
    Run("skybox", {"texture", "../x.png"});
    EXPECT_NE(LogText().find("Refused"), std::string::npos) << LogText();
    EXPECT_NE(LogText().find(missing), std::string::npos) << LogText();
    // After all the failed lines both the map and its mesh still show the first sky.
    EXPECT_EQ(world.map->skyTexture, night);
    EXPECT_EQ(world.map->skyMesh->texture, night);
}

TEST_F(LookCommandsTest, SkyboxBeforeTheBuildIsTheSkyTheBuildMakes)
{
    UnbuiltLevel();
    // The texture and its path are taken at once, although there is no mesh to put them on yet.
    Run("skybox", {"texture", "Skyboxes/Night.png"});
    ASSERT_NE(world.map->skyTexture, nullptr);
    EXPECT_EQ(world.map->skyMesh, nullptr);
    EXPECT_EQ(world.map->skyTexturePath, "Data/Skyboxes/Night.png");
    // Makes the mesh directly, without a whole level build; it has to pick up the texture the map
    // already holds.
    MakeSkyMesh(*world.map, 1000.0f);
    ASSERT_NE(world.map->skyMesh, nullptr);
    EXPECT_EQ(world.map->skyMesh->texture, world.map->skyTexture);
}

TEST_F(LookCommandsTest, FlashlightSwitchesOnlyOnAFlooredOneAndReportsEveryOtherLine)
{
    // The number is rounded down and compared with 1: 1.5 counts as 1 and switches on, 0.99 counts
    // as 0 and 2 is not 1, so both switch off. A word that is no number leaves the light off too.
    for (const auto& [word, on] : std::vector<std::pair<const char*, bool>>{
             {"1", true}, {"0.99", false}, {"1.5", true}, {"2", false}, {"x", false}}) {
        Run("flashlight", {"state", word});
        EXPECT_EQ(player().flashlightOn, on) << word;
        // The lock reads its word by the same rule but has a field of its own, so both are checked
        // for each word.
        Run("flashlight", {"lock", word});
        EXPECT_EQ(player().flashlightLocked, on) << word;
    }
    Run("flashlight", {"colour", "300", "0", "0"});
    EXPECT_EQ(player().flashlightColour, sf::Color(44, 0, 0, 255));
    // -1 keeps its low eight bits, 255, and 150.9 is cut to 150. Alpha stays at 255.
    Run("flashlight", {"colour", "-1", "200", "150.9"});
    EXPECT_EQ(player().flashlightColour, sf::Color(255, 200, 150, 255));
    // Range and radius keep fractions, and a negative radius is taken as it stands.
    Run("flashlight", {"range", "2.5"});
    Run("flashlight", {"radius", "-0.5"});
    EXPECT_FLOAT_EQ(player().flashlightRange, 2.5f);
    EXPECT_FLOAT_EQ(player().flashlightRadius, -0.5f);

    const std::string unknown = "[Script Error] .script : Unknown 'flashlight' command\n";
    // A colour with too few numbers is reported as an unknown command, unlike "state" and
    // "radius", which name the missing words.
    EXPECT_EQ(Reports("flashlight", {{}, {"colour", "255", "0"}, {"toggle"}, {"state"}, {"radius"}}),
              (std::vector<std::string>{
                  "[Script Error] .script : Invalid 'flashlight' command\n",
                  unknown,
                  unknown,
                  "[Script Error] .script : Not enough parameters specified with 'flashlight state' command\n",
                  "[Script Error] .script : Not enough parameters specified with 'flashlight radius' command\n",
              }));
    // The short colour line has not changed the two components it did name.
    EXPECT_EQ(player().flashlightColour, sf::Color(255, 200, 150, 255));
}

}  // namespace
