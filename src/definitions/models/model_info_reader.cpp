/*
 * Reads the model list line by line, turns each usable line into one record and files copies of it
 * under prefixed keys in the caller's four tables. Cleaning and the skip tests come first, then
 * the words are converted by position. One problem reporter is shared by the whole run and must be
 * told the current line before anything is reported against it. A one-word line ends the load and
 * keeps what was registered before it.
 */
#include "definitions/models/model_info_reader.h"

#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text.h"
#include "definitions/common/word_numbers.h"

ModelInfo ModelInfoFromWords(const Tokens& words, int count, ContentProblems& problems)
{
    ModelInfo info;
    auto Field = [&problems](int word) { return NumberField{problems, "word " + std::to_string(word)}; };
    // Word 0 is the key and counts, so with a count of 8 the last word is 7: has(7) holds and
    // has(8) does not.
    auto has = [count](int word) { return count > word; };
    // Words 2 to 6 belong on every line; a short line gives zeros for them (not old words), with
    // one line for the lot.
    constexpr int kRequiredWords = 7;
    if (count < kRequiredWords)
        problems.AtThisLine("has " + std::to_string(count) + " words where " + std::to_string(kRequiredWords)
                            + " are needed; the missing numbers read as 0");
    info.modelName = words[1];
    for (int axis = 0; axis < 3; ++axis)
        info.modelOffset[axis] = has(2 + axis) ? WordToFloat(words[2 + axis], Field(2 + axis)) : 0.0f;
    info.flag = has(5) ? WordToInt(words[5], Field(5)) : 0;
    info.yawOffset = has(6) ? WordToFloat(words[6], Field(6)) : 0.0f;

    auto flag = [&](int word) { return WordToInt(words[word], Field(word)) != 0; };
    // From here on an absent word keeps the default of ModelInfo instead of becoming 0: a line of
    // 9 words sets scale and viewFactorX and leaves the rest as they were.
    if (has(7))
        info.scale = WordToFloat(words[7], Field(7));
    if (has(8))
        info.viewFactorX = WordToFloat(words[8], Field(8));
    if (has(9))
        info.viewFactorY = WordToFloat(words[9], Field(9));
    if (has(10))
        info.outlineFactor = WordToFloat(words[10], Field(10));
    if (has(11))
        info.shadowDistance = WordToFloat(words[11], Field(11));
    if (has(12))
        info.shadowScale = WordToFloat(words[12], Field(12));
    if (has(13))
        info.keepOnLoad = flag(13);
    if (has(14))
        info.footprintCollision = flag(14);
    if (has(15))
        info.transparent = flag(15);
    // Converted as a whole number before the cast, so the radius has no fractional part.
    if (has(16))
        info.scatterRadius = static_cast<float>(WordToInt(words[16], Field(16)));
    if (has(17))
        info.number = WordToInt(words[17], Field(17));
    if (has(18))
        info.doubleSided = flag(18);
    if (has(19))
        info.rotationMode = flag(19);
    if (has(20))
        info.modelExtension = words[20];
    if (has(21))
        info.muzzleOnFlash = flag(21);
    return info;
}

namespace {

// A key already in the table keeps its first record.
void Register(ModelTable& table, const std::string& key, const ModelInfo& info)
{
    table.emplace(key, info);
}

}  // namespace

void LoadModelInfos(const ModelTables& tables)
{
    Log("[Loading models info]\n");
    ContentProblems problems("Models.dat");
    DataText file;
    if (!file.Open(DataFolder + "Models.dat")) {
        problems.InFile("missing; no entity or item shows a model");
        return;
    }
    std::string line;
    for (int number = 1; file.ReadLine(line); ++number) {
        // The loop header advances the number on skipped lines too, so reported numbers match the
        // file.
        problems.AtLine(number);
        const std::string clean = CleanLine(line);
        if (clean.empty())
            continue;
        Log("Loading model \"" + EscapedForLog(clean) + "\"...\n");
        if (IsNoneValue(clean))
            continue;
        int count = 0;
        const Tokens words = Tokenize(clean, ' ', count);
        // ModelInfoFromWords reads words[1] without a test, so shorter lines must be stopped here.
        if (count < 2) {
            problems.AtThisLine(
                "has a single word where a name and a model are needed; the lines after it are not read");
            return;
        }
        const std::string name = words[0];
        const ModelInfo info = ModelInfoFromWords(words, count, problems);
        // The prefixes keep three entries apart within the weapon table: the name "5" gives "w5",
        // "v5" and "a5" there, "w5" for decorations and enemies, and "5" for items.
        Register(tables.decorations, "w" + name, info);
        Register(tables.enemies, "w" + name, info);
        Register(tables.weapons, "w" + name, info);
        Register(tables.weapons, "v" + name, info);
        Register(tables.weapons, "a" + name, info);
        Register(tables.items, name, info);
        Log("Done!\n");
    }
}
