// The visual-novel state running a scene: advancing it by keys, clicks and the pad, the menu key,
// the reset, loop scripts over the world and the text box's place in the window.
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <memory>

#include "core/settings/settings.h"
#include "frontend/game_state_vn.h"
#include "frontend/menu/menu.h"
#include "frontend/vn/vn_fade_component.h"
#include "frontend/vn/vn_object.h"
#include "media/renderer/renderer.h"
#include "media/texture/texture.h"
#include "states/game_state.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/level_game_states.h"
#include "support/scoped_data_folder.h"
#include "support/script_lines.h"
#include "world/map.h"

namespace {

// Puts the visual-novel state in front with a menu behind the Escape key and drives it by writing
// straight into the renderer's input. The window size is fixed at 1280 by 720 because the text box
// test computes pixel places from it.
class VNSceneTest : public ::testing::Test, protected LevelGameStates {
protected:
    void SetUp() override
    {
        OpenLevelStates(1280, 720);
        MenuState = &menu;
        CurrentGameState = &vn;
        // Reset leaves the fade at 1, so tests that want the scene to take input at once set it to
        // 0.
        vn.fade = 0.0f;
        InputState& in = Input();
        in.blockTimer = 0.0f;
        in.hasFocus = true;
        in.virtualCursor = {1000.0f, 100.0f};  // over no object
    }
    void TearDown() override
    {
        // The global points at a member of this fixture, so it is cleared before that member is
        // destroyed.
        MenuState = nullptr;
        vn.Reset();
        CloseLevelStates();
    }

    static InputState& Input() { return gRenderer->input; }
    // Nothing pressed, released or held.
    static void Release()
    {
        InputState& in = Input();
        std::fill(std::begin(in.keyPressed), std::end(in.keyPressed), false);
        std::fill(std::begin(in.mousePressed), std::end(in.mousePressed), false);
        std::fill(std::begin(in.mouseReleased), std::end(in.mouseReleased), false);
        in.padState = {};
        in.previousPadState = {};
    }
    // One frame of the scene with the key (or none) pressed in it.
    void Frame(int key = -1)
    {
        // The order matters: Update runs with nothing pressed, and the key is set just before
        // LateUpdate, which is where the state reads it. The next Frame clears the key again, so
        // each call is one separate press.
        Release();
        vn.Update(0.0f);
        if (key >= 0)
            Input().keyPressed[key] = true;
        vn.LateUpdate(0.0f);
    }
    // The running scene "S" of these lines, its first line run as a start runs it.
    Script& StartScene(const std::vector<std::string>& lines)
    {
        engine.scripts["S"] = ScriptOfLines(lines);
        engine.scripts["S"].entryLine = 1;
        vn.Start(false, "S");
        vn.fade = 0.0f;
        return engine.scripts["S"];
    }

    ScopedWorkDir dir;
    ScopedDataFolder data{"Data/"};
    GameStateMenu menu{std::make_unique<Menu>()};
};

// One key press does one of three things, tried in this order: complete the text being typed,
// finish running animations, or run the next script line. The checks on nextLine show which one
// happened, since the first two leave it unchanged.
TEST_F(VNSceneTest, AKeyCompletesTheTypingThenFinishesAnimationsThenRunsTheScript)
{
    WriteFileBytes("Data/Pictures/girl.png", PngBytes(8, 8));
    Script& scene =
        StartScene({"__DUMMY__", "text \"Hello there\"", "a = 1", "image girl Pictures/girl.png", "show girl 0 0 5",
                    "button girl 10 10 Go", "carea c 600 600 5 5 Go", "label l 1 1 Hi", "pause", "b = 1", "halt"});
    ASSERT_EQ(vn.fullText, "Hello there");
    Frame();
    EXPECT_EQ(vn.typedText, "");  // no time passed
    Frame(sf::Keyboard::Space);
    Frame();
    EXPECT_EQ(vn.typedText, "Hello there");  // completed, no line run
    EXPECT_EQ(scene.nextLine, 2);

    Frame(sf::Keyboard::Space);  // runs on to the "pause"
    while (engine.continueRunning) {
        engine.continueRunning = false;
        engine.Run("S");
    }
    ASSERT_EQ(scene.nextLine, 9);
    Frame(sf::Keyboard::Space);  // the fade ends at once; the button, area and label hold nothing up
    EXPECT_EQ(scene.nextLine, 9);
    // The picture, button, click area and label are all still there; only the picture had an
    // animation to finish, and its alpha has jumped to 255.
    ASSERT_EQ(vn.objects.size(), 4u);
    EXPECT_EQ(vn.FindObject("girl")->sprite.getColor().a, 255);
    Frame(sf::Keyboard::Space);
    EXPECT_EQ(scene.nextLine, 10);
}

// Each "pause" takes one advance, so nextLine counts the advances made: it is 2 after the start
// and 5 after three more.
TEST_F(VNSceneTest, QuickSaveKeysNeverAdvanceAndThePadAdvancesWhileHeld)
{
    Script& scene = StartScene({"__DUMMY__", "pause", "pause", "pause", "pause", "pause", "halt"});
    ASSERT_EQ(scene.nextLine, 2);
    for (const int key : {sf::Keyboard::F5, sf::Keyboard::F9}) {
        Frame(key);
        EXPECT_EQ(scene.nextLine, 2) << key;
    }
    // Frame would release the button at each call, so the loop below calls Update and LateUpdate
    // itself and the button stays down. A key counts once per press, but the pad advances on each
    // of the three frames.
    Release();
    Input().padState.buttons = 0x1000;  // A, held over three frames
    for (int frame = 0; frame < 3; ++frame) {
        vn.Update(0.0f);
        vn.LateUpdate(0.0f);
    }
    EXPECT_EQ(scene.nextLine, 5);
    engine.waitTimer = 1.0f;  // a waiting script is not advanced
    vn.LateUpdate(0.0f);
    EXPECT_EQ(scene.nextLine, 5);
}

// The same key is tried twice, and only waitForVideo differs. The menu must also remember this
// state in returnTo, so that leaving the menu leads back to the scene.
TEST_F(VNSceneTest, EscapeOpensTheMenuUnlessTheScriptWaits)
{
    StartScene({"__DUMMY__", "pause", "halt"});
    engine.waitForVideo = true;
    Frame(sf::Keyboard::Escape);
    EXPECT_EQ(CurrentGameState, &vn);
    engine.waitForVideo = false;
    Frame(sf::Keyboard::Escape);
    EXPECT_EQ(CurrentGameState, &menu);
    EXPECT_EQ(menu.returnTo, &vn);
}

// Reset drops the scene's objects, pictures and text, but the text box picture, text colour and
// typing speed outlive it. The script's "text Hi 255 0 0 20" gives values to recognise afterwards:
// red and a speed of 20.
TEST_F(VNSceneTest, ResetClearsTheSceneButKeepsTheTextBoxPicture)
{
    WriteFileBytes("Data/HUD/TextBox.png", PngBytes(8, 4));
    WriteFileBytes("Data/Pictures/girl.png", PngBytes(8, 8));
    StartScene({"__DUMMY__", "vn 1", "image girl Pictures/girl.png", "bg girl", "text Hi 255 0 0 20", "halt"});
    while (engine.continueRunning) {
        engine.continueRunning = false;
        engine.Run("S");
    }
    // The raw address is kept for comparison, so a box picture that was dropped and loaded again
    // into another object would not pass.
    const Texture* box = vn.textBoxTexture.get();
    ASSERT_NE(box, nullptr);
    // Set by hand so that the 0 expected after Reset shows a change that was under way being
    // cancelled.
    vn.transitionTarget = 2;
    vn.Reset();
    EXPECT_TRUE(vn.objects.empty());
    EXPECT_TRUE(vn.textures.empty());
    EXPECT_EQ(vn.currentScene, "none");
    EXPECT_EQ(vn.backgroundName, "none");
    EXPECT_EQ(vn.fade, 1.0f);
    EXPECT_EQ(vn.transitionTarget, 0);
    EXPECT_FALSE(vn.textBoxShown);
    EXPECT_EQ(vn.textBoxTexture.get(), box);
    EXPECT_EQ(vn.fullText, "");
    EXPECT_EQ(vn.textColour, sf::Color::Red);
    EXPECT_EQ(vn.typingSpeed, 20.0f);
}

// No scene is started, so the state finds no script to run. A change already under way is left to
// finish; without one the world takes over at once, with the fade at 0 instead of running through
// a transition.
TEST_F(VNSceneTest, ASceneWhoseScriptIsGoneGivesWayToTheWorld)
{
    world.map = std::make_unique<Map>();
    vn.Reset();
    CurrentGameState = &vn;
    vn.fade = 0.0f;
    vn.ChangeState(1, "");  // a map script that started its level at once: left to its fade
    // No time passes in this frame, so the pending change cannot complete and the state stays in
    // front.
    Frame();
    EXPECT_EQ(CurrentGameState, &vn);
    vn.transitionTarget = 0;
    Frame();
    EXPECT_EQ(CurrentGameState, &world);
    EXPECT_EQ(vn.fade, 0.0f);
}

// A bound loop script runs through the visual-novel state even when it has nothing to show. The
// current script, fade and transition must then be put back, so they start with unusual values,
// 0.25 and 3, that a reset could not produce by chance.
TEST_F(VNSceneTest, ALoopScriptLeavesEverythingAsItWasUnlessItShowsText)
{
    world.map = std::make_unique<Map>();
    engine.scripts["Quiet_loop"] = ScriptOfLines({"__DUMMY__", "a = 1"}, ScriptKind::Loop);
    engine.scripts["Talk_loop"] = ScriptOfLines({"__DUMMY__", "text Hello", "vn 1", "b = 1"}, ScriptKind::Loop);
    engine.scripts["Level"] = ScriptOfLines({"__DUMMY__", "halt"});
    CurrentGameState = &world;
    engine.currentScript = "Level";
    vn.fade = 0.25f;
    vn.transitionTarget = 3;
    vn.RunBoundScript("Quiet_loop");
    EXPECT_EQ(CurrentGameState, &world);
    EXPECT_EQ(engine.currentScript, "Level");
    EXPECT_EQ(vn.fade, 0.25f);
    EXPECT_EQ(vn.transitionTarget, 3);

    // This script sets a text, so the state stays in front with the world drawn behind it.
    vn.RunBoundScript("Talk_loop");
    EXPECT_EQ(CurrentGameState, &vn);
    EXPECT_TRUE(vn.worldBehind);
    EXPECT_EQ(vn.fullText, "Hello");
}

// While the text is up the level stands still, but a command that moves the player must take
// effect in it. That earns the level one update, and later frames add none.
TEST_F(VNSceneTest, TheWorldBehindATextSceneUpdatesOnceAfterEachPlayerCommand)
{
    world.map = std::make_unique<Map>(*world.collisionWorld, 0, Map::VariableTable{});
    Map& map = *world.map;
    map.built = true;
    engine.scripts["Talk_loop"] =
        ScriptOfLines({"__DUMMY__", "text Hello", "vn 1", "player move 10 0 0", "halt"}, ScriptKind::Loop);
    CurrentGameState = &world;
    vn.RunBoundScript("Talk_loop");
    ASSERT_EQ(CurrentGameState, &vn);
    vn.fade = 0.0f;
    // The level's status line counts down only in a level update.
    map.statusTime = 10.0f;
    Frame();
    Frame();
    EXPECT_EQ(map.statusTime, 10.0f);

    // Far beyond the five letters of "Hello", so the text counts as complete and the next key runs
    // a script line instead of ending the typing.
    vn.typingPosition = 100.0f;
    Frame();
    const float x = map.player->position.x;
    Frame(sf::Keyboard::Space);  // runs "player move"; the shown box stops the loop script there
    ASSERT_EQ(map.player->position.x, x + 10.0f);
    EXPECT_FALSE(vn.worldUpdated);
    // Three seconds pass in three frames, but the level updates in only one of them, so its status
    // time goes from 10 to 9 and not to 7.
    for (int i = 0; i < 3; ++i) {
        Release();
        vn.Update(1.0f);
        vn.LateUpdate(0.0f);
    }
    EXPECT_EQ(map.statusTime, 9.0f);
    EXPECT_EQ(CurrentGameState, &vn);
}

// The box is 1000 by 200 in a window of 1280 by 720. Centred, it covers x from (1280 - 1000) / 2 =
// 140 to 1139. It covers y from 500 to 699, which leaves 20 pixels below it. The text starts 20
// pixels in from the box's left and top edges.
TEST_F(VNSceneTest, TheTextBoxSitsAtTheBottomCentreWithTheTextInside)
{
    store->cutsceneFont = std::make_unique<BoundedFont>();
    ASSERT_TRUE(store->cutsceneFont->loadFromFile(STOREY_TEST_FONT));
    store->cutsceneText.setFont(*store->cutsceneFont);
    store->cutsceneText.setCharacterSize(30);
    WriteFileBytes("Data/HUD/TextBox.png", PngBytes(1000, 200, sf::Color(0, 0, 255)));
    StartScene({"__DUMMY__", "vn 1", "text \"W W W\" 255 255 0", "halt"});
    // The start ran only "vn 1", so this second run is what sets the text.
    engine.Run("S");
    vn.typingPosition = 100.0f;
    Frame();
    ASSERT_EQ(vn.typedText, "W W W");
    gSettings->vnCursor = false;
    vn.fade = 0.0f;

    sf::RenderWindow& window = *gRenderer->window;
    window.clear(sf::Color::Black);
    vn.Draw();
    sf::Texture shown;
    ASSERT_TRUE(shown.create(window.getSize().x, window.getSize().y));
    // The window's pixels are read by copying them into a texture of the same size. The
    // popGLStates that follows pairs with a push made during Draw, as the test makes none itself.
    shown.update(window);
    window.popGLStates();
    const sf::Image frame = shown.copyToImage();
    // The pixels come in pairs just outside and just inside the box's left and right edges, and
    // (140, 499) lies one row above its top.
    EXPECT_EQ(frame.getPixel(139, 600), sf::Color::Black);
    EXPECT_EQ(frame.getPixel(140, 500), sf::Color::Blue);
    EXPECT_EQ(frame.getPixel(1139, 699), sf::Color::Blue);
    EXPECT_EQ(frame.getPixel(1140, 600), sf::Color::Black);
    EXPECT_EQ(frame.getPixel(140, 499), sf::Color::Black);
    // The text's first yellow pixel lies right of and below (160, 520).
    bool yellow = false;
    for (unsigned y = 520; y < 560 && !yellow; ++y)
        for (unsigned x = 160; x < 200 && !yellow; ++x)
            yellow = frame.getPixel(x, y) == sf::Color::Yellow;
    EXPECT_TRUE(yellow);
    // Looks down a column inside the text's x range, through the 20 rows of margin, where no
    // yellow may appear.
    for (unsigned y = 500; y < 520; ++y)
        EXPECT_NE(frame.getPixel(165, y), sf::Color::Yellow) << y;

    // No text: neither box nor text.
    vn.fullText.clear();
    window.clear(sf::Color::Black);
    vn.Draw();
    shown.update(window);
    window.popGLStates();
    EXPECT_EQ(shown.copyToImage().getPixel(640, 600), sf::Color::Black);
}

}  // namespace
