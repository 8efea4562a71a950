/*
 * Exercises the commands that show text, pace the script, open the text box, play clips and set
 * the status line. Most of them change fields of the scene state or the engine, which the tests
 * read back. Pacing rests on three engine fields: continueRunning asks for another line in the
 * same frame, while waitTimer and waitForVideo hold the script back. The wrapping tests load a
 * real font and measure the lines the command produced.
 */
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "definitions/store/game_resources.h"
#include "frontend/vn/vn_object.h"
#include "media/renderer/renderer.h"
#include "media/texture/texture.h"
#include "support/fake_input_devices.h"
#include "support/vid_file.h"
#include "vn_command_fixture.h"
#include "world/map.h"

namespace {

class VNTextCommands : public VNCommandTest {
protected:
    // Runs the scene as the frame loop does until it waits: a line, then more while the keep flag is set.
    void RunScene()
    {
        engine.continueRunning = true;
        while (engine.continueRunning && engine.waitTimer <= 0.0f && !engine.waitForVideo
               && !engine.currentScript.empty()) {
            // Cleared before each line, so the line has to set it again to get a successor in this
            // frame. A command such as "text" leaves it clear, and that ends the loop.
            engine.continueRunning = false;
            engine.Run("S");
        }
    }

    void UseTestFont()
    {
        store->cutsceneFont = std::make_unique<BoundedFont>();
        ASSERT_TRUE(store->cutsceneFont->loadFromFile(STOREY_TEST_FONT));
        // Replacing the font destroys the old one, and an sf::Text keeps only a pointer to its
        // font, so the text must be given the new one at once. The size of 20 has to match the one
        // Measure uses.
        store->cutsceneText.setFont(*store->cutsceneFont);
        store->cutsceneText.setCharacterSize(20);
    }

    // The widest line of the text and the count of lines, drawn in the cutscene font.
    std::pair<float, int> Measure(const sf::String& text)
    {
        float widest = 0.0f;
        int lines = 0;
        std::size_t start = 0;
        // The comparison includes the end of the text, so an empty text, or what follows a final
        // line break, still counts as a line. For "ab\nc", of size 4, the first line ends at 2 and
        // the next starts at 3; that one ends at 4, start becomes 5 and the loop stops with 2
        // lines.
        while (start <= text.getSize()) {
            std::size_t end = text.find("\n", start);
            if (end == sf::String::InvalidPos)
                end = text.getSize();
            sf::Text line(text.substring(start, end - start), *store->cutsceneFont, 20);
            widest = std::max(widest, line.getLocalBounds().width);
            ++lines;
            start = end + 1;
        }
        return {widest, lines};
    }
};

TEST_F(VNTextCommands, TextTypesInItsColourAndSpeedAndWaits)
{
    struct Case {
        const char* line;
        sf::Color colour;
        float speed;
    };
    // Each line keeps the colour of the one before unless it names all three channels.
    const Case cases[] = {
        {"text Hello 255 0 0", sf::Color::Red, 80.0f},
        {"text World", sf::Color::Red, 80.0f},
        {"text Hi 0 0 255 20", sf::Color::Blue, 20.0f},
        {"text Hi 0 255", sf::Color::Blue, 80.0f},
    };
    Script& scene = UseScene({"__DUMMY__", "x", "text"});
    for (const Case& c : cases) {
        scene.nextLine = 3;
        // Leftovers of an earlier text, which the command must clear so that the new one is typed
        // from its start.
        vn.typedText = "old";
        vn.typingPosition = 5.0f;
        engine.continueRunning = true;
        gSettings->vnCursor = false;
        EXPECT_EQ(Line(c.line), 1) << c.line;
        EXPECT_FALSE(engine.continueRunning) << c.line;
        EXPECT_EQ(vn.textColour, c.colour) << c.line;
        EXPECT_FLOAT_EQ(vn.typingSpeed, c.speed) << c.line;
        EXPECT_EQ(vn.typedText, "") << c.line;
        EXPECT_EQ(vn.typingPosition, 0.0f) << c.line;
        // nextLine is 3 while the command runs, so the text's own line is 2.
        EXPECT_EQ(vn.textLineIndex, 2) << c.line;
        EXPECT_TRUE(gSettings->vnCursor) << c.line;
    }
    EXPECT_EQ(vn.fullText, "Hi");
    EXPECT_EQ(LogText(), "");
}

TEST_F(VNTextCommands, AutoLetsTheScriptRunOnPastTextInTheSameFrame)
{
    UseScene(
        {"__DUMMY__", "text One", "a = 1", "auto 1", "text Two", "b = 1", "auto x", "text Three", "c = 1", "halt"});
    RunScene();
    EXPECT_EQ(vn.fullText, "One");
    RunScene();
    EXPECT_EQ(vn.fullText, "Three");
    EXPECT_EQ(engine.GetVariable("b"), "1");
    EXPECT_EQ(engine.GetVariable("c"), "0");
    EXPECT_FALSE(engine.autoContinue);
    EXPECT_EQ(LogText(),
              "[Script/FSM Error] Failed to convert 'x' to a number\n"
              "[Script Error] S.script Line 6: 'x' is not a number; 0 is used\n");
}

TEST_F(VNTextCommands, TextWrapsToTheBoxOrTheWindow)
{
    UseTestFont();
    WriteFileBytes("HUD/TextBox.png", PngBytes(400, 100));
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word" + std::to_string(i) + " ";
    // The quotes make all sixty words a single parameter; without them the second word would be
    // read as a colour channel. No box is open yet, so the limit is the window's width less 20.
    Line("text \"" + words + "\"");
    const auto [windowWidest, windowLines] = Measure(vn.fullText);
    EXPECT_LE(windowWidest, 1920.0f - 20.0f);
    EXPECT_GT(windowLines, 1);

    // With the box open the limit is its picture's width of 400 less 40. That is under a fifth of
    // the window's limit, hence more than three times as many lines. The lower bound of 300 shows
    // that the lines are filled and not broken early.
    Line("vn 1");
    Line("text \"" + words + "\"");
    const auto [boxWidest, boxLines] = Measure(vn.fullText);
    EXPECT_LE(boxWidest, 400.0f - 40.0f);
    EXPECT_GT(boxWidest, 300.0f);
    EXPECT_GT(boxLines, windowLines * 3);
}

TEST_F(VNTextCommands, TextFromOutsideAScriptIsSetThenReportedAsACriticalError)
{
    // With no running script there is no line to remember, so the index is -1. The text is set
    // before the failure is noticed, which is why it stays although the status is 0.
    engine.currentScript.clear();
    EXPECT_EQ(Line("text Hello"), 0);
    EXPECT_EQ(vn.fullText, "Hello");
    EXPECT_EQ(vn.textLineIndex, -1);
    EXPECT_EQ(LogText(), "[Script Error] Critical error ocurred while executing function 'text Hello'\n");
}

TEST_F(VNTextCommands, TheBoxShowsForWholeNumbersOtherThanZeroAndLoadsOnce)
{
    FakeInputDevices devices;
    InputDevices* const realDevices = gRenderer->input.devices;
    gRenderer->input.devices = &devices;
    gRenderer->input.hasFocus = true;
    WriteFileBytes("HUD/TextBox.png", PngBytes(8, 4));
    struct Case {
        const char* line;
        bool shown;
        int pointerMoves;  // the pointer is centred when "vn 1" opens a hidden box
    };
    // The value loses its fraction first, so 0.9 hides the box and 1.5 counts as 1. The pointer
    // moves are a running total: "vn 2" opens a hidden box without centring the pointer, and the
    // final 1.5 opens one as 1, which brings the total to 2.
    const Case cases[] = {
        {"vn 1", true, 1},  {"vn 1", true, 1},  {"vn 0.9", false, 1}, {"vn 2", true, 1},
        {"vn -1", true, 1}, {"vn 0", false, 1}, {"vn 1.5", true, 2},
    };
    const Texture* box = nullptr;
    for (const Case& c : cases) {
        gSettings->vnCursor = false;
        Line(c.line);
        EXPECT_EQ(vn.textBoxShown, c.shown) << c.line;
        EXPECT_EQ(devices.pointerMoves, c.pointerMoves) << c.line;
        EXPECT_TRUE(gSettings->vnCursor) << c.line;
        ASSERT_NE(vn.textBoxTexture, nullptr);
        // The first case has nothing to compare with. From then on the same texture must be in
        // use, even after the box was hidden and shown again.
        if (box) {
            EXPECT_EQ(vn.textBoxTexture.get(), box) << c.line;
        }
        box = vn.textBoxTexture.get();
    }
    gRenderer->input.devices = realDevices;
}

// The fraction is cut off and the result held between 1 and 2048, so 0.5 becomes 0 and then 1. A
// nan also ends at 1 here, while the scene commands refuse it.
TEST_F(VNTextCommands, FontSizesAreFlooredAndHeldWithinGlyphLimits)
{
    const std::pair<const char*, unsigned> cases[] = {
        {"font 32", 32}, {"font 31.9", 31}, {"font -5", 1}, {"font 0.5", 1}, {"font 65535", 2048}, {"font nan", 1},
    };
    CurrentGameState = &world;  // any state
    for (const auto& [line, size] : cases) {
        Line(line);
        EXPECT_EQ(store->cutsceneText.getCharacterSize(), size) << line;
    }
}

TEST_F(VNTextCommands, TimeoutWaitsSecondsOrForAPlayingClip)
{
    struct Case {
        const char* line;
        float timer;
        bool video;
        const char* logged;
    };
    const Case cases[] = {
        {"timeout 2.5", 2.5f, false, ""},
        {"timeout video", 7.0f, false, ""},  // no clip plays: nothing would end the wait
        {"timeout x", 0.0f, false, "[Script/FSM Error] Failed to convert 'x' to a number\n"},
        {"timeout nan", 7.0f, false, "[Script Error] S.script : Invalid number specified with 'timeout' command\n"},
        {"timeout inf", 7.0f, false, "[Script Error] S.script : Invalid number specified with 'timeout' command\n"},
        {"timeout", 7.0f, false, "[Script Error] S.script : No parameters specified with 'timeout' command\n"},
    };
    for (const Case& c : cases) {
        ClearLog();
        // A starting value that no case asks for: finding 7 afterwards means the line left the
        // timer alone. A word that is no number counts as 0 and does replace it, whereas nan and
        // inf are refused.
        engine.waitTimer = 7.0f;
        engine.waitForVideo = false;
        Line(c.line);
        EXPECT_EQ(engine.waitTimer, c.timer) << c.line;
        EXPECT_EQ(engine.waitForVideo, c.video) << c.line;
        EXPECT_EQ(LogText(), c.logged) << c.line;
    }
}

TEST_F(VNTextCommands, AClipPlaysOverTheWindowAndItsEndLetsTheWaitingScriptGoOn)
{
    VidFile clip{.frameCount = 3, .frameRate = 10.0f, .codec = 0, .payloads = {}};
    // The frames get the red values 0, 80 and 160, so a single pixel tells which one is showing.
    for (int i = 0; i < 3; ++i)
        clip.payloads.push_back(PngBytes(16, 8, sf::Color(static_cast<sf::Uint8>(80 * i), 0, 0)));
    WriteFileBytes("Videos/Clip.vid", clip.Bytes());

    engine.continueRunning = true;
    Line("play video Videos/Missing.vid");
    // A clip that cannot be opened does not stop the script, which would otherwise wait for
    // something that never plays.
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_TRUE(vn.objects.empty());

    Line("play video Videos/Clip.vid");
    EXPECT_FALSE(engine.continueRunning);
    ASSERT_EQ(vn.objects.size(), 1u);
    const VNObject& video = *vn.objects[0];
    EXPECT_EQ(video.name, "Video");
    const sf::Vector2u window = gRenderer->window->getSize();
    // Image frames give the clip no size of its own: the picture's is taken.
    EXPECT_FLOAT_EQ(video.sprite.getScale().x, static_cast<float>(window.x) / 16.0f);
    EXPECT_FLOAT_EQ(video.sprite.getScale().y, static_cast<float>(window.y) / 8.0f);
    EXPECT_NE(video.GetController("CONTROLLER:FADE"), nullptr);

    Line("timeout video");
    // Now that a clip is playing, the wait is accepted. The test above shows the same line being
    // ignored without one.
    EXPECT_TRUE(engine.waitForVideo);
    // Set to something other than 0 so that the end of the clip can be seen to clear it. The limit
    // of 10 frames below keeps a clip that never ends from hanging the test.
    engine.waitTimer = 3.0f;
    int frames = 0;
    while (engine.waitForVideo && frames < 10) {
        vn.LateUpdate(0.1f);
        ++frames;
    }
    // At 10 frames a second each step of 0.1 s moves on by one picture, so two steps lead from the
    // first to the third and last.
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_EQ(engine.waitTimer, 0.0f);
    EXPECT_EQ(vn.videoClip, nullptr);
    // The object stays, showing the last frame, until the scene hides it.
    ASSERT_EQ(vn.objects.size(), 1u);
    ASSERT_NE(vn.objects[0]->sprite.getTexture(), nullptr);
    EXPECT_EQ(vn.objects[0]->sprite.getTexture()->copyToImage().getPixel(0, 0), sf::Color(160, 0, 0));
    // Drawn once more with the clip gone: the picture the sprite points to must have outlived it.
    vn.Draw();
}

TEST_F(VNTextCommands, StatusShowsWrappedInTheLevelForItsSeconds)
{
    CurrentGameState = &world;
    // The world is the current state but has no map yet, and the status text is kept in the map,
    // so the line can only be reported.
    Line("status Checkpoint");
    EXPECT_EQ(LogText(), "[Script Warning] S.script : 'status' needs a running level\n");

    UseTestFont();
    // The status text has its own size, set to the 20 that Measure uses so that the widths can be
    // compared.
    store->hudText.setCharacterSize(20);
    world.map = std::make_unique<Map>();
    Line("status Checkpoint");
    EXPECT_EQ(world.map->statusText, "Checkpoint");
    // Three seconds is the time used when the line gives none.
    EXPECT_EQ(world.map->statusTime, 3.0f);
    Line("status Checkpoint 10");
    EXPECT_EQ(world.map->statusTime, 10.0f);

    std::string words;
    for (int i = 0; i < 200; ++i)
        words += "word ";
    Line("status \"" + words + "\"");
    const auto [widest, lines] = Measure(world.map->statusText);
    // The status may take up to 80 percent of the window's width, here 1536 pixels. Two hundred
    // words are far more than fit on one such line.
    EXPECT_LE(widest, 1920.0f * 0.8f);
    EXPECT_GT(lines, 1);
    EXPECT_EQ(world.map->lastStatusText, world.map->statusText);
}

TEST_F(VNTextCommands, MissingWordsUseTheCommandsOwnWording)
{
    const std::pair<const char*, const char*> cases[] = {
        {"vn", "[Script Error] S.script : Not enough parameters specified with 'vne' command\n"},
        {"text", "[Script Error] S.script : No parameters specified with 'auto' command\n"},
        {"font", "[Script Error] S.script : No parameters specified with 'font' command\n"},
        {"auto", "[Script Error] S.script : No parameters specified with 'auto' command\n"},
        {"status", "[Script Error] S.script : No parameters specified with 'status' command\n"},
    };
    for (const auto& [line, logged] : cases) {
        ClearLog();
        Line(line);
        EXPECT_EQ(LogText(), logged) << line;
    }
    ClearLog();
    // Outside the scene "text" and "vn" do nothing and log nothing, unlike "font", which works in
    // any state.
    CurrentGameState = &world;
    EXPECT_EQ(Line("text Hello"), 0);
    EXPECT_EQ(Line("vn 1"), 0);
    EXPECT_EQ(vn.fullText, "");
    EXPECT_FALSE(vn.textBoxShown);
    EXPECT_EQ(LogText(), "");
}

}  // namespace
