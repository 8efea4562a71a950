/*
 * Checks how LoadMapInfos turns "Maps.dat" into a list of levels, and how ReloadMapInfos refreshes
 * an existing list. A level is a block of 34 lines whose meaning depends on their position, so the
 * tests start from a complete MapBlock, override or remove lines, and join the blocks into one
 * text. Full blocks, cut blocks, a block one line short and odd single values are covered, with
 * the log compared where the reader should speak up. Most tests run from disk and from a pack,
 * since the two treat carriage returns differently.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/maps/map_info_reader.h"
#include "support/files.h"
#include "support/game_data.h"

namespace {

// A block of 34 lines; tests override single lines by their number (1-based).
struct MapBlock {
    std::vector<std::string> lines;
    explicit MapBlock(const std::string& name)
    {
        lines = {name, "Theme.ogg", "Title.png"};
        for (int i = 0; i < 20; ++i)
            lines.push_back("None");
        lines.insert(lines.end(), {"Sky.png 1", "10 20 30", "1 2 3 1500", "255 0 0 256", "0 255 0 128", "0 0 255 64",
                                   "Step.wav", "Open.wav", "Close.wav", "Locked.wav", "0"});
    }
    // The number is not checked, so it has to lie between 1 and the current line count. Returning
    // the block itself lets calls be chained.
    MapBlock& Set(int number, const std::string& text)
    {
        lines[number - 1] = text;
        return *this;
    }
};

// Puts eol after each line, including the last of a block, so blocks follow one another without a
// gap. With finalEol false the very last eol is taken off again, which needs at least one line in
// the blocks.
std::string Join(const std::vector<MapBlock>& blocks, const std::string& eol, bool finalEol = true)
{
    std::string text;
    for (const MapBlock& block : blocks)
        for (const std::string& line : block.lines)
            text += line + eol;
    if (!finalEol)
        text.resize(text.size() - eol.size());
    return text;
}

class MapInfoReader : public ::testing::TestWithParam<DataSource> {
protected:
    ScopedWorkDir dir;
    GameData data{GetParam()};

    // Starts from an empty list, so the size of the result is the number of levels read.
    std::vector<MapInfo> Load(const std::string& mapsDat)
    {
        data.Add("Maps.dat", mapsDat).Install();
        std::vector<MapInfo> levels;
        LoadMapInfos(levels);
        return levels;
    }
};

TEST_P(MapInfoReader, ReadsBlocksUntilAnEmptyNameLineAndLogsEachLevel)
{
    std::string text =
        Join({MapBlock("One.map"), MapBlock("Two.map")}, "\r\n") + "\r\n" + Join({MapBlock("Three.map")}, "\r\n");
    const auto levels = Load(text);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].mapFile, "One.map");
    EXPECT_EQ(levels[1].mapFile, "Two.map");
    EXPECT_EQ(LogText(),
              "[Loading maps info]\n"
              "Loading map info for map \"One.map\"...\nDone!\n"
              "Loading map info for map \"Two.map\"...\nDone!\n");
}

TEST_P(MapInfoReader, FieldsOfAFullBlock)
{
    const auto levels = Load(Join({MapBlock("Hall.map")}, "\n"));
    ASSERT_EQ(levels.size(), 1u);
    const MapInfo& m = levels[0];
    EXPECT_EQ(m.music, "Theme.ogg");
    EXPECT_EQ(m.titlePicture, "Title.png");
    EXPECT_EQ(m.skybox, "Sky.png");
    // The digit after the sky name is stored plus one, so " 1" gives 2; 0 is left for a line
    // without a digit.
    EXPECT_EQ(m.skyKind, 2);
    EXPECT_EQ(m.ambientColor, sf::Color(10, 20, 30, 255));
    EXPECT_EQ(m.fogColor, sf::Color(1, 2, 3, 255));
    EXPECT_FLOAT_EQ(m.fogDistance, 1500.0f);
    // Light colours are fractions, so 255 becomes about 1; the fourth number of the line is the
    // radius.
    EXPECT_NEAR(m.levelLights[0].red, 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(m.levelLights[0].green, 0.0f);
    EXPECT_FLOAT_EQ(m.levelLights[0].radius, 256.0f);
    EXPECT_NEAR(m.levelLights[2].blue, 1.0f, 1e-6);
    EXPECT_EQ(m.stepSound, "Step.wav");
    EXPECT_EQ(m.doorLockedSound, "Locked.wav");
    // A single-word line 34 keeps every default after the door type.
    EXPECT_EQ(m.doorType, 0);
    EXPECT_EQ(m.deathSound, "None");
    EXPECT_EQ(m.landSound, "None");
    EXPECT_EQ(m.startYaw, -90);
    EXPECT_TRUE(m.clipAtFog);
    EXPECT_FALSE(m.vertexLighting);
}

TEST_P(MapInfoReader, LineRulesAndCarriageReturns)
{
    MapBlock b("Hall.map");
    b.Set(2, "Theme.ogg  // comment")
        .Set(4, "Hello.wav ")
        .Set(5, "Intro.script")
        .Set(6, "Plain")
        .Set(14, "UseScene")
        .Set(25, "300 128 -1")
        .Set(26, "256 -1 0 900")
        .Set(34, "2 Die.wav Ouch.wav Hop.wav Thud.wav 3 1 1");
    const auto levels = Load(Join({b}, "\r\n"));
    ASSERT_EQ(levels.size(), 1u);
    const MapInfo& m = levels[0];
    const bool pack = GetParam() == DataSource::Pack;
    EXPECT_EQ(m.music, "Theme.ogg");
    EXPECT_EQ(m.cellTriggerNames[0], "Hello.wav");
    EXPECT_EQ(m.cellTriggerNames[1], "Intro");
    EXPECT_EQ(m.cellTriggerNames[2], "Plain");
    EXPECT_EQ(m.cellTriggerNames[3], "None");
    // Lines taken as read keep the pack's carriage return; a disk read drops it.
    EXPECT_EQ(m.pointTriggerScenes[0], pack ? "UseScene\r" : "UseScene");
    EXPECT_EQ(m.stepSound, pack ? "Step.wav\r" : "Step.wav");
    // So a pack's sky line does not end in " 1" and keeps the whole text.
    EXPECT_EQ(m.skyKind, pack ? 0 : 2);
    EXPECT_EQ(m.skybox, pack ? "Sky.png 1\r" : "Sky.png");
    EXPECT_EQ(m.titlePicture, "Title.png");
    // Only the low eight bits count: 300 - 256 = 44, and -1 becomes 255.
    EXPECT_EQ(m.ambientColor, sf::Color(44, 128, 255, 255));
    // 256 wraps to 0 and -1 to 255; the 900 after them is the distance, not a colour.
    EXPECT_EQ(m.fogColor, sf::Color(0, 255, 0, 255));
    EXPECT_EQ(m.doorType, 2);
    EXPECT_EQ(m.deathSound, "Die.wav");
    EXPECT_EQ(m.landSound, "Thud.wav");
    // Yaw code 3 stands for 180 degrees.
    EXPECT_EQ(m.startYaw, 180);
    // The two closing 1s of the options line turn clipping at the fog off and vertex lighting on.
    EXPECT_FALSE(m.clipAtFog);
    EXPECT_TRUE(m.vertexLighting);
}

TEST_P(MapInfoReader, MusicAndSkyTable)
{
    struct Case {
        std::string music, wantMusic, sky, wantSky;
        int wantKind;
    };
    // Music is kept for "None" and for names ending in lower-case ".ogg" or ".mp3"; "Theme.OGG"
    // and "Boom.wav" come out empty. A sky line ending in a space and 0, 1 or 2 loses that ending
    // and gets kind 1, 2 or 3.
    const std::vector<Case> cases = {
        {"Theme.OGG", "", "Clouds.png", "Clouds.png", 0},
        {"None", "None", "X", "X", 0},
        {"Boom.wav", "", "Clouds.png 2", "Clouds.png", 3},
        {"Track.mp3 trailing", "Track.mp3", "Clouds.png 0", "Clouds.png", 1},
        {"", "", "", "", 0},
    };
    std::vector<MapBlock> blocks;
    for (std::size_t i = 0; i < cases.size(); ++i)
        blocks.push_back(MapBlock("L" + std::to_string(i) + ".map").Set(2, cases[i].music).Set(24, cases[i].sky));
    const auto levels = Load(Join(blocks, "\n"));
    ASSERT_EQ(levels.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Names the row in a failure message, since the checks look the same for each case.
        SCOPED_TRACE(cases[i].music + " / " + cases[i].sky);
        EXPECT_EQ(levels[i].music, cases[i].wantMusic);
        EXPECT_EQ(levels[i].skybox, cases[i].wantSky);
        EXPECT_EQ(levels[i].skyKind, cases[i].wantKind);
    }
}

TEST_P(MapInfoReader, StartYawCodesAndShortOptionLines)
{
    // Codes 0 and 2 give -90 and 90, and the unknown code 7 falls back to -90 like 0. "D.map"
    // stops after its second word.
    std::vector<MapBlock> blocks = {MapBlock("A.map").Set(34, "0 a b c d 0"), MapBlock("B.map").Set(34, "0 a b c d 2"),
                                    MapBlock("C.map").Set(34, "0 a b c d 7"), MapBlock("D.map").Set(34, "1 Die.wav")};
    const auto levels = Load(Join(blocks, "\n"));
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].startYaw, -90);
    EXPECT_EQ(levels[1].startYaw, 90);
    EXPECT_EQ(levels[2].startYaw, -90);
    // Words a short line does not have leave the built-in sounds, never empty names.
    EXPECT_EQ(levels[3].deathSound, "Die.wav");
    EXPECT_EQ(levels[3].hurtSound, "None");
    EXPECT_EQ(levels[3].landSound, "None");
}

TEST_P(MapInfoReader, EndOfFileRules)
{
    // The last line needs no line end.
    EXPECT_EQ(Load(Join({MapBlock("A.map"), MapBlock("B.map")}, "\n", false)).size(), 2u);
}

TEST_P(MapInfoReader, ABlockCutBeforeLine25IsDropped)
{
    MapBlock cut("B.map");
    cut.lines.resize(20);
    const auto levels = Load(Join({MapBlock("A.map"), cut}, "\n"));
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].mapFile, "A.map");
    EXPECT_EQ(LogText(),
              "[Loading maps info]\nLoading map info for map \"A.map\"...\nDone!\n"
              "Loading map info for map \"B.map\"...\n"
              "\"Maps.dat\" line 54: the file ends inside the block of map \"B.map\", as if cut; that level is "
              "dropped and the levels stop here\n");
}

TEST_P(MapInfoReader, ABlockCutAfterLine25KeepsItsDefaults)
{
    MapBlock cut("A.map");
    cut.lines.resize(26);
    const auto levels = Load(Join({cut}, "\n", false));
    ASSERT_EQ(levels.size(), 1u);
    // Empty rather than "None": the sound line was never reached, so the field keeps its starting
    // value.
    EXPECT_EQ(levels[0].stepSound, "");
    EXPECT_EQ(levels[0].doorType, 0);
    EXPECT_FLOAT_EQ(levels[0].levelLights[2].radius, 0.0f);
    EXPECT_NE(LogText().find("\"Maps.dat\" line 26: the file ends inside the block of map \"A.map\", as if cut; that "
                             "level keeps what was read, the rest at its defaults, and the levels stop here\n"),
              std::string::npos)
        << LogText();
}

// The file cut inside the last block's options line (half of a two-level file may end there) keeps
// that level and says so; a whole options line needs no line end.
TEST_P(MapInfoReader, AnOptionsLineCutAtTheEndIsReported)
{
    struct Case {
        std::string options;
        bool finalEol, reported;
    };
    // The same short options line counts as cut only when no line end follows it. With one, it is
    // a finished line that simply has fewer words.
    for (const Case& c : {Case{"0 None None None ", false, true}, Case{"2 a b c d 3 1 1", false, false},
                          Case{"0 None None None ", true, false}}) {
        // A fresh folder for each case, so a report logged in the first case cannot be found again
        // in the later ones.
        ScopedWorkDir caseDir;
        GameData caseData(GetParam());
        caseData.Add("Maps.dat", Join({MapBlock("A.map"), MapBlock("B.map").Set(34, c.options)}, "\n", c.finalEol))
            .Install();
        std::vector<MapInfo> levels;
        LoadMapInfos(levels);
        ASSERT_EQ(levels.size(), 2u) << c.options;
        // Both blocks are complete in line count, so the last line is 2 * 34 = 68.
        EXPECT_EQ(LogText().find("\"Maps.dat\" line 68: the file ends inside the block of map \"B.map\"")
                      != std::string::npos,
                  c.reported)
            << c.options << c.finalEol << "\n"
            << LogText();
    }
}

// A block that lost a line somewhere meets the next map's name where its options belong: the
// level is kept with its options at their defaults, the log names it, and the next level is read
// from that line on, so no level after it is lost.
TEST_P(MapInfoReader, ABlockOneLineShortIsNamedAndTheNextLevelsAreKept)
{
    MapBlock keep("Keep.map");
    keep.lines.erase(keep.lines.begin() + 2);  // no title line
    MapBlock crypt("Crypt.map");
    // Options unlike the defaults, to show that this block is read from its true first line.
    crypt.Set(34, "2 a b c d 3");
    const auto levels = Load(Join({MapBlock("Hall.map"), keep, crypt, MapBlock("Tower.map")}, "\n"));
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[1].mapFile, "Keep.map");
    EXPECT_EQ(levels[1].titlePicture, "None");
    // The options were not taken from the name line, so door type and yaw keep their defaults.
    EXPECT_EQ(levels[1].doorType, 0);
    EXPECT_EQ(levels[1].startYaw, -90);
    EXPECT_EQ(levels[2].mapFile, "Crypt.map");
    EXPECT_EQ(levels[2].music, "Theme.ogg");
    EXPECT_EQ(levels[2].doorType, 2);
    EXPECT_EQ(levels[2].startYaw, 180);
    EXPECT_EQ(levels[3].mapFile, "Tower.map");
    // Where each block starts, for the lines that name a level's "Maps.dat" line later.
    EXPECT_EQ((std::vector<int>{levels[0].firstLine, levels[1].firstLine, levels[2].firstLine, levels[3].firstLine}),
              (std::vector<int>{1, 35, 68, 102}));
    const std::string log = LogText();
    EXPECT_NE(log.find("\"Maps.dat\" line 68: the block of map \"Keep.map\" is one line short: its lines were read "
                       "one line off (the problems logged above for it may come from that) and its options left at "
                       "their defaults; the next level, \"Crypt.map\", starts on this line\n"),
              std::string::npos)
        << log;
    // The name has to be recognised before the options are converted; otherwise it would be logged
    // as a bad door type.
    EXPECT_EQ(log.find("\"Crypt.map\" is not a number"), std::string::npos) << log;
}

TEST_P(MapInfoReader, NoneFirstLineOrMissingFileGivesNoLevels)
{
    // "None" as a name ends the list just as an empty line does, so the complete block behind it
    // is not read.
    EXPECT_TRUE(Load(Join({MapBlock("None"), MapBlock("A.map")}, "\n")).empty());
}

// Loads two levels, changes a light colour and the music by hand, then reloads. The colour returns
// to the file's value and the music keeps the change.
TEST_P(MapInfoReader, ReloadRestoresLightColoursOnly)
{
    data.Add("Maps.dat", Join({MapBlock("A.map").Set(25, "1 2 3"), MapBlock("B.map").Set(25, "4 5 6")}, "\n"))
        .Install();
    std::vector<MapInfo> levels;
    LoadMapInfos(levels);
    ASSERT_EQ(levels.size(), 2u);
    levels[0].ambientColor = sf::Color::Magenta;
    levels[0].music = "Changed.ogg";
    levels.pop_back();  // the file now has more blocks than the list: the extra one goes nowhere
    ReloadMapInfos(levels);
    // Reloading pairs blocks with the levels already in the list and adds none.
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].ambientColor, sf::Color(1, 2, 3, 255));
    EXPECT_EQ(levels[0].music, "Changed.ogg");
}

INSTANTIATE_TEST_SUITE_P(BothSources, MapInfoReader, ::testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return std::string(DataSourceName(info.param)); });

// A plain test on disk, since the fixture's Load would always create the file. The log ends with
// the missing-file line, without a "Done!".
TEST(MapInfoReaderFile, MissingFileLogsTheTitleAndALineNamingIt)
{
    ScopedWorkDir dir;
    GameData data(DataSource::Disk);
    data.Install();
    std::vector<MapInfo> levels;
    LoadMapInfos(levels);
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(LogText(), "[Loading maps info]\n\"Maps.dat\": missing; the game has no levels\n");
}

}  // namespace
