#include "definitions/models/model_info_reader.h"

#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text.h"
#include "definitions/common/word_numbers.h"

ModelInfo ModelInfoFromWords(const Tokens& words, int count)
{
    ModelInfo info;
    // Words the line does not have read as empty, so a short line gives zeros, not old words.
    info.modelName = words[1];
    for (int axis = 0; axis < 3; ++axis)
        info.modelOffset[axis] = WordToFloat(words[2 + axis]);
    info.flag = WordToInt(words[5]);
    info.yawOffset = WordToFloat(words[6]);

    auto has = [count](int word) { return count > word; };
    auto flag = [&words](int word) { return WordToInt(words[word]) != 0; };
    if (has(7))
        info.scale = WordToFloat(words[7]);
    if (has(8))
        info.viewFactorX = WordToFloat(words[8]);
    if (has(9))
        info.viewFactorY = WordToFloat(words[9]);
    if (has(10))
        info.outlineFactor = WordToFloat(words[10]);
    if (has(11))
        info.shadowDistance = WordToFloat(words[11]);
    if (has(12))
        info.shadowScale = WordToFloat(words[12]);
    if (has(13))
        info.keepOnLoad = flag(13);
    if (has(14))
        info.footprintCollision = flag(14);
    if (has(15))
        info.transparent = flag(15);
    if (has(16))
        info.scatterRadius = static_cast<float>(WordToInt(words[16]));
    if (has(17))
        info.number = WordToInt(words[17]);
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
    DataText file;
    if (!file.Open(DataFolder + "Models.dat"))
        return;
    std::string line;
    while (file.ReadLine(line)) {
        const std::string clean = CleanLine(line);
        if (clean.empty())
            continue;
        Log("Loading model \"" + clean + "\"...\n");
        if (IsNoneValue(clean))
            continue;
        int count = 0;
        const Tokens words = Tokenize(clean, ' ', count);
        if (count < 2)
            return;
        const std::string name = words[0];
        const ModelInfo info = ModelInfoFromWords(words, count);
        Register(tables.decorations, "w" + name, info);
        Register(tables.enemies, "w" + name, info);
        Register(tables.weapons, "w" + name, info);
        Register(tables.weapons, "v" + name, info);
        Register(tables.weapons, "a" + name, info);
        Register(tables.items, name, info);
        Log("Done!\n");
    }
}
