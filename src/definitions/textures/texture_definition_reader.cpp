#include "definitions/textures/texture_definition_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "core/pack/data_file_asker.h"
#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "core/pack/file_exists.h"
#include "core/pack/data_text.h"
#include "core/settings/settings.h"
#include "core/text/char_filters.h"
#include "core/text/clean_line.h"
#include "core/text/text.h"
#include "definitions/common/word_numbers.h"
#include "definitions/textures/animated_textures.h"
#include "media/assets/loaders.h"

namespace {

constexpr std::array<const char*, 3> kExtensions = {".png", ".PNG", ".Png"};
constexpr int kLineWords = 5;  // ID, KIND, FILE (up to two words), FLAG

// Where the first of the extensions (in their order) starts in the name, or npos.
std::size_t FindExtension(const std::string& name)
{
    for (const char* extension : kExtensions) {
        const std::size_t at = name.find(extension);
        if (at != std::string::npos)
            return at;
    }
    return std::string::npos;
}

void AppendPlaceholder(TileTextureLists& lists)
{
    lists.textures.emplace_back();
    lists.seeThrough.push_back(false);
    lists.normalMaps.emplace_back(nullptr, false);
    lists.emissiveMaps.emplace_back();
    lists.paths.emplace_back();
    lists.ids.push_back(-1);
    lists.kinds.push_back(0);
    lists.meshes.emplace_back();
}

// The normal map and its flip: the flip is set when there is no "_normal" map, whether or
// not a "_dxnormal" one stands in for it.
std::pair<std::unique_ptr<Texture>, bool> LoadNormalMap(const std::string& base, const SiblingMapLoader& loadMap)
{
    std::unique_ptr<Texture> map = loadMap(base + "_normal.png");
    const bool flip = map == nullptr;
    if (flip)
        map = loadMap(base + "_dxnormal.png");
    if (map)
        map->setSmooth(gSettings != nullptr && gSettings->textureinterpolation);
    return {std::move(map), flip};
}

// The words of a line: ID, KIND, FILE, LIT; a FILE of two words (the first without ".png") is joined.
std::vector<std::string> LineWords(const std::string& line)
{
    std::vector<std::string> words = Split(line);
    // A short line reads its missing words as empty instead of past its end.
    if (words.size() < kLineWords)
        words.resize(kLineWords);
    if (FindExtension(words[2]) == std::string::npos) {
        words[2] += " " + words[3];
        words.erase(words.begin() + 3);
    }
    return words;
}

// The file word as the line gives it, before the line lost its bytes from 0x80 up outside quotes
// (CleanLine); the word as read when the raw line's words do not match up.
std::string FileWordAsWritten(std::string raw, const std::string& read)
{
    raw = RemoveChar(raw, '\r');
    std::replace(raw.begin(), raw.end(), '\t', ' ');
    const std::string written = LineWords(raw)[2];
    return CleanLine(written) == read ? written : read;
}

// The name up to and with its ".png"; the whole word when it has none.
std::string PngName(const std::string& word)
{
    const std::size_t extension = FindExtension(word);
    return extension == std::string::npos ? word : word.substr(0, extension + 4);
}

// The picture a line names is loaded only by a level, and a tile without one is drawn untextured:
// say so now, where the line is known. Bytes dropped on the way (by the line's reading, then by the
// loader, CleanAssetPath) make a name on disk that is not the one opened: the problem shows both.
// A path that leaves the data folder is refused when it is read. Nothing when the picture is there.
std::optional<std::string> MissingPicture(const std::string& written, const std::string& read)
{
    const std::string picture = "Textures/" + read;
    const std::string opened = CleanAssetPath(DataFolder + picture);
    if (!InsideDataFolder(opened) || FileExists(opened, FileLookup::DataSource, ExistsMode::Refresh))
        return std::nullopt;
    std::string named = "the picture \"" + EscapedForLog("Textures/" + written) + "\"";
    std::string why;
    if (written != read)
        why = "lines of this file lose their bytes from 0x80 up outside double quotes";
    const std::string readAs = CleanAssetPath(picture);
    if (readAs != picture)
        why += std::string(why.empty() ? "" : "; ") + "picture names lose the bytes 0xAB, 0xEE, 0xFD and 0xFE";
    if (!why.empty())
        named += ", read as \"" + EscapedForLog(readAs) + "\" (" + why + "),";
    return named
           + " is missing; walls and floors of this texture are drawn without a picture (plain grey; black with a "
             "lighting shader)";
}

void ReadTextureLine(const std::string& raw, const std::string& line, TileTextureLists& lists,
                     const SiblingMapLoader& loadMap, ContentProblems& problems)
{
    const std::vector<std::string> words = LineWords(line);
    // Maps name tiles by unsigned 16-bit ids; kinds other than these give neither block nor plate.
    const int32_t id = WordToInt(words[0], {problems, "id", {0, 65535}, "no map can name this texture"});
    const int32_t kind = WordToInt(words[1], {problems, "kind", {0, 3}, "the tile is neither block nor plate"});
    Log("Loading texture \"" + EscapedForLog(words[2]) + "\"...");
    const std::size_t extension = FindExtension(words[2]);
    if (extension == std::string::npos) {
        Log("\n");
        problems.AtThisLine("no \".png\" file named; line ignored");
        return;
    }
    const std::string fileName = PngName(words[2]);
    const std::string folder = DataFolder + "Textures/";

    lists.textures.emplace_back();
    lists.seeThrough.push_back(false);
    lists.paths.push_back(folder + fileName);
    lists.kinds.push_back(kind == 1 ? 3 : kind);
    lists.ids.push_back(id);
    auto mesh = std::make_unique<Mesh>();
    mesh->texture = nullptr;  // the slot is empty until a level uses the texture
    mesh->lit = WordToInt(words[3], {problems, "lit flag"}) != 0;

    const std::string base = folder + fileName.substr(0, fileName.size() - 4);
    auto normal = LoadNormalMap(base, loadMap);
    mesh->normalMap = normal.first.get();
    mesh->normalFlip = normal.second;
    lists.normalMaps.push_back(std::move(normal));
    lists.emissiveMaps.push_back(loadMap(base + "_emissive.png"));
    lists.meshes.push_back(std::move(mesh));
    // No "Done!" for a picture that is not there: the loading line ends, the problem line follows.
    if (const auto missing = MissingPicture(PngName(FileWordAsWritten(raw, words[2])), fileName)) {
        Log("\n");
        problems.AtThisLine(*missing);
    } else {
        Log("Done!\n");
    }
}

void BuildIndexById(TileTextureLists& lists)
{
    for (std::size_t i = 0; i < lists.ids.size(); ++i)
        lists.indexById.emplace(lists.ids[i], static_cast<uint32_t>(i));  // the first position wins
}

// Turns the frame names of each animation into list positions on the mesh of the first line
// that shows its first frame.
void ApplyAnimations(TileTextureLists& lists, const std::map<std::string, AnimatedTexture>& animations)
{
    std::unordered_map<std::string, std::size_t> firstPosition;
    for (std::size_t i = 0; i < lists.paths.size(); ++i)
        firstPosition.emplace(lists.paths[i], i);  // the first position wins
    for (std::size_t i = 0; i < lists.paths.size(); ++i) {
        const auto found = animations.find(lists.paths[i]);
        if (found == animations.end())
            continue;
        Mesh* mesh = lists.meshes[firstPosition.at(lists.paths[i])].get();
        if (mesh == nullptr || !mesh->animationFrames.empty())
            continue;
        for (const std::string& frame : found->second.frames) {
            const auto k = firstPosition.find(DataFolder + "Textures/" + frame);
            if (k == firstPosition.end())
                continue;
            mesh->animationFrames.push_back(static_cast<uint32_t>(k->second));
            mesh->animationSpeed = found->second.speed;
        }
    }
}

}  // namespace

TileTextureLists ReadTextureDefinitions(const SiblingMapLoader& loadMap)
{
    TileTextureLists lists;
    Log("[Loading animated textures]\n");
    const std::map<std::string, AnimatedTexture> animations = ReadAnimatedTextures();
    Log("Done!\n");
    Log("[Loading textures]\n");

    ContentProblems problems("Textures.dat");
    DataText file;
    if (!file.Open(DataFolder + "Textures.dat")) {
        problems.InFile("missing; the game has no tile textures");
        return lists;
    }
    const DataFileAsker asker(DataFolder + "Textures.dat");  // its lines name the texture files
    for (int number = 1; !file.Stream().eof(); ++number) {
        problems.AtLine(number);
        std::string line;
        if (!file.ReadLine(line))
            line.clear();
        const std::string clean = CleanLine(line);
        if (clean == "0" || IsNoneValue(clean))
            AppendPlaceholder(lists);
        else
            ReadTextureLine(line, clean, lists, loadMap, problems);
    }
    BuildIndexById(lists);
    ApplyAnimations(lists, animations);
    return lists;
}
