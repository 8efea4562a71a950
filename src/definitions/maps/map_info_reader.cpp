#include "definitions/maps/map_info_reader.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text.h"
#include "definitions/common/word_numbers.h"

namespace {

constexpr int kTriggerCount = 10;
// Single-precision 1/255, the scale of the level light colours.
constexpr float kByteToUnit = 0.0039215689f;
constexpr NumberRange kColourRange{0.0, 255.0};
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

void RemoveTrailingCRs(std::string& text)
{
    while (!text.empty() && text.back() == '\r')
        text.pop_back();
}

// Maps.dat open for reading, with the number of the line last read for the log.
struct MapsFile {
    DataText text;
    ContentProblems problems{"Maps.dat"};
    int line = 0;
    bool shortBlock = false;  // a line past the checked ones was missing: the file looks cut
    // The name line of the next block, met where a block one line short has its options line.
    std::optional<std::string> nameAhead;
};

// Lines whose loss would leave the block meaningless are read with this check: it fails
// when no line was left or the line was the file's last (it had no line end).
bool ReadCheckedLine(MapsFile& file, std::string& line)
{
    if (!file.text.ReadLine(line))
        return false;
    file.problems.AtLine(++file.line);
    return !file.text.Stream().eof();
}

// Lines read without the check come out empty past the end of the file, which marks the block
// as short.
std::string ReadPlainLine(MapsFile& file)
{
    std::string line;
    if (file.text.ReadLine(line)) {
        file.problems.AtLine(++file.line);
    } else {
        line.clear();
        file.shortBlock = true;
    }
    return line;
}

std::string MusicName(std::string line)
{
    RemoveTrailingCRs(line);
    if (line == "None")
        return line;
    while (!line.empty() && !EndsWith(line, "ogg") && !EndsWith(line, "mp3"))
        line.pop_back();
    return line;
}

std::string CellTriggerName(const std::string& line)
{
    std::string name = RemoveChar(StripGarbage(line), '\r');
    if (name == "None")
        return name;
    if (name.find(".wav") != std::string::npos) {
        while (!EndsWith(name, "wav"))
            name.pop_back();
    } else if (name.find(".script") != std::string::npos) {
        name.resize(name.size() - 7);
    }
    return name;
}

void ReadSky(const std::string& line, MapInfo& info)
{
    const std::size_t n = line.size();
    if (n >= 2 && line[n - 2] == ' ' && line[n - 1] >= '0' && line[n - 1] <= '2') {
        info.skyKind = line[n - 1] - '0' + 1;
        info.skybox = line.substr(0, n - 2);
    } else {
        info.skyKind = 0;
        info.skybox = line;
    }
}

sf::Color ColourFromWords(const Tokens& words, ContentProblems& problems, std::string_view what)
{
    const std::string name(what);
    return sf::Color(WordToColourByte(words[0], {problems, name + " red"}),
                     WordToColourByte(words[1], {problems, name + " green"}),
                     WordToColourByte(words[2], {problems, name + " blue"}), 255);
}

int StartYawFromCode(int32_t code)
{
    switch (code) {
        case 0:
            return -90;
        case 1:
            return 0;
        case 2:
            return 90;
        case 3:
            return 180;
        default:
            return -90;
    }
}

constexpr int kOptionWords = 8;

// An options line begins with the door type; one word naming a ".map" file where it should stand
// is the next block's first line.
bool NamesAMapFile(const std::string& line)
{
    const std::string name = CleanLine(line);
    int count = 0;
    Tokenize(name, ' ', count);
    return count == 1 && name.size() > 4 && ToLowerAscii(name.substr(name.size() - 4)) == ".map";
}

// Returns the number of words the line has.
int ReadOptionsLine(const std::string& line, MapInfo& info, ContentProblems& problems)
{
    int count = 0;
    const Tokens words = Tokenize(line, ' ', count);
    info.doorType = WordToInt(words[0], {problems, "door type"});
    // A short line keeps the built-in sounds instead of naming empty ones.
    std::string* sounds[4] = {&info.deathSound, &info.hurtSound, &info.jumpSound, &info.landSound};
    for (int i = 0; i < 4; ++i)
        if (count > i + 1)
            *sounds[i] = words[i + 1];
    if (count > 5)
        info.startYaw =
            StartYawFromCode(WordToInt(words[5], {problems, "start facing", {0, 3}, "the start yaw stays -90"}));
    if (count > 6)
        info.clipAtFog = WordToInt(words[6], {problems, "view clipped at fog"}) == 0;
    if (count > 7)
        info.vertexLighting = WordToInt(words[7], {problems, "vertex lighting"}) == 1;
    return count;
}

// Reads one block after its name line; false when the file ended too early to keep it.
bool ReadBlockBody(MapsFile& file, MapInfo& info)
{
    ContentProblems& problems = file.problems;
    std::string line;
    if (!ReadCheckedLine(file, line))
        return false;
    info.music = MusicName(line);
    if (!ReadCheckedLine(file, line))
        return false;
    RemoveTrailingCRs(line);
    info.titlePicture = line;

    // A group cut short by the end of the file stops there; the block is then dropped below.
    for (int k = 0; k < kTriggerCount; ++k) {
        if (!ReadCheckedLine(file, line))
            break;
        info.cellTriggerNames[k] = CellTriggerName(line);
    }
    for (int k = 0; k < kTriggerCount; ++k) {
        if (!ReadCheckedLine(file, line))
            break;
        info.pointTriggerScenes[k] = line;
    }

    if (!ReadCheckedLine(file, line))
        return false;
    ReadSky(line, info);
    if (!ReadCheckedLine(file, line))
        return false;
    info.ambientColor = ColourFromWords(Tokenize(line, ' '), problems, "light colour");

    const std::string fog = ReadPlainLine(file);
    const Tokens fogWords = Tokenize(fog, ' ');
    info.fogColor = ColourFromWords(fogWords, problems, "fog colour");
    info.fogDistance = WordToFloat(fogWords[3], {problems, "fog distance", {0.0, kNoLimit}});

    for (std::size_t i = 0; i < info.levelLights.size(); ++i) {
        LevelLight& light = info.levelLights[i];
        const Tokens words = Tokenize(ReadPlainLine(file), ' ');
        const std::string name = "light " + std::to_string(i + 1);
        light.red = WordToFloat(words[0], {problems, name + " red", kColourRange}) * kByteToUnit;
        light.green = WordToFloat(words[1], {problems, name + " green", kColourRange}) * kByteToUnit;
        light.blue = WordToFloat(words[2], {problems, name + " blue", kColourRange}) * kByteToUnit;
        light.radius = WordToFloat(words[3], {problems, name + " radius", {0.0, kNoLimit}});
    }

    info.stepSound = ReadPlainLine(file);
    info.doorOpenSound = ReadPlainLine(file);
    info.doorCloseSound = ReadPlainLine(file);
    info.doorLockedSound = ReadPlainLine(file);
    const std::string options = ReadPlainLine(file);
    if (NamesAMapFile(options)) {
        // The block lacks a line somewhere, so every line after the gap was read one line late:
        // the options stay at their defaults and the next block starts on this line.
        problems.AtThisLine("the block of map \"" + EscapedForLog(info.mapFile)
                            + "\" is one line short: its lines were read one line off (the problems logged above"
                              " for it may come from that) and its options left at their defaults; the next level, \""
                            + EscapedForLog(CleanLine(options)) + "\", starts on this line");
        file.nameAhead = options;
        return true;
    }
    const int words = ReadOptionsLine(options, info, problems);
    // A last line without its line end and without all its words was most likely cut off.
    if (file.text.Stream().eof() && words < kOptionWords)
        file.shortBlock = true;
    return true;
}

void ReadMapsFile(const std::function<void(MapInfo&&)>& take)
{
    Log("[Loading maps info]\n");
    MapsFile file;
    if (!file.text.Open(DataFolder + "Maps.dat")) {
        file.problems.InFile("missing; the game has no levels");
        return;
    }
    std::string line;
    while (file.nameAhead || !file.text.Stream().eof()) {
        MapInfo info;
        info.startYaw = -90;
        info.skyKind = 0;
        if (file.nameAhead) {
            line = *file.nameAhead;
            file.nameAhead.reset();
        } else {
            if (!file.text.ReadLine(line))
                return;  // the end of the file where a block would start
            file.problems.AtLine(++file.line);
            if (file.text.Stream().eof()) {
                file.problems.AtThisLine("the file ends here without a line end, as if cut; the levels stop here");
                return;
            }
        }
        const std::string name = CleanLine(line);
        if (IsNoneValue(name))
            return;
        info.mapFile = name;
        info.firstLine = file.line;
        RemoveTrailingCRs(info.mapFile);
        Log("Loading map info for map \"" + EscapedForLog(info.mapFile) + "\"...\n");
        if (!ReadBlockBody(file, info)) {
            file.problems.AtThisLine("the file ends inside the block of map \"" + EscapedForLog(info.mapFile)
                                     + "\", as if cut; that level is dropped and the levels stop here");
            return;
        }
        if (file.shortBlock) {
            file.problems.AtThisLine("the file ends inside the block of map \"" + EscapedForLog(info.mapFile)
                                     + "\", as if cut; that level keeps what was read, the rest at its defaults, and"
                                       " the levels stop here");
        }
        take(std::move(info));
        Log("Done!\n");
    }
}

}  // namespace

void LoadMapInfos(std::vector<MapInfo>& levels)
{
    ReadMapsFile([&levels](MapInfo&& info) { levels.push_back(std::move(info)); });
}

void ReloadMapInfos(std::vector<MapInfo>& levels)
{
    std::size_t block = 0;
    ReadMapsFile([&levels, &block](MapInfo&& info) {
        if (block < levels.size())
            levels[block].ambientColor = info.ambientColor;
        ++block;
    });
}
