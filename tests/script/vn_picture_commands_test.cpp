/*
 * Exercises the commands that declare, show, order, move and hide pictures and the one that sets
 * the background. A name is first tied to a file with "image"; showing it adds an object whose
 * sprite uses a texture cached under that name. Fades, moves and removal do not finish inside the
 * command: they are left as controllers or flags on the object for later updates, so several tests
 * call Update before they look at the result.
 */
#include <gtest/gtest.h>

#include "frontend/vn/vn_fade_component.h"
#include "frontend/vn/vn_move_component.h"
#include "frontend/vn/vn_object.h"
#include "media/texture/texture.h"
#include "vn_command_fixture.h"

namespace {

using VNPictureCommands = VNCommandTest;

// Gives null when the object has no fade, since a dynamic_cast of null is null. Callers rely on
// that to tell "no fade" from a fade.
const VNFadeComponent* FadeOf(const VNObject& object)
{
    return dynamic_cast<const VNFadeComponent*>(object.GetController("CONTROLLER:FADE"));
}

TEST_F(VNPictureCommands, ShowPlacesOnTheReferenceScreenScaledToTheWindow)
{
    struct Case {
        const char* line;
        float x;
        float y;
        float fadeSpeed;  // 0: no fade
    };
    // Places are worked out on a 1280 x 720 screen and then multiplied by 1.5. The picture is 40 x
    // 20, so "right" is (1280 - 40) * 1.5 = 1860 and "bottom" is (720 - 20) * 1.5 = 1050. Without
    // a place the corner itself sits at mid-screen, with nothing taken off for the picture's size.
    // The last word is a time in seconds: 0.5 gives a fade speed of 1 / 0.5 = 2, and 0 gives no
    // fade at all.
    const Case cases[] = {
        {"show girl", 960.0f, 540.0f, 0.0f},
        {"show girl 100 -20", 150.0f, -30.0f, 0.0f},
        {"show girl left bottom 0.5", 0.0f, (720.0f - 20.0f) * 1.5f, 2.0f},
        {"show girl right center 0", (1280.0f - 40.0f) * 1.5f, (360.0f - 10.0f) * 1.5f, 0.0f},
    };
    Declare("girl");
    for (const Case& c : cases) {
        vn.objects.clear();
        EXPECT_EQ(Line(c.line), 1) << c.line;
        ASSERT_EQ(vn.objects.size(), 1u) << c.line;
        const VNObject& girl = *vn.objects[0];
        EXPECT_EQ(girl.name, "girl");
        EXPECT_FLOAT_EQ(girl.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(girl.y, c.y) << c.line;
        EXPECT_FLOAT_EQ(girl.sprite.getScale().x, 1.5f) << c.line;
        EXPECT_FLOAT_EQ(girl.sprite.getScale().y, 1.5f) << c.line;
        // The sprite shares the texture cached under the name and has no copy of its own.
        EXPECT_EQ(girl.sprite.getTexture(), vn.GetTexture("girl"));
        const VNFadeComponent* fade = FadeOf(girl);
        EXPECT_EQ(fade != nullptr, c.fadeSpeed > 0.0f) << c.line;
        if (fade) {
            EXPECT_FLOAT_EQ(fade->speed, c.fadeSpeed) << c.line;
        }
    }
    EXPECT_EQ(LogText(), "");
}

TEST_F(VNPictureCommands, ImageKeepsItsFirstFileAndActsOnlyInTheScene)
{
    // Neither file exists, yet nothing is logged by the end of the test: "image" only records a
    // path, and loading waits until the picture is needed.
    Lines({"image girl a.png", "image girl b.png"});
    EXPECT_EQ(vn.images.at("girl"), DataFolder + "a.png");

    CurrentGameState = &world;
    EXPECT_EQ(Line("image boy c.png"), 0);
    EXPECT_EQ(vn.images.count("boy"), 0u);
    for (const char* line : {"bg girl", "show girl", "hide girl", "button girl 1 2 Go"})
        EXPECT_EQ(Line(line), 0) << line;
    EXPECT_TRUE(vn.objects.empty());
    EXPECT_EQ(LogText(), "");
}

TEST_F(VNPictureCommands, BgFadesTheOldBackgroundOutAndLiesBehindEverything)
{
    Declare("hall", 64, 36);
    Declare("room", 32, 18);
    // The order fixes the indexes used below: the background hall is object 0, the shown hall
    // object 1 and the room object 2. "front hall" acts on the first object of that name, which is
    // the background itself.
    Lines({"bg hall", "show hall", "front hall", "bg room 1"});
    ASSERT_EQ(vn.objects.size(), 3u);
    const VNObject& hall = *vn.objects[0];
    const VNObject& room = *vn.objects[2];
    EXPECT_EQ(vn.backgroundName, "room");
    // The old background's name fades out on every object that has it.
    for (const VNObject* old : {&hall, static_cast<const VNObject*>(vn.objects[1].get())}) {
        ASSERT_NE(FadeOf(*old), nullptr);
        EXPECT_EQ(FadeOf(*old)->to, 0.0f);
        EXPECT_FLOAT_EQ(FadeOf(*old)->speed, 1.0f);
    }
    EXPECT_FLOAT_EQ(room.depth, 999999.0f);
    // A background is stretched to fill the window, each axis by its own factor, instead of using
    // the usual 1.5. Here both come to 60.
    EXPECT_FLOAT_EQ(room.sprite.getScale().x, 1920.0f / 32.0f);
    EXPECT_FLOAT_EQ(room.sprite.getScale().y, 1080.0f / 18.0f);
    ASSERT_NE(FadeOf(room), nullptr);
    EXPECT_EQ(FadeOf(room)->to, 1.0f);

    Line("show room");
    // Update sorts the objects by falling depth, so the deepest is first in the list and the one
    // brought to the front is last. Before this call they are still in the order they were added.
    vn.Update(0.0f);
    EXPECT_EQ(vn.objects.front()->depth, 999999.0f);
    EXPECT_EQ(vn.objects.front()->name, "room");
    EXPECT_EQ(vn.objects.back()->depth, -100.0f);  // "front hall"

    // Hiding the background by name forgets it: the next "bg" hides nothing.
    Line("hide room");
    EXPECT_EQ(vn.backgroundName, "none");
}

TEST_F(VNPictureCommands, MissingPicturesAndObjectsAreReportedAsTheCommandsSay)
{
    struct Case {
        const char* line;
        const char* logged;  // "" for nothing
    };
    const Case cases[] = {
        {"show nobody",
         "[Script Error] S.script : Couldn't find the image specified for the 'show' command. Make sure you load them "
         "with 'image' first\n"},
        {"front nobody", ""},
        {"back nobody", ""},
        {"hide nobody", ""},
        {"bg nobody", ""},
        {"move nobody 100 100", "[Script Warning] S.script : Could not find image specified with 'move' command\n"},
        {"image", "[Script Error] S.script : Not enough parameters specified with 'image' command\n"},
        {"image a", "[Script Error] S.script : Not enough parameters specified with 'image' command\n"},
        {"bg", "[Script Error] S.script : Not enough parameters specified with 'bg' command\n"},
        {"show", "[Script Error] S.script : Not enough parameters specified with 'show' command\n"},
        {"hide", "[Script Error] S.script : Not enough parameters specified with 'hide' command\n"},
        {"move a 1", "[Script Error] S.script : Not enough parameters specified with 'move' command\n"},
        {"front", "[Script Error] S.script : No parameters were specified with 'front' command\n"},
        {"back", "[Script Error] S.script : No parameters were specified with 'back' command\n"},
    };
    for (const Case& c : cases) {
        ClearLog();
        // Cleared first, so that the check below proves the command itself set it: even a failed
        // picture command lets the script run on.
        engine.continueRunning = false;
        Line(c.line);
        EXPECT_EQ(LogText(), c.logged) << c.line;
        EXPECT_TRUE(engine.continueRunning) << c.line;
        EXPECT_TRUE(vn.objects.empty()) << c.line;
    }
}

TEST_F(VNPictureCommands, APictureOutsideTheDataFolderOrMissingIsTriedOnceAndShowsNothing)
{
    Lines({"image out ../../x.png", "show out"});
    EXPECT_TRUE(vn.objects.empty());
    EXPECT_TRUE(Logged("Refused")) << LogText();
    EXPECT_TRUE(Logged("Couldn't find the image specified for the 'show' command")) << LogText();

    Lines({"image gone Pictures/gone.png", "show gone"});
    // The null entry is the memory of a failed load. As long as it exists the name counts as
    // tried, which is why the file written next makes no difference.
    ASSERT_EQ(vn.textures.count("gone"), 1u);
    EXPECT_EQ(vn.textures.at("gone"), nullptr);
    WriteFileBytes("Pictures/gone.png", PngBytes(4, 4));  // too late: not tried again until a reset
    Line("show gone");
    EXPECT_TRUE(vn.objects.empty());
}

TEST_F(VNPictureCommands, MoveFrontAndBackActOnTheFirstObjectOfTheNameInAnyState)
{
    Declare("girl");
    Lines({"show girl", "show girl"});
    // Unlike "show" and "hide", these commands do not ask whether the scene is the current state.
    CurrentGameState = &world;
    Lines({"move girl right 10 2", "back girl"});
    const VNObject& first = *vn.objects[0];
    const auto* move = dynamic_cast<const VNMoveComponent*>(first.controllers.back());
    ASSERT_NE(move, nullptr);
    // The target is kept as the words of the command, with the screen scale beside them. The time
    // of 2 seconds is turned into a speed of 1 / 2 = 0.5.
    EXPECT_EQ(move->xText, "right");
    EXPECT_EQ(move->yText, "10");
    EXPECT_FLOAT_EQ(move->screenScaleX, 1.5f);
    EXPECT_FLOAT_EQ(move->speed, 0.5f);
    // "back" sets a depth of 100 and "front" one of -100, while an untouched object has 0. The
    // second girl shows that only the first match is changed.
    EXPECT_EQ(first.depth, 100.0f);
    EXPECT_TRUE(vn.objects[1]->controllers.empty());
    EXPECT_EQ(vn.objects[1]->depth, 0.0f);
}

TEST_F(VNPictureCommands, HiddenObjectsGoAtTheNextUpdateAndTheLastTakesTheTexture)
{
    Declare("girl");
    // One "hide" reaches both objects of the name. The cached texture can go only when the last of
    // them does, because the others still draw with it.
    Lines({"show girl", "show girl 0 0", "hide girl"});
    vn.Update(0.0f);
    EXPECT_TRUE(vn.objects.empty());
    EXPECT_EQ(vn.textures.count("girl"), 0u);

    Declare("boy");
    // The girl's texture was dropped above but her declaration was not, so she can be shown again
    // without another "image" line.
    Lines({"show boy", "show girl"});
    vn.objects[0]->removePending = true;
    vn.Update(0.0f);
    ASSERT_EQ(vn.objects.size(), 1u);
    EXPECT_EQ(vn.textures.count("boy"), 0u);
    EXPECT_EQ(vn.textures.count("girl"), 1u);
}

}  // namespace
