// Content problems that the game meets again and again in one run are named once, each with its file:
// a small game without the lighting shader's files, whose sequence has a word for a number and is
// started three times, and whose quick save names an enemy that the game no longer makes (its picture
// went after the save), loaded twice with F9. Its enemy's state file puts a sound on the first frame
// of a state that goes on to another, where it never plays: named once at start-up.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "game_output.h"
#include "storey_process.h"
#include "support/files.h"
#include "support/map_file_writer.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string kOutput = "stdout.txt";

// A "Maps.dat" block of 34 lines for one level without music, title, triggers or sky.
std::string MapBlock(const std::string& mapFile)
{
    std::string block = mapFile + "\n";
    for (int line = 2; line <= 24; ++line)
        block += "None\n";
    return block + "200 200 200\n0 0 0 2000\n0 0 0 0\n0 0 0 0\n0 0 0 0\nNone\nNone\nNone\nNone\n"
                   "0 None None None None 1 0 0\n";
}

// Hall: an 8 x 8 room, the player's start at column 2, row 3, the rat at column 5, row 5.
std::string HallMap()
{
    MapFileWriter room(1, 8, 8);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            room.Set(0, 0, x, y, x == 0 || x == 7 || y == 0 || y == 7 ? 2 : 3);
    room.Set(1, 0, 2, 3, 9);
    room.Set(1, 0, 5, 5, 7);
    room.Set(2, 0, 5, 5, 1);
    return room.Text();
}

// The game in "Game" and the working folder's "Config.ini": F2 marks the game, F4 changes the mark,
// F12 prints it, F6 starts the sequence, F1 quits. The rat only stands: it has no state to chase in.
void WriteGame()
{
    const fs::path data = "Game";
    WriteFileBytes(data / "Maps.dat", MapBlock("Hall.map"));
    WriteFileBytes(data / "Maps/Hall.map", HallMap());
    WriteFileBytes(data / "Textures.dat", "1 2 Wall.png 1\n2 3 Floor.png 1\n");
    fs::create_directories(data / "Textures");
    fs::create_directories(data / "Sprites/Enemies");
    for (const char* picture : {"Wall.png", "Floor.png"})
        fs::copy_file(fs::path(STOREY_DEMO_DATA_DIR) / "Textures" / picture, data / "Textures" / picture);
    fs::copy_file(fs::path(STOREY_DEMO_DATA_DIR) / "Textures/Wall.png", data / "Sprites/Enemies/Rat.png");
    WriteFileBytes(data / "Enemies.dat", "Rat 1\n5\n1\n50\n1\n0\n0\n1.0\n0\n0\n1\n8\n0\n");
    WriteFileBytes(data / "States/Rat.states",
                   "image Rat\nsound Squeak\nstate IDLE NONE 0\nframe 0 0.1 0 0 0 NONE\n"
                   "state HURT IDLE 0\nframe 0 0.1 0 0 0 SOUND 0\nframe 0 0.1 0 0 0 NONE\n");
    WriteFileBytes(data / "Sequences/Fly.seq", "action camera\ntime three\n");
    WriteFileBytes(data / "Scripts/Mark.script", "global.mark=saved\nprint marked\n");
    WriteFileBytes(data / "Scripts/Change.script", "global.mark=changed\nprint changed\n");
    WriteFileBytes(data / "Scripts/Probe.script", "print \"probe $global.mark\"\n");
    WriteFileBytes(data / "Scripts/Fly.script", "sequence start Fly\nprint flown\n");
    WriteFileBytes(data / "Scripts/Quit.script", "quit\n");
    WriteFileBytes("Config.ini",
                   "[Input]\nMark.script=f2\nChange.script=f4\nProbe.script=f12\nFly.script=f6\nQuit.script=f1\n");
    fs::create_directory("Saves");
}

// F4 changes the mark, then F9 and the probe are pressed until the probe prints the saved mark.
bool LoadedAgain(const std::string& window)
{
    if (!PressedUntilPrinted(window, "F4", "changed\n", kOutput))
        return false;
    return LoadedUntilProbed(window, "F9", "F12", "probe saved\n", kOutput);
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST(StoreyContentLines, EachRepeatedProblemIsNamedOnceWithItsFileOverTwoQuickLoads)
{
    ScopedWorkDir dir;
    WriteGame();
    {
        StoreyProcess storey({"-data", "Game", "-map", "0"}, {}, "stderr1.txt", kOutput);
        const std::optional<std::string> window = WaitForWindow(storey, 30s);
        ASSERT_TRUE(window) << LogText();
        ASSERT_TRUE(PressedUntilPrinted(*window, "F2", "marked\n", kOutput)) << LogText();
        ASSERT_TRUE(PressKeyUntil(
            *window, "F5", [] { return fs::exists("Saves/SlotQuick.save"); }, 30s))
            << LogText();
        ASSERT_TRUE(PressKeyUntil(
            *window, "F1", [&] { return storey.Ended(); }, 30s));
    }
    // Without its first picture the rat is made no more, neither by the level nor by the save.
    fs::remove("Game/Sprites/Enemies/Rat.png");

    StoreyProcess storey({"-data", "Game", "-map", "0"}, {}, "stderr2.txt", kOutput);
    const std::optional<std::string> window = WaitForWindow(storey, 30s);
    ASSERT_TRUE(window) << LogText();
    ASSERT_TRUE(PressedUntilPrinted(*window, "F6", "flown\n", kOutput)) << LogText();
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(LoadedAgain(*window)) << ReadFileBytes(kOutput) << LogText();
        ASSERT_TRUE(PressedUntilPrinted(*window, "F6", "flown\n", kOutput)) << LogText();
    }
    ASSERT_TRUE(PressKeyUntil(
        *window, "F1", [&] { return storey.Ended(); }, 30s));
    EXPECT_EQ(storey.WaitForExit(20s), std::optional<int>(0)) << LogText();

    const std::string log = LogText();
    for (const char* line : {
             "Failed to open vertex shader file \"Game/Shaders/PixelLighting.vert\"\n",
             "Saved game \"Saves/SlotQuick.save\": object 1 names enemy definition 0, which the game does not "
             "make; left out\n",
             "\"Sequences/Fly.seq\" line 2: \"three\" is not a number; 0 is used\n",
             "State file \"Game/States/Rat.states\" line 5: state \"HURT\" goes on to \"IDLE\", so the SOUND on its "
             "first frame never runs (entering a state does not run its first frame's action, and only a "
             "repeating state comes back to it); put the action on a later frame\n",
         })
        EXPECT_EQ(Count(log, line), 1U) << line << "\nlog:\n" << log;
    EXPECT_EQ(Count(log, "Failed to open vertex shader file"), 1U) << log;
    EXPECT_EQ(Count(log, "names enemy definition"), 1U) << log;
    // The sequence's own line names the word: no line without its file at each start.
    EXPECT_EQ(Count(log, "Failed to convert"), 0U) << log;
}
