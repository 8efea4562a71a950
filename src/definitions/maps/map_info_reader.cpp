#include "definitions/maps/map_info_reader.h"

#include <functional>
#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text.h"
#include "definitions/common/word_numbers.h"

namespace {

constexpr int kTriggerCount = 10;
// Single-precision 1/255, the scale of the level light colours.
constexpr float kByteToUnit = 0.0039215689f;

void RemoveTrailingCRs(std::string& text)
{
    while (!text.empty() && text.back() == '\r')
        text.pop_back();
}

// Lines whose loss would leave the block meaningless are read with this check: it fails
// when no line was left or the line was the file's last (it had no line end).
bool ReadCheckedLine(DataText& file, std::string& line)
{
    return file.ReadLine(line) && !file.Stream().eof();
}

// Lines read without the check come out empty past the end of the file.
std::string ReadPlainLine(DataText& file)
{
    std::string line;
    if (!file.ReadLine(line))
        line.clear();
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

sf::Color ColourFromWords(const Tokens& words)
{
    return sf::Color(WordToColourByte(words[0]), WordToColourByte(words[1]), WordToColourByte(words[2]), 255);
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

void ReadOptionsLine(const std::string& line, MapInfo& info)
{
    int count = 0;
    const Tokens words = Tokenize(line, ' ', count);
    info.doorType = WordToInt(words[0]);
    // A short line keeps the built-in sounds instead of naming empty ones.
    std::string* sounds[4] = {&info.deathSound, &info.hurtSound, &info.jumpSound, &info.landSound};
    for (int i = 0; i < 4; ++i)
        if (count > i + 1)
            *sounds[i] = words[i + 1];
    if (count > 5)
        info.startYaw = StartYawFromCode(WordToInt(words[5]));
    if (count > 6)
        info.clipAtFog = WordToInt(words[6]) == 0;
    if (count > 7)
        info.vertexLighting = WordToInt(words[7]) == 1;
}

// Reads one block after its name line; false when the file ended too early to keep it.
bool ReadBlockBody(DataText& file, MapInfo& info)
{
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
    info.ambientColor = ColourFromWords(Tokenize(line, ' '));

    const std::string fog = ReadPlainLine(file);
    const Tokens fogWords = Tokenize(fog, ' ');
    info.fogColor = ColourFromWords(fogWords);
    info.fogDistance = WordToFloat(fogWords[3]);

    for (LevelLight& light : info.levelLights) {
        const Tokens words = Tokenize(ReadPlainLine(file), ' ');
        light.red = WordToFloat(words[0]) * kByteToUnit;
        light.green = WordToFloat(words[1]) * kByteToUnit;
        light.blue = WordToFloat(words[2]) * kByteToUnit;
        light.radius = WordToFloat(words[3]);
    }

    info.stepSound = ReadPlainLine(file);
    info.doorOpenSound = ReadPlainLine(file);
    info.doorCloseSound = ReadPlainLine(file);
    info.doorLockedSound = ReadPlainLine(file);
    ReadOptionsLine(ReadPlainLine(file), info);
    return true;
}

void ReadMapsFile(const std::function<void(MapInfo&&)>& take)
{
    Log("[Loading maps info]\n");
    DataText file;
    if (!file.Open(DataFolder + "Maps.dat"))
        return;
    std::string line;
    while (!file.Stream().eof()) {
        MapInfo info;
        info.startYaw = -90;
        info.skyKind = 0;
        if (!ReadCheckedLine(file, line))
            return;
        const std::string name = CleanLine(line);
        if (IsNoneValue(name))
            return;
        info.mapFile = name;
        RemoveTrailingCRs(info.mapFile);
        Log("Loading map info for map \"" + info.mapFile + "\"...\n");
        if (!ReadBlockBody(file, info))
            return;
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
