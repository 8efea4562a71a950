// The common mistakes of a new game maker, each made once in a small two-level game of its own:
// the real program plays it and "Startup.log" holds one line naming the file (and the line where
// there is one) and what was expected, once, however many frames the mistake runs in. The same
// game without a mistake logs none of those lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "storey_process.h"
#include "support/files.h"
#include "support/map_file_writer.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A "Maps.dat" block of 34 lines: no music, no title, no triggers, no sky, three unused lights;
// lines 2 to 23 may be given instead, by their number in the block.
std::string MapBlock(const std::string& mapFile, const std::map<int, std::string>& lines = {})
{
    std::string block = mapFile + "\n";
    for (int line = 2; line <= 24; ++line)
        block += (lines.count(line) != 0 ? lines.at(line) : "None") + "\n";
    block += "200 200 200\n0 0 0 2000\n0 0 0 0\n0 0 0 0\n0 0 0 0\nNone\nNone\nNone\nNone\n";
    return block + "0 None None None None 1 0 0\n";
}

struct PlacedObject {
    int x, y;
    std::uint16_t object, parameter;
};

struct PlacedThing {
    int x, y;
    std::uint16_t thing;
};

// An 8 x 8 room of one storey: walls around a floor, the player's start at column 2, row 3.
std::string RoomMap(const std::vector<PlacedObject>& objects = {}, const std::vector<PlacedThing>& things = {})
{
    MapFileWriter room(1, 8, 8);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            room.Set(0, 0, x, y, x == 0 || x == 7 || y == 0 || y == 7 ? 2 : 3);
    room.Set(1, 0, 2, 3, 9);
    for (const PlacedObject& placed : objects) {
        room.Set(1, 0, placed.x, placed.y, placed.object);
        room.Set(2, 0, placed.x, placed.y, placed.parameter);
    }
    for (const PlacedThing& placed : things)
        room.Set(4, 0, placed.x, placed.y, placed.thing);
    return room.Text();
}

// An enemy, a decoration and a weapon, each of two blocks' second (after a filler block), so that
// the line named is not the file's first; none of their pictures is in the game.
const std::string kEnemies =
    "Rat 1\n5\n1\n50\n1\n0\n0\n1.0\n0\n0\n1\n8\n0\n"
    "\nImp 2\n30\n8\n120\n1.2\n1\n1\n1.0\n0\n0\n1\n8\n0\n";
const std::string kDecorations = "Vase 1\n20\n0\n1\n1.0\n0\n0\n16\nUrn 2\n20\n0\n1\n1.0\n0\n0\n16\n";
const std::string kWeaponBlock = "\n704\n336\n120\n15\n10\n1\n0\n0\n12\n20\n48\n1\n";
const std::string kWeapons = "None" + kWeaponBlock + "Blaster" + kWeaponBlock;

struct Mistake {
    std::string name;
    bool fromMenu = false;  // started without "-map 0": the credits, then the menu script
    // No script can end the run (its level could not be read): the test stops the game once the
    // expected lines are logged.
    bool stopWhenLogged = false;
    std::vector<std::pair<std::string, std::string>> files;  // written over the correct game's
    std::vector<std::pair<std::string, std::string>> workFiles;  // in the working folder, before the start
    std::vector<std::string> removed;
    std::vector<std::string> expected;  // each once in "Startup.log"
    std::vector<std::string> absent;    // parts no line of it may hold
    std::string database = "";          // "Saves/db.txt" at the end
};

const std::string kGame = "Game";

// The correct game: Hall and Crypt, each a room whose loop script ends the run. The menu is built
// in every run, so only a game started from it has a menu that ends the run too.
void WriteCorrectGame(bool fromMenu)
{
    const fs::path data = kGame;
    WriteFileBytes(data / "Maps.dat", MapBlock("Hall.map") + MapBlock("Crypt.map"));
    WriteFileBytes(data / "Maps/Hall.map", RoomMap());
    WriteFileBytes(data / "Maps/Crypt.map", RoomMap());
    WriteFileBytes(data / "Textures.dat", "1 2 Wall.png 1\n2 3 Floor.png 1\n");
    fs::create_directories(data / "Textures");
    for (const char* picture : {"Wall.png", "Floor.png"})
        fs::copy_file(fs::path(STOREY_DEMO_DATA_DIR) / "Textures" / picture, data / "Textures" / picture);
    WriteFileBytes(data / "Scripts/Hall.script", "x = 1\n");
    WriteFileBytes(data / "Scripts/Hall_loop.script", "quit\n");
    WriteFileBytes(data / "Scripts/Crypt_loop.script", "db.level=crypt\nquit\n");
    if (fromMenu)
        WriteFileBytes(data / "Scripts/Menu.script", "mbutton \"New game\" 640 300 new 0\nquit\n");
}

// Hall's loop script that runs `lines` once in each level start and builds Hall three times in the
// run ("map goto 0" twice) before it ends the run: a problem of the level is met three times.
std::string InThreeBuilds(const std::string& lines = {})
{
    return "if $started == 0 {\nstarted=1\n" + lines + "db.builds+=1\nif $db.builds < 3 {\nmap goto 0\n}\n}\n"
           "if $db.builds >= 3 {\nquit\n}\n";
}

// What InThreeBuilds leaves in "Saves/db.txt": Hall's level started three times.
const std::string kThreeBuilds = "1\ndb.builds 3\n";

// Hall with a second storey over its floor, open air but for `upper` (tiles of storey 1).
std::string RoomWithUpperStorey(const std::vector<PlacedObject>& objects, const std::vector<std::pair<int, int>>& upper)
{
    MapFileWriter room(2, 8, 8);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            room.Set(0, 0, x, y, x == 0 || x == 7 || y == 0 || y == 7 ? 2 : 3);
    room.Set(1, 0, 2, 3, 9);
    for (const auto& [x, y] : upper)
        room.Set(0, 1, x, y, 3);
    for (const PlacedObject& placed : objects) {
        room.Set(1, 1, placed.x, placed.y, placed.object);
        room.Set(2, 1, placed.x, placed.y, placed.parameter);
    }
    return room.Text();
}

// Whether the text is UTF-8 throughout, as a log must be for the tools that read it as text.
bool IsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::string Cut(const std::string& bytes, std::size_t size)
{
    return bytes.substr(0, size);
}

std::string DemoPicture(const std::string& name)
{
    return ReadFileBytes(fs::path(STOREY_DEMO_DATA_DIR) / "Textures" / name);
}

std::string WithoutSecondLine(const std::string& text)
{
    const std::size_t second = text.find('\n') + 1;
    return text.substr(0, second) + text.substr(text.find('\n', second) + 1);
}

const std::vector<Mistake>& Mistakes()
{
    static const std::vector<Mistake> mistakes = {
        {.name = "MisspeltCommand",
         .files = {{"Scripts/Hall_loop.script", "n++\nstauts \"Welcome\" 4\nif $n >= 5 {\nquit\n}\n"}},
         .expected = {"[Script Error] Hall_loop.script Line 2: Unknown command 'stauts'; the line is skipped"}},
        {.name = "UnknownMenuElementAndAction",
         .fromMenu = true,
         .files = {{"Scripts/Menu.script", "mbutton \"Credits\" 100 520 credits 0\nmslider 100 300 music 0\nquit\n"}},
         .expected = {"[Script Error] Menu.script Line 1: 'credits' is no button action; clicking the button does "
                      "nothing",
                      "[Script Error] Menu.script Line 2: Unknown command 'mslider'; the line is skipped"}},
        // Each element is made all the same; a setting or binding misspelt, a page the menu has not.
        {.name = "MenuElementsOnNoSettingOrPage",
         .fromMenu = true,
         .files = {{"Scripts/Menu.script",
                    "minput \"Fwd\" 440 325 forwrd 6\nmcheckbox 640 325 fulscreen 3\nmrange 640 270 volume 3\n"
                    "mtext Hi 10 10 99\nquit\n"}},
         .expected = {"[Script Error] Menu.script Line 1: 'forwrd' is no input binding; the button binds no key",
                      "[Script Error] Menu.script Line 2: 'fulscreen' is no checkbox setting; clicking the checkbox "
                      "changes no setting",
                      "[Script Error] Menu.script Line 3: 'volume' is no range setting; clicking the range changes no "
                      "setting",
                      "[Script Error] Menu.script Line 4: page 99 is no menu page; the text never shows"}},
        // Named at the load, though the level script runs them; the operator once, though the loop
        // script compares it in every run.
        {.name = "UnclosedBlocksAndAnUnknownOperator",
         .files = {{"Scripts/Hall.script", "procedure Greet\nx = 1\nif 1 == 1 {\ny = 2\n"},
                   {"Scripts/Hall_loop.script", "n++\nif $n <> 3 {\nx = 1\n}\nif $n >= 5 {\nquit\n}\n"}},
         .expected = {"[Script Error] Hall.script Line 1: procedure 'Greet' has no 'end'; its lines run as the "
                      "script's own",
                      "[Script Error] Hall.script Line 3: the block opened here has no closing '}'; skipping it skips "
                      "the rest of the script",
                      "[Script Error] Hall_loop.script Line 2: '<>' is no 'if' operator; the condition is never true"}},
        {.name = "MissingTexturePicture",
         .removed = {"Textures/Wall.png"},
         .expected = {"\"Textures.dat\" line 1: the picture \"Textures/Wall.png\" is missing; walls and floors of "
                      "this texture are drawn without a picture (plain grey; black with a lighting shader)"}},
        {.name = "MapFileCutShort",
         .files = {{"Maps/Hall.map", Cut(RoomMap(), 8 + 2 * (64 + 10))}},
         .expected = {"Map file \"Game/Maps/Hall.map\" ends early, in its object layer (storey 0): it holds 74 of "
                      "the 320 cell values its header gives; the cells after that are empty"}},
        {.name = "MapsBlockOneLineShort",
         .files = {{"Maps.dat", WithoutSecondLine(MapBlock("Hall.map")) + MapBlock("Crypt.map")}},
         .expected = {"\"Maps.dat\" line 34: the block of map \"Hall.map\" is one line short: its lines were read "
                      "one line off (the problems logged above for it may come from that) and its options left at "
                      "their defaults; the next level, \"Crypt.map\", starts on this line"}},
        {.name = "NotANumber",
         .files = {{"Scripts/Hall_loop.script", "player teleport 2 three 0\nquit\n"}},
         .expected = {"[Script/FSM Error] Failed to convert 'three' to a number",
                      "[Script Error] Hall_loop.script Line 1: 'three' is not a number; 0 is used"}},
        {.name = "CallToAMissingProcedure",
         .files = {{"Scripts/Hall_loop.script", "call Flare 3\nquit\n"}},
         .expected = {"[Script Warning] Hall_loop.script Line 1: Could not find procedure name specified with 'call' "
                      "command: 'Flare'"}},
        // "map return" does nothing before a level and says so; "map goto" starts one and says nothing.
        {.name = "MapWithoutARunningLevel",
         .fromMenu = true,
         .files = {{"Scripts/Menu.script", "map return\nmap goto 1\n"}},
         .expected = {"[Script Warning] Menu.script Line 1: 'map' needs a running level"},
         .absent = {"Line 2: 'map' needs a running level"},
         .database = "1\ndb.level crypt\n"},
        // Two of each in the level, one line each, also for the enemy a script spawns.
        {.name = "ObjectsWithoutTheirFirstPicture",
         .files = {{"Enemies.dat", kEnemies},
                   {"Decorations.dat", kDecorations},
                   {"Weapons.dat", kWeapons},
                   {"Maps/Hall.map",
                    RoomMap({{4, 2, 7, 2}, {5, 2, 7, 2}, {4, 4, 18, 2}, {5, 4, 18, 2}, {4, 5, 17, 2}, {5, 5, 17, 2}})},
                   {"Scripts/Hall_loop.script", "entity spawnat Imp 3 5 0\nquit\n"}},
         .expected = {"\"Enemies.dat\" line 15: enemy \"Imp\": the picture \"Sprites/Enemies/Imp0.png\" is missing; no "
                      "enemy of it is placed",
                      "\"Decorations.dat\" line 9: decoration \"Urn\": the picture \"Sprites/Decorations/Urn0.png\" is "
                      "missing; no decoration of it is placed",
                      "\"Weapons.dat\" line 14: weapon \"Blaster\": the picture \"Sprites/Weapons/Blaster0.png\" is "
                      "missing; its pickups are there but not seen"}},
        {.name = "DeferredWorldCommand",
         .files = {{"Scripts/Hall.script", "x = 1\nplayer teleport 2 three 0\n"}},
         .expected = {"[Script Error] Hall.script Line 2: 'three' is not a number; 0 is used"}},
        // Named when the scene's lines run: no click is needed to find out.
        {.name = "SceneChoiceWithoutItsProcedure",
         .files = {{"Scripts/Hall.script",
                    "procedure Open\nend\nbutton Yes 400 500 Choose 1\ncarea Door 10 10 50 50 Open\n"
                    "carea Gate 10 10 50 50 Enter\n"}},
         .expected = {"[Script Error] Hall.script Line 3: 'Choose' is no procedure of this script; clicking the "
                      "button does nothing",
                      "[Script Error] Hall.script Line 5: 'Enter' is no procedure of this script; clicking the area "
                      "does nothing"},
         .absent = {"'Open' is no procedure"}},
        // Rat's states: a misspelt action, a state going on to one that does not exist, one going on
        // to a state written after it, and no DEATH.
        {.name = "StateFileMistakes",
         .files = {{"Enemies.dat", kEnemies},
                   {"States/Rat.states",
                    "image Rat\nstate IDLE NONE 0\nframe 0 0.1 0 0 0 NONE\nstate ATTACK CHASE 0\n"
                    "frame 0 0.1 0 0 0 ATACK\nstate HURT CHSE 0\nframe 0 0.1 0 0 0 NONE\n"
                    "state CHASE IDLE 0\nframe 0 0.1 0 0 0 READY\n"}},
         .expected = {"State file \"Game/States/Rat.states\" line 5: \"ATACK\" is no frame action; the frame "
                      "fires none",
                      "State file \"Game/States/Rat.states\" line 6: state \"HURT\" goes on to \"CHSE\", which is "
                      "no state of \"Rat\"; it starts again after its last frame",
                      "\"States/Rat.states\": enemy \"Rat\" has no DEATH state: a killed enemy goes on walking and "
                      "attacking"},
         .absent = {"goes on to \"CHASE\", which", "goes on to \"IDLE\", which", "has no DEAD state"}},
        // Entering a state runs no action of its first frame: the weapon's shot never fires. IDLE
        // repeats, so its first frame's READY runs at each round.
        {.name = "ActionOnAFirstFrameThatNeverRuns",
         .files = {{"Weapons.dat", kWeapons},
                   {"States/Blaster.states",
                    "image Blaster 0 3\nstate IDLE NONE 0\nframe 0 0.1 0 0 0 READY\nstate ATTACK IDLE 0\n"
                    "frame 1 0.1 0 0 0 ATTACK\nframe 2 0.1 0 0 0 NONE\n"}},
         .expected = {"State file \"Game/States/Blaster.states\" line 4: state \"ATTACK\" goes on to \"IDLE\", so "
                      "the ATTACK on its first frame never runs (entering a state does not run its first frame's "
                      "action, and only a repeating state comes back to it); put the action on a later frame"},
         .absent = {"state \"IDLE\""}},
        // Hall places cell triggers 0 and 1 and point trigger 0; only trigger 1 has its scene.
        // Each is named once, though Hall is built three times.
        {.name = "TriggersWithoutTheirScene",
         .files = {{"Maps.dat", MapBlock("Hall.map", {{4, "Orakel"}, {5, "Watch"}, {14, "Sage"}, {15, "Unplaced"}})
                                    + MapBlock("Crypt.map")},
                   {"Maps/Hall.map", RoomMap({{5, 5, 25, 0}, {5, 2, 26, 0}}, {{4, 4, 42}})},
                   {"Scripts/Watch.script", "x = 2\n"},
                   {"Scripts/Hall_loop.script", InThreeBuilds()}},
         .expected = {"\"Maps.dat\" line 4: cell trigger 0 of map \"Hall.map\": \"Orakel\" is neither a script in "
                      "\"Scripts/\" nor a voice in \"Voices/\"; stepping on it does nothing",
                      "\"Maps.dat\" line 14: point trigger 0 of map \"Hall.map\": \"Sage\" is no script in "
                      "\"Scripts/\"; using it does nothing"},
         .absent = {"\"Watch\" is", "\"Unplaced\" is"},
         .database = kThreeBuilds},
        // The sequence's own line is named, not the script line that started it; once, though the
        // sequence starts in each of three builds of Hall.
        {.name = "SequenceFileMistakes",
         .files = {{"Sequences/Fly.seq", "action camera\nstrat 1 2 0\ntime three\n"},
                   {"Scripts/Hall_loop.script", InThreeBuilds("sequence start Fly\n")}},
         .expected = {"\"Sequences/Fly.seq\" line 2: \"strat\" is no keyword of this file; line ignored",
                      "\"Sequences/Fly.seq\" line 3: \"three\" is not a number; 0 is used"},
         .absent = {"Hall_loop.script Line 1", "Failed to convert"},
         .database = kThreeBuilds},
        // A player of radius 31 does not fit through the sliding door (a way of 60): once over three builds.
        {.name = "DoorThePlayerDoesNotFitThrough",
         .files = {{"Player.dat", "31\n128\n1 42 1 25.2\n"},
                   {"Maps/Hall.map", RoomMap({}, {{5, 5, 13}})},
                   {"Scripts/Hall_loop.script", InThreeBuilds()}},
         .expected = {"Level build: Hall.map, row 5, column 5, storey 0: the player (radius 31) does not fit through "
                      "this sliding door, whose way is 60 units wide when open (a radius up to 30 fits)"},
         .database = kThreeBuilds},
        // An enemy one storey up over open air, beside one standing on a tile there; and one whose id
        // "Enemies.dat" does not have.
        {.name = "ObjectsTheLevelCannotMake",
         .files = {{"Enemies.dat", kEnemies},
                   {"Maps/Hall.map", RoomWithUpperStorey({{5, 5, 7, 1}, {4, 4, 7, 1}, {3, 3, 7, 9}}, {{4, 4}, {3, 3}})},
                   {"Scripts/Hall_loop.script", InThreeBuilds()}},
         .expected = {"Level build: Hall.map, storey 1, cell (5, 5): enemy \"Rat\" in a cell without a tile (tile 0); "
                      "nothing made",
                      "Level build: Hall.map, storey 1, cell (3, 3): enemy 9: no definition of \"Enemies.dat\" has "
                      "the id 9; nothing made"},
         .absent = {"cell (4, 4)"},
         .database = kThreeBuilds},
        // No script runs in a level that could not be read: the test stops the game.
        {.name = "MapFileMissing",
         .stopWhenLogged = true,
         .files = {{"Maps.dat", MapBlock("Hall.map") + MapBlock("\x1BGone.map")},
                   {"Scripts/Hall_loop.script", "n++\nif $n == 1 {\nmap next\n}\n"}},
         .expected = {"Map file \"Game/Maps/\\x1BGone.map\", named in \"Maps.dat\" line 35, is missing or cannot be "
                      "opened"}},
        // The loader drops 0xAB from "ë" (0xC3 0xAB): the file on disk is not the one it opens.
        {.name = "PictureNameWithADroppedByte",
         .files = {{"Textures.dat", "1 2 Wall.png 1\n2 3 \"Floor\xC3\xAB.png\" 1\n"},
                   {"Textures/Floor\xC3\xAB.png", DemoPicture("Floor.png")}},
         .removed = {"Textures/Floor.png"},
         .expected = {"\"Textures.dat\" line 2: the picture \"Textures/Floor\xC3\xAB.png\", read as "
                      "\"Textures/Floor\\xC3.png\" (picture names lose the bytes 0xAB, 0xEE, 0xFD and 0xFE), is "
                      "missing; walls and floors of this texture are drawn without a picture (plain grey; black with a "
                      "lighting shader)"},
         .absent = {"Floor\xC3.png", "...Done!\n\"Textures.dat\" line 2"}},
        // Outside quotes a line loses its bytes from 0x80 up: "Flöor.png" is read as "Flor.png".
        {.name = "PictureNameWithBytesTheLineDrops",
         .files = {{"Textures.dat", "1 2 Wall.png 1\n2 3 Fl\xC3\xB6or.png 1\n"},
                   {"Textures/Fl\xC3\xB6or.png", DemoPicture("Floor.png")}},
         .removed = {"Textures/Floor.png"},
         .expected = {"Loading texture \"Flor.png\"...",
                      "\"Textures.dat\" line 2: the picture \"Textures/Fl\xC3\xB6or.png\", read as "
                      "\"Textures/Flor.png\" (lines of this file lose their bytes from 0x80 up outside double "
                      "quotes), is missing; walls and floors of this texture are drawn without a picture (plain grey; "
                      "black with a lighting shader)"}},
        // A bad number and a line too short: the failure line keeps its words, the next names the line.
        {.name = "MenuLinesThatFail",
         .fromMenu = true,
         .files = {{"Scripts/Menu.script", "mbutton \"New game\" 640 abc new 0\nmtext Hello 10\nquit\n"}},
         .expected = {"[Script Error] Critical error ocurred while executing function 'mbutton New game 640 abc new 0'",
                      "[Script Error] Menu.script Line 1: 'mbutton' could not run this line (most often a word that "
                      "is no number, or too few words); the line is skipped",
                      "[Script Error] Critical error ocurred while executing function 'mtext Hello 10'",
                      "[Script Error] Menu.script Line 2: 'mtext' could not run this line (most often a word that is "
                      "no number, or too few words); the line is skipped"}},
        // Bytes of a damaged file echoed in the log are escaped, so the log keeps its lines.
        {.name = "DamagedDatabaseFirstLine",
         .workFiles = {{"Saves/db.txt", "\x1B[2Jmany\ndb.a 1\n"}},
         .expected = {"[Database] Saves/db.txt: the first line \"\\x1B[2Jmany\" holds no entry count; no variables "
                      "read"}},
    };
    return mistakes;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct Played {
    std::optional<int> status;
    std::string log;
    std::string database;
};

Played Play(const Mistake& mistake)
{
    WriteCorrectGame(mistake.fromMenu);
    for (const auto& [file, bytes] : mistake.files)
        WriteFileBytes(fs::path(kGame) / file, bytes);
    for (const std::string& file : mistake.removed)
        fs::remove(fs::path(kGame) / file);
    for (const auto& [file, bytes] : mistake.workFiles)
        WriteFileBytes(file, bytes);
    std::vector<std::string> arguments{"-data", kGame};
    if (!mistake.fromMenu)
        arguments.insert(arguments.end(), {"-map", "0"});
    StoreyProcess storey(arguments);
    Played run;
    if (mistake.stopWhenLogged) {
        const LoadScaledDeadline deadline(60s);
        const auto allLogged = [&mistake] {
            const std::string log = LogText();
            return std::all_of(mistake.expected.begin(), mistake.expected.end(),
                               [&log](const std::string& line) { return log.find(line + "\n") != std::string::npos; });
        };
        while (!allLogged() && !deadline.Passed() && !storey.Ended())
            std::this_thread::sleep_for(200ms);
        storey.Signal(SIGTERM);
    }
    run.status = storey.WaitForExit(60s);
    run.log = LogText();
    run.database = ReadFileBytes("Saves/db.txt");
    return run;
}

class ContentMistakes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ContentMistakes, EachMistakeGivesItsLineOnce)
{
    const Mistake& mistake = Mistakes()[GetParam()];
    ScopedWorkDir dir;
    const Played run = Play(mistake);
    ASSERT_TRUE(run.status) << "the game did not end by itself\n" << run.log;
    EXPECT_EQ(*run.status, 0) << run.log;
    for (const std::string& line : mistake.expected)
        EXPECT_EQ(Count(run.log, line + "\n"), 1u) << line << "\nlog:\n" << run.log;
    for (const std::string& part : mistake.absent)
        EXPECT_EQ(run.log.find(part), std::string::npos) << part << "\nlog:\n" << run.log;
    EXPECT_TRUE(IsUtf8(run.log)) << "the log is not text:\n" << run.log;
    if (!mistake.database.empty())
        EXPECT_EQ(run.database, mistake.database) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Table, ContentMistakes, ::testing::Range<std::size_t>(0, Mistakes().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) { return Mistakes()[info.param].name; });

TEST(ContentMistakes, TheCorrectGameLogsNoneOfThem)
{
    for (const bool fromMenu : {false, true}) {
        ScopedWorkDir dir;
        const Played run = Play({.name = "Correct", .fromMenu = fromMenu});
        ASSERT_TRUE(run.status) << "the game did not end by itself\n" << run.log;
        EXPECT_EQ(*run.status, 0) << run.log;
        for (const Mistake& mistake : Mistakes())
            for (const std::string& line : mistake.expected)
                EXPECT_EQ(run.log.find(line), std::string::npos) << line << "\nlog:\n" << run.log;
        for (const char* part :
             {"[Script", "Failed to convert", "ends early", "one line short", "is missing;", "State file",
              "\"Maps.dat\" line", "\"Textures.dat\" line", "Sequences/", "[Database]", "Level build"})
            EXPECT_EQ(run.log.find(part), std::string::npos) << part << "\nlog:\n" << run.log;
    }
}

}  // namespace
