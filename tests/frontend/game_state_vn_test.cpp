/*
 * Tests the visual-novel state where it meets a level: reading the level from its title screen,
 * drawing that title, and starting scenes by name. The fixture writes a small map file and gives
 * the world a map object that has not read it yet. A key or click then passes through LateUpdate,
 * which fades, reads the level and hands over to the world. The scene tests call Start or
 * StartVNScene instead and check the current script, the fade and the deferred commands.
 */
#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <memory>

#include "frontend/game_state_vn.h"
#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "support/script_lines.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/map_file_writer.h"
#include "support/scoped_data_folder.h"
#include "world/map.h"
#include "world/start_vn_scene.h"

namespace {

// The visual-novel state in front of a level that is made but not read yet.
class GameStateVNTest : public ::testing::Test, protected LevelGameStates {
protected:
    // The map object is made empty and its file is written beside it, so "loaded" turns true only
    // when the state under test does the reading.
    void SetUp() override
    {
        OpenLevelStates();
        CurrentGameState = &vn;
        world.mapFilePath = DataFolder + "Maps/Level.map";
        WriteFileBytes(world.mapFilePath, MapFileWriter(1, 4, 4).Text());
        world.map = std::make_unique<Map>();
    }
    void TearDown() override { CloseLevelStates(); }

    ScopedWorkDir dir;
    ScopedDataFolder data{"Data/"};
};

// Either input alone starts the level, no input does not, and a waiting script holds back even a
// key press. One LateUpdate must do the fade, the reading and the change of state together.
TEST_F(GameStateVNTest, KeyOrClickOnTheTitleReadsTheLevelUnlessAScriptWaits)
{
    struct Case {
        const char* name;
        bool key;
        bool click;
        bool scriptWaits;
        bool starts;
    };
    const Case cases[] = {
        {"key", true, false, false, true},
        {"click", false, true, false, true},
        {"nothing", false, false, false, false},
        {"key while a script waits", true, false, true, false},
    };
    InputState& input = gRenderer->input;
    for (const Case& c : cases) {
        // An earlier case may have read its map and moved on to the world, so each case gets a
        // fresh map, state, title and fade.
        world.map = std::make_unique<Map>();
        CurrentGameState = &vn;
        vn.titleShown = true;
        vn.fade = 0.0f;
        input.keyPressed[sf::Keyboard::Space] = c.key;
        input.mousePressed[sf::Mouse::Left] = c.click;
        engine.waitTimer = c.scriptWaits ? 1.0f : 0.0f;

        vn.LateUpdate(1.0f);  // long enough for the whole fade
        EXPECT_EQ(world.map->loaded, c.starts) << c.name;
        // The cast gives both branches of the conditional one type, the base class pointer; the
        // compiler finds no common type for two different state classes.
        EXPECT_EQ(CurrentGameState, c.starts ? static_cast<GameState*>(&world) : &vn) << c.name;
        EXPECT_EQ(vn.titleShown, !c.starts) << c.name;
        EXPECT_EQ(vn.transitionTarget, 0) << c.name;
    }
}

// The picture is 2 by 2, red except for its bottom right pixel. Stretched over the window, each
// pixel fills a quarter, so blue must begin at the centre and reach the bottom right corner.
// Samples keep 2 or 3 pixels away from the borders between colours and from the window's edge.
TEST_F(GameStateVNTest, TitleIsDrawnStretchedOverTheWindow)
{
    sf::Image picture;
    picture.create(2, 2, sf::Color::Red);
    picture.setPixel(1, 1, sf::Color::Blue);
    world.map->titleTexture = std::make_unique<Texture>();
    ASSERT_TRUE(world.map->titleTexture->loadFromImage(picture));
    vn.titleShown = true;
    vn.fade = 0.0f;

    sf::RenderWindow& window = *gRenderer->window;
    vn.Draw();
    sf::Texture shown;
    ASSERT_TRUE(shown.create(window.getSize().x, window.getSize().y));
    shown.update(window);
    window.popGLStates();
    const sf::Image frame = shown.copyToImage();
    const sf::Vector2u size = frame.getSize();
    EXPECT_EQ(frame.getPixel(2, 2), sf::Color::Red);
    EXPECT_EQ(frame.getPixel(size.x - 3, 2), sf::Color::Red);
    EXPECT_EQ(frame.getPixel(size.x - 3, size.y - 3), sf::Color::Blue);
    EXPECT_EQ(frame.getPixel(size.x / 2 + 2, size.y / 2 + 2), sf::Color::Blue);
}

// Start drops commands deferred by an earlier scene whether or not the script exists. For an
// unknown name, no script is current and the scene is "none", even though "Before" was current
// when it was called.
TEST_F(GameStateVNTest, StartRunsTheSceneAndKeepsItsNameWhenTheScriptExists)
{
    engine.scripts["Found"] = SceneScript();
    for (const char* scene : {"Found", "Missing"}) {
        vn.DeferCommand("door", {"open"});
        engine.currentScript = "Before";
        vn.Start(true, scene);
        // The scene's first line ran and it stays the current script.
        const bool found = std::string(scene) == "Found";
        EXPECT_EQ(engine.currentScript, found ? scene : "");
        // In the second round this still reads 1 from the first, which shows that the unknown name
        // did not run the other script.
        EXPECT_EQ(engine.scripts["Found"].nextLine, 1);
        EXPECT_EQ(vn.currentScene, found ? scene : "none");
        EXPECT_TRUE(vn.worldBehind);
        EXPECT_TRUE(vn.deferredCommands.empty());
    }
}

// Fade and transition begin at 1, as if a change were under way. StartVNScene must clear both, or
// the scene would open dark and then be led away to another state.
TEST_F(GameStateVNTest, SceneOverTheLevelShowsAtOnce)
{
    engine.scripts["Guard"] = SceneScript();
    CurrentGameState = &world;
    vn.fade = 1.0f;
    vn.transitionTarget = 1;
    StartVNScene("Guard");
    EXPECT_EQ(CurrentGameState, &vn);
    EXPECT_EQ(vn.currentScene, "Guard");
    EXPECT_TRUE(vn.worldBehind);
    EXPECT_FLOAT_EQ(vn.fade, 0.0f);
    EXPECT_EQ(vn.transitionTarget, 0);
}

}  // namespace
