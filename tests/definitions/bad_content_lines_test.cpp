// What the start-up readers add to the log for bad content: one line naming the file, the line
// and the field, and what was done instead. Each case is one damaged file read from disk and
// from the pack; the readers' values for it are the rules', which their own tests cover.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "definitions/game/game_info_reader.h"
#include "definitions/hud/hud_settings_reader.h"
#include "definitions/maps/map_info_reader.h"
#include "definitions/models/model_info_reader.h"
#include "definitions/pickups/pickup_level_reader.h"
#include "definitions/records/game_info.h"
#include "definitions/textures/texture_definition_reader.h"
#include "definitions/tiles/custom_tile_reader.h"
#include "media/assets/hud_settings.h"
#include "support/files.h"
#include "support/game_data.h"

namespace {

// A "Maps.dat" block of 34 lines with the given colour line (25), fog line (26) and options line (34).
std::string MapBlock(const std::string& name, const std::string& colour, const std::string& fog,
                     const std::string& options)
{
    std::string block = name + "\nTheme.ogg\nNone\n";
    for (int i = 0; i < 20; ++i)
        block += "None\n";
    block += "None\n" + colour + "\n" + fog + "\n";
    for (int i = 0; i < 3; ++i)
        block += "255 255 255 128\n";
    for (int i = 0; i < 4; ++i)
        block += "None\n";
    return block + options + "\n";
}

// A block that lost its second line, as a slip of the game maker leaves it.
std::string WithoutMusicLine(std::string block)
{
    // Finds where the second line starts, then erases up to and including its line feed. For
    // "A.map\nTheme.ogg\n" the start is 6 and the line feed is at 15, so 10 characters go. The
    // block must have at least two full lines.
    const std::size_t second = block.find('\n') + 1;
    return block.erase(second, block.find('\n', second) + 1 - second);
}

// The amounts only: the sprite step would leave FileExists' answers for the next tests.
void ReadHp()
{
    std::vector<int32_t> amounts;
    ReadPickupAmounts("Hp.dat", amounts);
}
void ReadArmour()
{
    std::vector<int32_t> amounts;
    ReadPickupAmounts("Armour.dat", amounts);
}
// Like the other wrappers here, gives its reader the plain form without arguments that BadFile
// holds, and drops what was read. Only the log matters to these tests.
void ReadHud()
{
    HudSettings hud;
    LoadHudSettings(hud);
}
void ReadMaps()
{
    std::vector<MapInfo> levels;
    LoadMapInfos(levels);
}
void ReadTextures()
{
    // The callback answers nullptr for whatever name it gets, so the definitions are read without
    // making a texture.
    ReadTextureDefinitions([](const std::string&) { return nullptr; });
}
void ReadTiles()
{
    std::vector<CustomTile> tiles;
    LoadCustomTiles(tiles);
}
void ReadGame()
{
    GameInfo info;
    // The game reader takes the settings as well. No test here writes a Config.ini into the
    // working folder, so they start from the defaults.
    Settings settings("Config.ini");
    LoadGameInfo(info, settings);
}
void ReadModels()
{
    ModelTable decorations, enemies, weapons, items;
    LoadModelInfos({decorations, enemies, weapons, items});
}

// One damaged file, the reader to run on it and the log line it must cause. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores. The line is
// given without its line feed, which the test adds.
struct BadFile {
    const char* name;  // of the case
    const char* file;  // under the data folder; nullptr: the reader's file is missing
    std::string bytes;
    std::function<void()> read;
    std::string line;  // expected in the log, whole
};

// The size of the table is asked for while the tests are registered, before one of them runs. As a
// local static it is built on the first call, and references to its rows stay valid until the
// program ends.
const std::vector<BadFile>& Cases()
{
    static const std::vector<BadFile> cases = {
        {"HpNotANumber", "Hp.dat", "10\nabc\n30\n40\n", ReadHp,
         "\"Hp.dat\" line 2: level 2 amount: \"abc\" is not a number; read as 0"},
        {"HpNegative", "Hp.dat", "-1\n20\n30\n40\n", ReadHp,
         "\"Hp.dat\" line 1: level 1 amount: \"-1\" is below 0; taken as it is"},
        {"HpHuge", "Hp.dat", "99999999999\n20\n30\n40\n", ReadHp,
         "\"Hp.dat\" line 1: level 1 amount: \"99999999999\" is beyond the 32-bit range; read as 2147483647"},
        {"HpExponent", "Hp.dat", "1e308\n20\n30\n40\n", ReadHp,
         "\"Hp.dat\" line 1: level 1 amount: \"1e308\" is not a whole number; read as 1"},
        {"HpCut", "Hp.dat", "10\n20", ReadHp,
         "\"Hp.dat\" line 2: the file ends without a line end, as if cut; this line and the sprites and sounds "
         "are not used"},
        {"HpShort", "Hp.dat", "10\n20\n", ReadHp,
         "\"Hp.dat\": ends after line 2; the sprites and sounds are not loaded"},
        {"HpEmpty", "Hp.dat", "", ReadHp, "\"Hp.dat\": empty; no levels, sprites or sounds"},
        {"ArmourMissing", nullptr, "", ReadArmour, "\"Armour.dat\": missing; no levels, sprites or sounds"},
        {"ArmourControlBytes", "Armour.dat", "\x01\x02\n2\n3\n4\n", ReadArmour,
         "\"Armour.dat\" line 1: level 1 amount: \"\\x01\\x02\" is not a number; read as 0"},
        {"HudNan", "HUD.dat", "// layout\nhp nan 0.5\n", ReadHud,
         "\"HUD.dat\" line 2: hp x: \"nan\" is not a finite number; read as 0"},
        {"HudOffWindow", "HUD.dat", "mag 0.5 -1\n", ReadHud,
         "\"HUD.dat\" line 1: mag y: \"-1\" is outside 0 to 1; placed there all the same"},
        {"HudBadFlag", "HUD.dat", "armour 0.1 0.1 yes\n", ReadHud,
         "\"HUD.dat\" line 1: armour flag: \"yes\" is not a number; read as 0"},
        {"HudNegativeSeconds", "HUD.dat", "foreground 0 0 -1\n", ReadHud,
         "\"HUD.dat\" line 1: foreground seconds: \"-1\" is below 0; the images stay still"},
        {"HudUnknownKeyword", "HUD.dat", "\x7F\x01junk 1 2\n", ReadHud,
         "\"HUD.dat\" line 1: \"\\x7F\\x01junk\" is no keyword of this file; line ignored"},
        {"HudMissing", nullptr, "", ReadHud, "\"HUD.dat\": missing; the heads-up display keeps its built-in layout"},
        {"MapsColour", "Maps.dat", MapBlock("A.map", "300 0 0", "0 0 0 1000", "0"), ReadMaps,
         "\"Maps.dat\" line 25: light colour red: \"300\" is outside 0 to 255; its low 8 bits give 44"},
        {"MapsFogDistance", "Maps.dat", MapBlock("A.map", "0 0 0", "0 0 0 1e308", "0"), ReadMaps,
         "\"Maps.dat\" line 26: fog distance: \"1e308\" is not a finite number; read as 0"},
        {"MapsSecondBlock", "Maps.dat",
         MapBlock("A.map", "0 0 0", "0 0 0 1000", "0") + MapBlock("B.map", "0 0 0", "0 0 0 1000", "0 a b c d 7"),
         ReadMaps, "\"Maps.dat\" line 68: start facing: \"7\" is outside 0 to 3; the start yaw stays -90"},
        {"MapsCutInBlock", "Maps.dat", "A.map\nTheme.ogg\nNone\nNone", ReadMaps,
         "\"Maps.dat\" line 4: the file ends inside the block of map \"A.map\", as if cut; that level is dropped "
         "and the levels stop here"},
        {"MapsCutAtName", "Maps.dat", MapBlock("A.map", "0 0 0", "0 0 0 1000", "0") + "B.map", ReadMaps,
         "\"Maps.dat\" line 35: the file ends here without a line end, as if cut; the levels stop here"},
        {"MapsBlockOneLineShort", "Maps.dat",
         WithoutMusicLine(MapBlock("A.map", "0 0 0", "0 0 0 1000", "0"))
             + MapBlock("B.map", "0 0 0", "0 0 0 1000", "0"),
         ReadMaps,
         "\"Maps.dat\" line 34: the block of map \"A.map\" is one line short: its lines were read one line off (the "
         "problems logged above for it may come from that) and its options left at their defaults; the next level, "
         "\"B.map\", starts on this line"},
        {"MapsMissing", nullptr, "", ReadMaps, "\"Maps.dat\": missing; the game has no levels"},
        {"TexturesNegativeId", "Textures.dat", "-1 2 Wall.png 1\n", ReadTextures,
         "\"Textures.dat\" line 1: id: \"-1\" is outside 0 to 65535; no map can name this texture"},
        {"TexturesKind", "Textures.dat", "1 2 Wall.png 1\n2 99999999999 Floor.png 1\n", ReadTextures,
         "\"Textures.dat\" line 2: kind: \"99999999999\" is beyond the 32-bit range; read as 2147483647"},
        {"TexturesNoPng", "Textures.dat", "1 2 Wall 1\n", ReadTextures,
         "\"Textures.dat\" line 1: no \".png\" file named; line ignored"},
        {"TexturesMissing", nullptr, "", ReadTextures, "\"Textures.dat\": missing; the game has no tile textures"},
        {"TexturesMissingPicture", "Textures.dat", "0\n1 2 Wall.png 1\n", ReadTextures,
         "\"Textures.dat\" line 2: the picture \"Textures/Wall.png\" is missing; walls and floors of this texture "
         "are drawn without a picture (plain grey; black with a lighting shader)"},
        {"TilesNumber", "Tiles.dat", "tile A\ncircle 0 0 0 tall 8 12\n", ReadTiles,
         "\"Tiles.dat\" line 2: circle word 4: \"tall\" is not a number; read as 0"},
        {"TilesUnknownKeyword", "Tiles.dat", "\x03\x04 1 2\n", ReadTiles,
         "\"Tiles.dat\" line 1: \"\\x03\\x04\" is no keyword of this file; line ignored"},
        {"TilesShapeBeforeTile", "Tiles.dat", "circle 0 0 0 96 8 12\n", ReadTiles,
         "\"Tiles.dat\" line 1: \"circle\" before the first \"tile\" line; line ignored"},
        {"TilesMissing", nullptr, "", ReadTiles, "\"Tiles.dat\": missing; the game has no custom tiles"},
        {"GameStartWeapon", "Game.dat", "c\nT\n1 1 0 -1 0 0 1\n1\n", ReadGame,
         "\"Game.dat\" line 3: start weapon: \"-1\" is outside 0 to 10; the player starts without a weapon"},
        {"GameFlashColour", "Game.dat", "c\nT\n1 1 0 1 0 0 1\n1\n255 x 0 128\n", ReadGame,
         "\"Game.dat\" line 5: pickup flash green: \"x\" is not a number; read as 0"},
        {"GameTiltLimit", "Game.dat", "c\nT\n1 1 0 1 0 0 1\n1\n255 255 255 128\n255 0 0 128\n1\n0\nnan\n", ReadGame,
         "\"Game.dat\" line 9: view tilt limit: \"nan\" is not a finite number; read as 0"},
        {"GameEmpty", "Game.dat", "", ReadGame, "\"Game.dat\": empty; the game keeps its built-in title and switches"},
        {"GameCut", "Game.dat", "c\nMy Ga", ReadGame,
         "\"Game.dat\" line 2: the file ends here, before the title and the switches; nothing of it is used"},
        {"GameMissing", nullptr, "", ReadGame, "\"Game.dat\": missing; the game keeps its built-in title and switches"},
        {"ModelsNumber", "Models.dat", "Crate Crate 0 zero 0 0 0\n", ReadModels,
         "\"Models.dat\" line 1: word 3: \"zero\" is not a number; read as 0"},
        {"ModelsMissing", nullptr, "", ReadModels, "\"Models.dat\": missing; no entity or item shows a model"},
    };
    return cases;
}

// The parameter is a data source and an index into Cases(), so each row is tried against both
// sources without being copied.
class BadContentLines : public ::testing::TestWithParam<std::tuple<DataSource, std::size_t>> {};

TEST_P(BadContentLines, OneLineNamesTheFileLineAndFieldAndTheReaderGoesOn)
{
    const auto [source, index] = GetParam();
    const BadFile& bad = Cases()[index];
    // An empty pack entry counts as missing: the empty cases are disk cases only.
    if (source == DataSource::Pack && bad.file && bad.bytes.empty())
        GTEST_SKIP() << "an empty pack entry is a missing file";
    // Made before the game data and destroyed after it, so the folder is there for as long as the
    // data is in use.
    ScopedWorkDir dir;
    GameData data(source);
    data.Add("Unrelated.dat", "x");  // a pack needs one entry at least
    if (bad.file)
        data.Add(bad.file, bad.bytes);
    // Comes after the last Add and before the reader runs, so that the reader finds the finished
    // files or pack. For a row without a file only the unrelated entry is there, and the reader
    // sees its own file as missing.
    data.Install();
    bad.read();
    const std::string log = LogText();
    // The added line feed makes sure the message ends where expected, with nothing behind it. What
    // stands before it on the line is not checked.
    EXPECT_NE(log.find(bad.line + "\n"), std::string::npos) << bad.name << " log:\n" << log;
    // One line for the one fault.
    std::size_t lines = 0;
    // Counts how often the message appears, moving on one character after each find. A fault
    // reported twice gives 2 and fails, while other messages in the log do not count.
    for (std::size_t at = log.find(bad.line); at != std::string::npos; at = log.find(bad.line, at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << bad.name;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<DataSource, std::size_t>>& info)
{
    // Joins the source and the row's name with an underscore. The source has to be part of it,
    // because each row runs once per source and two tests of a suite may not share a name.
    return std::string(DataSourceName(std::get<0>(info.param))) + "_" + Cases()[std::get<1>(info.param)].name;
}

// Combine pairs both sources with each index below the size of the table, so a new row in Cases()
// is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Files, BadContentLines,
                         ::testing::Combine(::testing::Values(DataSource::Disk, DataSource::Pack),
                                            ::testing::Range<std::size_t>(0, Cases().size())),
                         CaseName);

}  // namespace
