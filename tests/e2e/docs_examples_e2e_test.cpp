// The documents' examples, taken from the .md files themselves so that a page and its test cannot
// drift apart, played in the real executable: the minimal game of docs/data-folder.md (its Maps.dat,
// Textures.dat and the Python that writes its map, with the key-binding lines of its Config.ini
// section), the console bar the README places at the top, the choice scene of docs/scripts.md
// (buttons of three frames above the text box, the pointer over one showing its second frame, a
// click showing the answer), its conditions example and its worked example of relative spawns, read
// back from a saved game, and the stairs to a second storey with the level script that shows the
// title and a status line.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "map_words.h"
#include "screen_checks.h"
#include "storey_process.h"
#include "support/files.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const sf::Color kWall(200, 40, 40);
const sf::Color kFloor(40, 40, 200);
// The three frames of the choice buttons: at rest, pointer over, pressed.
const sf::Color kRest(230, 210, 30);
const sf::Color kOver(30, 210, 230);
const sf::Color kPressed(220, 30, 220);

std::string Page(const char* name)
{
    return ReadFileBytes(fs::path(STOREY_SOURCE_DIR) / name);
}

// The bodies of the ``` blocks of the page between the first `from` and the first `to` after it.
std::vector<std::string> CodeBlocks(const std::string& page, const std::string& from, const std::string& to)
{
    const std::size_t start = page.find(from);
    const std::size_t end = start == std::string::npos ? start : page.find(to, start + from.size());
    std::vector<std::string> blocks;
    if (end == std::string::npos)
        return blocks;
    const std::string section = page.substr(start, end - start);
    for (std::size_t open = section.find("```"); open != std::string::npos;) {
        const std::size_t body = section.find('\n', open) + 1;
        const std::size_t close = section.find("```", body);
        if (close == std::string::npos)
            break;
        blocks.push_back(section.substr(body, close - body));
        open = section.find("```", close + 3);
    }
    return blocks;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The page's text from just after `from` up to the next backtick.
std::string InlineCodeAfter(const std::string& page, const std::string& from)
{
    const std::size_t start = page.find(from);
    if (start == std::string::npos)
        return {};
    const std::size_t body = start + from.size();
    const std::size_t end = page.find('`', body);
    return end == std::string::npos ? std::string() : page.substr(body, end - body);
}

bool WritePicture(const fs::path& path, unsigned width, unsigned height,
                  const std::function<sf::Color(unsigned, unsigned)>& pixel)
{
    sf::Image picture;
    picture.create(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            picture.setPixel(x, y, pixel(x, y));
    fs::create_directories(path.parent_path());
    return picture.saveToFile(path.string());
}

// "MyGame" in the working folder as "A minimal game" writes it, its two pictures in plain colours,
// and the working folder's "Config.ini" as the page's key-binding example; Night.script, bound to
// F10 there, ends the game.
::testing::AssertionResult WriteMinimalGame()
{
    const std::string page = Page("docs/data-folder.md");
    const std::vector<std::string> game = CodeBlocks(page, "## A minimal game", "## Start-up and the log");
    if (game.size() != 4)
        return ::testing::AssertionFailure() << "expected four blocks in \"A minimal game\", found " << game.size();
    WriteFileBytes("MyGame/Maps.dat", game[1]);
    WriteFileBytes("MyGame/Textures.dat", game[2]);
    WriteFileBytes("room.py", game[3]);
    if (std::system("python3 room.py") != 0)
        return ::testing::AssertionFailure() << "the page's Python did not run";
    if (!WritePicture("MyGame/Textures/Wall.png", 64, 64, [](unsigned, unsigned) { return kWall; })
        || !WritePicture("MyGame/Textures/Floor.png", 64, 64, [](unsigned, unsigned) { return kFloor; }))
        return ::testing::AssertionFailure() << "the pictures were not written";
    const std::vector<std::string> config = CodeBlocks(page, "A line `NAME.script=KEY`", "## Saves/");
    if (config.size() != 1 || config[0].find("Night.script=f10") == std::string::npos)
        return ::testing::AssertionFailure() << "no binding of Night.script in the Config.ini section";
    WriteFileBytes("Config.ini", config[0]);
    WriteFileBytes("MyGame/Scripts/Night.script", "quit\n");
    return ::testing::AssertionSuccess();
}

int CountHue(const sf::Image& shot, sf::Color colour)
{
    const sf::Vector2u size = shot.getSize();
    int count = 0;
    for (unsigned y = 0; y < size.y; y += 4)
        for (unsigned x = 0; x < size.x; x += 4)
            count += ShowsUnderLight(shot.getPixel(x, y), colour);
    return count;
}

// The scene's white text inside the demo's text box, which is dark: how much of it shows.
int BoxTextPixels(const sf::Image& shot)
{
    return CountNear(shot, sf::IntRect(150, 505, 980, 190), sf::Color::White, 60);
}

// The room: its walls and its floor, each in its picture's colour under the level's light.
bool RoomShown(const sf::Image& s)
{
    const int samples = static_cast<int>(s.getSize().x / 4 * s.getSize().y / 4);
    return CountHue(s, kWall) * 20 > samples && CountHue(s, kFloor) * 20 > samples;
}

// Most of the rectangle shows the colour (as drawn, no light on it).
bool Shows(const sf::Image& shot, const sf::IntRect& area, sf::Color colour)
{
    return CountNear(shot, area, colour, 24) * 10 > area.width * area.height * 9;
}

}  // namespace

// Each map writer of the page runs as written in a folder that holds nothing yet, and writes the
// whole map its header asks for: four header words and five layers of 8 x 8 per storey.
TEST(StoreyDocs, ThePagesMapWritersRunInAnEmptyFolder)
{
    const std::string page = Page("docs/data-folder.md");
    const struct {
        const char* section;
        const char* next;
        std::size_t block;
        std::uintmax_t bytes;
    } writers[] = {
        {"## A minimal game", "## Start-up and the log", 3, 2 * (4 + 5 * 64)},
        {"### Upper storeys and stairs", "### Textures.dat", 0, 2 * (4 + 2 * 5 * 64)},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.section);
        ScopedWorkDir dir;
        const std::vector<std::string> blocks = CodeBlocks(page, writer.section, writer.next);
        ASSERT_GT(blocks.size(), writer.block);
        WriteFileBytes("room.py", blocks[writer.block]);
        EXPECT_EQ(std::system("python3 room.py"), 0);
        std::error_code missing;
        EXPECT_EQ(fs::file_size("MyGame/Maps/Room.map", missing), writer.bytes) << missing.message();
    }
}

TEST(StoreyDocs, TheMinimalGamePlaysWithTheConsoleBarAtTheTop)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(WriteMinimalGame());
    StoreyProcess storey({"-data", "MyGame", "-map", "0", "-console"}, {}, "stderr.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText() << ReadFileBytes("stderr.txt");
    WindowAction(*window, "mousemove --window " + *window + " 640 360");
    const sf::Image room = ShotWhen(*window, 20s, RoomShown);
    EXPECT_TRUE(RoomShown(room)) << "walls " << CountHue(room, kWall) << ", floor " << CountHue(room, kFloor);

    // The console key opens a white bar 24 pixels high across the top; the view goes on under it.
    // Each key is held until the game shows it took it: the console key toggles, and a frame longer
    // than a tap would miss it.
    const sf::IntRect bar(0, 0, 1280, 24);
    const auto barShown = [&](const sf::Image& s) { return Shows(s, bar, sf::Color::White); };
    const sf::Image console = HoldKeyUntilShot(*window, "grave", 30s, barShown);
    EXPECT_TRUE(Shows(console, bar, sf::Color::White));
    EXPECT_FALSE(Shows(console, sf::IntRect(0, 696, 1280, 24), sf::Color::White));
    // Closed by a press of its own: one held straight after the opening one's release could reach
    // the game as the same press, never let go.
    EXPECT_TRUE(PressKeyUntil(
        *window, "grave", [&] { return ShotHolds(*window, [&](const sf::Image& s) { return !barShown(s); }); }, 30s));

    // F10 runs Night.script as the Config.ini section binds it: "quit".
    EXPECT_TRUE(PressKeyUntil(
        *window, "F10", [&] { return storey.Ended(); }, 30s));
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText();

    // What the page says such a game logs, line by line.
    const std::string log = LogText();
    const std::vector<std::string> logged =
        CodeBlocks(Page("docs/data-folder.md"), "minimal game above logs", "## The files, one by one");
    ASSERT_EQ(logged.size(), 1U);
    for (const std::string& line : Lines(logged[0]))
        EXPECT_NE(log.find(line + "\n"), std::string::npos) << line << "\n" << log;
    for (const char* line : {"Failed to load font", "Failed to open vertex shader file"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_TRUE(NoGlErrorsLogged());
}

namespace {

// The minimal game made the stage of the choice scene: a wall across row 4 of the room with the
// door the scene opens at (3, 4), the start at (3, 2) facing south, the scene as cell trigger 0 at
// (3, 3) between them, and behind the door, at (3, 6), cell trigger 1, whose script prints
// "beyond"; the text box and the scene's font are the demo's, the buttons three frames of plain
// colours.
::testing::AssertionResult WriteChoiceGame()
{
    if (::testing::AssertionResult written = WriteMinimalGame(); !written)
        return written;
    const std::vector<std::string> scenes =
        CodeBlocks(Page("docs/scripts.md"), "A scene with a choice, started by a trigger", "### The menu script");
    if (scenes.size() != 1)
        return ::testing::AssertionFailure() << "no choice scene in scripts.md";
    WriteFileBytes("MyGame/Scripts/Choice.script", scenes[0]);
    WriteFileBytes("MyGame/Scripts/Beyond.script", "print beyond\nmap return\n");

    std::vector<std::string> levels = Lines(ReadFileBytes("MyGame/Maps.dat"));
    if (levels.size() != 34)
        return ::testing::AssertionFailure() << "Maps.dat holds " << levels.size() << " lines";
    levels[3] = "Choice";                        // cell trigger 0
    levels[4] = "Beyond";                        // cell trigger 1
    levels[33] = "0 None None None None 3 0 0";  // start facing south
    std::string blocks;
    for (const std::string& line : levels)
        blocks += line + "\n";
    WriteFileBytes("MyGame/Maps.dat", blocks);

    constexpr int kTile = 0, kThing = 4, kWallTile = 2, kDoor = 13, kStart = 9, kCellTrigger0 = 25;
    MapWords room("MyGame/Maps/Room.map");
    if (!room.Whole())
        return ::testing::AssertionFailure() << "the page's Python wrote no whole map";
    for (int column = 1; column < 7; ++column)
        room.At(kTile, 0, column, 4) = kWallTile;
    room.At(kThing, 0, 3, 4) = kDoor;
    room.At(MapWords::kObjectLayer, 0, 2, 3) = 0;
    room.At(MapWords::kObjectLayer, 0, 3, 2) = kStart;
    room.At(MapWords::kObjectLayer, 0, 3, 3) = kCellTrigger0;
    room.At(MapWords::kObjectLayer, 0, 3, 6) = kCellTrigger0 + 1;
    if (!room.Save())
        return ::testing::AssertionFailure() << "the map was not written";

    fs::copy_file(fs::path(STOREY_DEMO_DATA_DIR) / "HUD" / "TextBox.png", "MyGame/HUD/TextBox.png");
    fs::create_directories("MyGame/Fonts");
    fs::copy_file(fs::path(STOREY_DEMO_DATA_DIR) / "Fonts" / "Cutscenes.ttf", "MyGame/Fonts/Cutscenes.ttf");
    const auto frames = [](unsigned x, unsigned) { return x < 120 ? kRest : x < 240 ? kOver : kPressed; };
    if (!WritePicture("MyGame/HUD/Left.png", 360, 64, frames) || !WritePicture("MyGame/HUD/Right.png", 360, 64, frames))
        return ::testing::AssertionFailure() << "the buttons were not written";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(StoreyDocs, TheChoiceSceneShowsItsButtonsAboveTheTextBoxAndYesOpensTheDoor)
{
    ScopedWorkDir dir;
    fs::create_directories("MyGame/HUD");
    ASSERT_TRUE(WriteChoiceGame());
    StoreyProcess storey({"-data", "MyGame", "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText() << ReadFileBytes("stderr.txt");
    WindowAction(*window, "mousemove --window " + *window + " 10 10");
    ASSERT_TRUE(RoomShown(ShotWhen(*window, 20s, RoomShown))) << LogText();

    // A step south onto the trigger: the scene shows both buttons in their first frame, whole, and
    // the text box under them.
    const sf::IntRect yes(400, 300, 120, 64);
    const sf::IntRect no(700, 300, 120, 64);
    const auto sceneShown = [&](const sf::Image& s) { return Shows(s, yes, kRest) && Shows(s, no, kRest); };
    WindowAction(*window, "keydown w");
    const sf::Image scene = ShotWhen(*window, 10s, sceneShown);
    WindowAction(*window, "keyup w");
    ASSERT_TRUE(sceneShown(scene)) << LogText();
    for (const sf::Color other : {kOver, kPressed})
        EXPECT_EQ(CountNear(scene, sf::IntRect(380, 280, 480, 110), other, 24), 0) << "one frame only";
    // The demo's box, 1000 x 200 with a pale rim 3 pixels wide, where the page places it: x 140 to
    // 1140, y 500 to 700.
    const sf::Color rim(200, 180, 140);
    EXPECT_TRUE(Shows(scene, sf::IntRect(150, 500, 980, 3), rim)) << "top edge";
    EXPECT_TRUE(Shows(scene, sf::IntRect(150, 697, 980, 3), rim)) << "bottom edge";
    EXPECT_TRUE(Shows(scene, sf::IntRect(140, 510, 3, 180), rim)) << "left edge";
    EXPECT_TRUE(Shows(scene, sf::IntRect(1137, 510, 3, 180), rim)) << "right edge";
    EXPECT_FALSE(Shows(scene, sf::IntRect(150, 494, 980, 3), rim)) << "above the box";

    // The pointer over "Yes" shows its second frame; a click calls Left at once: its text shows in
    // the box (far more of it than of the question), no key needed.
    WindowAction(*window, "mousemove --window " + *window + " 460 332");
    const sf::Image over = ShotWhen(*window, 10s, [&](const sf::Image& s) { return Shows(s, yes, kOver); });
    EXPECT_TRUE(Shows(over, yes, kOver));
    EXPECT_TRUE(Shows(over, no, kRest));
    const int question = BoxTextPixels(over);
    ASSERT_GT(question, 50) << "the question does not show";
    const auto answered = [&](const sf::Image& s) { return BoxTextPixels(s) > question * 3 / 2; };
    bool answerShown = false;
    for (int click = 0; click < 3 && !answerShown; ++click) {
        ClickMouse(*window, 1);
        answerShown = answered(ShotWhen(*window, 10s, answered));
    }
    ASSERT_TRUE(answerShown) << "Left's text did not show at the click (question " << question << ")\n" << LogText();

    // As the page says: the pointer off the buttons, the next key opens the door, which stays open,
    // and the scene gives the level back; a walk south passes through the door onto the trigger
    // behind it.
    WindowAction(*window, "mousemove --window " + *window + " 10 10");
    const auto sceneGone = [&](const sf::Image& s) { return !Shows(s, yes, kRest) && !Shows(s, no, kRest); };
    sf::Image shot;
    const auto levelBack = [&] {
        return SaveWindowShot(*window, "shot.bmp") && shot.loadFromFile("shot.bmp") && sceneGone(shot);
    };
    ASSERT_TRUE(PressKeyUntil(*window, "Return", levelBack, 20s)) << "the scene did not end\n" << LogText();
    // The door may still be opening: the walk presses against it until it gives way.
    WindowAction(*window, "keydown w");
    const bool beyond = WaitForOutput("stdout.txt", "beyond\n", 10s);
    WindowAction(*window, "keyup w");
    EXPECT_TRUE(beyond) << "the walk south never got past the door\n" << LogText();
    storey.Signal(SIGTERM);
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText();
    EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
    EXPECT_TRUE(NoGlErrorsLogged());
}

namespace {

struct SpawnCase {
    const char* startedBy;
    int startColumn, startRow, facing;   // the player's start; facing 0 east, 3 south
    const char* keys;                    // held, then pressed until the scene has saved
    std::vector<sf::Vector3f> expected;  // the keys' x, height and stored z (the rows' way negated)
};

// The keys the scene made, from the pickups of the save it wrote: "-1 X HEIGHT Z 5 KEY" lines.
std::vector<sf::Vector3f> SavedKeys()
{
    std::vector<sf::Vector3f> keys(3, sf::Vector3f(-1.0f, -1.0f, -1.0f));
    std::istringstream save(ReadFileBytes("Saves/Slot1.save"));
    for (std::string line; std::getline(save, line);) {
        std::istringstream words(line);
        std::string code;
        float x = 0, h = 0, z = 0;
        int type = 0, key = -1;
        if (words >> code >> x >> h >> z >> type >> key && code == "-1" && type == 5 && key >= 0 && key < 3
            && words.eof())
            keys[static_cast<std::size_t>(key)] = {x, h, z};
    }
    return keys;
}

}  // namespace

// The worked example of "entity spawn relative" and "entity spawn NAME DX DROW DHEIGHT" in
// scripts.md: the same lines from an urn's scene, a cell trigger's and a bound key's land where the
// page says.
TEST(StoreyDocs, RelativeSpawnsLandWhereTheWorkedExampleSays)
{
    const std::string save = "game save slot 1\nprint saved\nmap return\n";
    const std::vector<SpawnCase> cases = {
        {"urn", 2, 5, 0, "e", {{352, 0, -352}, {288, 0, -288}, {-1, -1, -1}}},
        {"trigger", 3, 4, 3, "", {{67, 0, 5}, {-1, -1, -1}, {-1, -1, -1}}},
        {"key", 2, 3, 1, "F12", {{224, 0, 224}, {-1, -1, -1}, {-1, -1, -1}}},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.startedBy);
        ScopedWorkDir dir;
        ASSERT_TRUE(WriteMinimalGame());
        std::vector<std::string> levels = Lines(ReadFileBytes("MyGame/Maps.dat"));
        ASSERT_EQ(levels.size(), 34U);
        levels[3] = "Trigger";
        levels[33] = "0 None None None None " + std::to_string(c.facing) + " 0 0";
        std::string blocks;
        for (const std::string& line : levels)
            blocks += line + "\n";
        WriteFileBytes("MyGame/Maps.dat", blocks);
        MapWords room("MyGame/Maps/Room.map");
        ASSERT_TRUE(room.Whole());
        room.ClearObjects(9);
        room.At(MapWords::kObjectLayer, 0, c.startColumn, c.startRow) = 9;
        room.At(MapWords::kObjectLayer, 0, 3, 5) = std::string(c.startedBy) == "trigger" ? 25 : 0;
        if (std::string(c.startedBy) == "urn") {
            room.At(MapWords::kObjectLayer, 0, 4, 5) = 18;  // decoration 1
            room.At(MapWords::kParameterLayer, 0, 4, 5) = 1;
        }
        ASSERT_TRUE(room.Save());
        // An urn that runs its script on use, standing in its own picture.
        WriteFileBytes("MyGame/Decorations.dat", "Urn 1\n20\n0\n1\n1.0\n0\n0\n16 1 0 0 0 0\n");
        ASSERT_TRUE(WritePicture("MyGame/Sprites/Decorations/Urn0.png", 32, 48,
                                 [](unsigned, unsigned) { return sf::Color(0, 200, 0); }));
        WriteFileBytes("MyGame/Scripts/Urn.script",
                       "entity spawn relative Key1 1 0 0\nentity spawn Key2 0 64 0\n" + save);
        WriteFileBytes("MyGame/Scripts/Trigger.script", "entity spawn relative Key1 1 0 0\n" + save);
        WriteFileBytes("Config.ini", "[Input]\nBound.script=f12\n");
        WriteFileBytes("MyGame/Scripts/Bound.script", "entity spawn relative Key1 1 0 0\n" + save);

        StoreyProcess storey({"-data", "MyGame", "-map", "0"}, {}, "stderr.txt", "stdout.txt");
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText() << ReadFileBytes("stderr.txt");
        // Up to the urn, or onto the trigger, until the scene has saved: the use key is pressed
        // again on the way, and takes once the urn is in reach.
        const bool walks = std::string(c.startedBy) != "key";
        if (walks)
            WindowAction(*window, "keydown w");
        if (*c.keys)
            EXPECT_TRUE(PressKeyUntilOutput(*window, c.keys, "stdout.txt", "saved\n", 30s));
        else
            EXPECT_TRUE(WaitForOutput("stdout.txt", "saved\n", 30s));
        if (walks)
            WindowAction(*window, "keyup w");
        storey.Signal(SIGTERM);
        EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText();
        const std::vector<sf::Vector3f> keys = SavedKeys();
        for (std::size_t k = 0; k < keys.size(); ++k) {
            EXPECT_NEAR(keys[k].x, c.expected[k].x, 0.01f) << "key " << k + 1;
            EXPECT_NEAR(keys[k].z, c.expected[k].z, 0.01f) << "key " << k + 1;
            EXPECT_NEAR(keys[k].y, c.expected[k].y, 2.0f) << "key " << k + 1;  // the player stands just above its floor
        }
    }
}

namespace {

const sf::Color kTitle(30, 160, 60);

// The minimal game rebuilt as the page's stairs example: its map written anew by the page's Python,
// the start facing the page's way, and the level script of scripts.md with its title picture and
// the fonts the status line needs. A second level follows, whose own script prints "next" and ends
// the game: the sign that the exit on the gallery was taken.
::testing::AssertionResult WriteStairsGame()
{
    if (::testing::AssertionResult written = WriteMinimalGame(); !written)
        return written;
    const std::string page = Page("docs/data-folder.md");
    const std::vector<std::string> stairs = CodeBlocks(page, "### Upper storeys and stairs", "### Textures.dat");
    const std::string options = InlineCodeAfter(page, "With the last line of its `Maps.dat` block made `");
    if (stairs.size() != 1 || options.empty())
        return ::testing::AssertionFailure() << "no stairs example in data-folder.md";
    WriteFileBytes("stairs.py", stairs[0]);
    if (std::system("python3 stairs.py") != 0)
        return ::testing::AssertionFailure() << "the stairs' Python did not run";

    std::vector<std::string> level = Lines(ReadFileBytes("MyGame/Maps.dat"));
    if (level.size() != 34)
        return ::testing::AssertionFailure() << "Maps.dat holds " << level.size() << " lines";
    level[33] = options;
    std::string blocks;
    for (const std::string& line : level)
        blocks += line + "\n";
    level[0] = "Next.map";
    for (const std::string& line : level)
        blocks += line + "\n";
    WriteFileBytes("MyGame/Maps.dat", blocks);
    fs::copy_file("MyGame/Maps/Room.map", "MyGame/Maps/Next.map");
    WriteFileBytes("MyGame/Scripts/Next.script", "print next\nquit\n");

    const std::vector<std::string> script =
        CodeBlocks(Page("docs/scripts.md"), "### The level script", "### Procedures and calls");
    if (script.size() != 1 || script[0].find("Titles/Gate.png") == std::string::npos)
        return ::testing::AssertionFailure() << "no level script in scripts.md";
    WriteFileBytes("MyGame/Scripts/Room.script", script[0]);
    if (!WritePicture("MyGame/Titles/Gate.png", 64, 64, [](unsigned, unsigned) { return kTitle; }))
        return ::testing::AssertionFailure() << "the title was not written";
    fs::create_directories("MyGame/Fonts");
    for (const char* font : {"Cutscenes.ttf", "HUD.ttf"})
        fs::copy_file(fs::path(STOREY_DEMO_DATA_DIR) / "Fonts" / font, fs::path("MyGame/Fonts") / font);
    return ::testing::AssertionSuccess();
}

}  // namespace

// The level script shows the title until a key, the level comes with the status line the script set
// before "map start", and walking straight on from the start climbs the steps onto the gallery of
// storey 1 and leaves by its exit.
TEST(StoreyDocs, TheStairsLeadToTheSecondStoreysExitAfterTheTitleAndTheStatus)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(WriteStairsGame());
    StoreyProcess storey({"-data", "MyGame", "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText() << ReadFileBytes("stderr.txt");
    WindowAction(*window, "mousemove --window " + *window + " 640 360");

    const sf::IntRect screen(100, 100, 1080, 520);
    const auto titleShown = [&](const sf::Image& s) { return Shows(s, screen, kTitle); };
    EXPECT_TRUE(titleShown(ShotWhen(*window, 20s, titleShown))) << LogText();

    // A key passes the title; the level shows with the status text at its top left, drawn white
    // over its black copy.
    sf::Image level;
    const sf::IntRect statusLine(0, 0, 400, 40);
    const auto levelShown = [&] {
        return SaveWindowShot(*window, "level.bmp") && level.loadFromFile("level.bmp") && !titleShown(level)
               && ShadowedTextPixels(level, statusLine) > 50;
    };
    ASSERT_TRUE(PressKeyUntil(*window, "space", levelShown, 20s)) << LogText();
    EXPECT_GT(CountHue(level, kWall) + CountHue(level, kFloor), 1000) << "no room in view";

    // Straight on, up the steps and over the gallery, into the exit: the next level's script says so.
    WindowAction(*window, "keydown w");
    const LoadScaledDeadline deadline(30s);
    bool left = false;
    while (!left && !deadline.Passed())
        left = WaitForOutput("stdout.txt", "next\n", 1s);
    WindowAction(*window, "keyup w");
    EXPECT_TRUE(left) << "the exit on the gallery was not reached\n" << LogText();
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText();
    EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
    EXPECT_TRUE(NoGlErrorsLogged());
}

// The conditions example of scripts.md as the minimal game's loop script, its status lines printed:
// the health it reads is the player's, full at the start and 20 once the script has hurt him.
TEST(StoreyDocs, TheConditionsExampleReadsThePlayersHealth)
{
    ScopedWorkDir dir;
    ASSERT_TRUE(WriteMinimalGame());
    const std::vector<std::string> examples = CodeBlocks(Page("docs/scripts.md"), "### Conditions", "| OP |");
    ASSERT_EQ(examples.size(), 1U);
    std::string example = examples[0];
    for (std::size_t at = example.find("status "); at != std::string::npos; at = example.find("status ", at))
        example.replace(at, 7, "print ");
    WriteFileBytes("MyGame/Scripts/Room_loop.script",
                   "runs++\n" + example + "if $runs == 1 {\nplayer sethp 20\n}\nif $runs >= 2 {\nquit\n}\n");
    StoreyProcess storey({"-data", "MyGame", "-map", "0"}, {}, "stderr.txt", "stdout.txt");
    EXPECT_EQ(storey.WaitForExit(60s), std::optional<int>(0)) << LogText() << ReadFileBytes("stderr.txt");
    EXPECT_NE(ReadFileBytes("stdout.txt").find("Onwards.\nFind a health pack!\n"), std::string::npos)
        << ReadFileBytes("stdout.txt");
    EXPECT_EQ(LogText().find("[Script Error]"), std::string::npos) << LogText();
}
