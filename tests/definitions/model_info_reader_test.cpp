/*
 * Checks how LoadModelInfos turns the lines of "Models.dat" into entries of four tables, and what
 * it logs on the way. A test hands its file text to Load, which installs it in the data source and
 * runs the reader; the test then looks at the tables and at the log. The suite runs each test
 * twice, with the file on disk and in a pack, so both sources must give the same values and the
 * same log text.
 */
#include <gtest/gtest.h>

#include <string>

#include "definitions/models/model_info_reader.h"
#include "support/files.h"
#include "support/game_data.h"

namespace {

class ModelInfoReader : public ::testing::TestWithParam<DataSource> {
protected:
    ScopedWorkDir dir;
    GameData data{GetParam()};
    ModelTable decorations, enemies, weapons, items;

    // The text has to be added and installed before the reader runs. The order of the tables in
    // the braces decides which one gets which keys.
    void Load(const std::string& modelsDat)
    {
        data.Add("Models.dat", modelsDat).Install();
        LoadModelInfos({decorations, enemies, weapons, items});
    }
};

TEST_P(ModelInfoReader, SevenWordLineRegistersSixKeysWithDefaults)
{
    Load("Barrel BarrelModel 1 2 3 5 45\r\n");
    // The six keys are one "w" key in each of these two tables, three prefixed keys in weapons and
    // the bare name in items.
    for (ModelTable* table : {&decorations, &enemies})
        ASSERT_EQ(table->count("wBarrel"), 1u);
    ASSERT_EQ(weapons.size(), 3u);
    // With the size already fixed at 3, a sum of 3 leaves no room for another key.
    EXPECT_EQ(weapons.count("vBarrel") + weapons.count("aBarrel") + weapons.count("wBarrel"), 3u);
    ASSERT_EQ(items.count("Barrel"), 1u);
    const ModelInfo& m = items.at("Barrel");
    EXPECT_EQ(m.modelName, "BarrelModel");
    EXPECT_FLOAT_EQ(m.modelOffset[0], 1.0f);
    EXPECT_FLOAT_EQ(m.modelOffset[2], 3.0f);
    EXPECT_EQ(m.flag, 5);
    EXPECT_FLOAT_EQ(m.yawOffset, 45.0f);
    // The line ends at its seventh word, 45, so the values from here on are the defaults.
    EXPECT_FLOAT_EQ(m.scale, 1.0f);
    EXPECT_FLOAT_EQ(m.outlineFactor, 1.0f);
    EXPECT_FLOAT_EQ(m.shadowDistance, 48.0f);
    EXPECT_FLOAT_EQ(m.shadowScale, 1.0f);
    EXPECT_TRUE(m.keepOnLoad);
    EXPECT_TRUE(m.footprintCollision);
    EXPECT_FALSE(m.transparent);
    EXPECT_EQ(m.modelExtension, ".md3");
    EXPECT_EQ(m.cachedModel.get(), nullptr);
    // The quoted line has no carriage return, although the file ends its lines with CR LF.
    EXPECT_EQ(LogText(), "[Loading models info]\nLoading model \"Barrel BarrelModel 1 2 3 5 45\"...\nDone!\n");
}

TEST_P(ModelInfoReader, OptionalWordsByPosition)
{
    // 20 words: no extension word yet; 22 words: extension and the muzzle flag.
    Load(
        "A m 0 0 0 0 0 2 3 4 5 6 7 0 0 1 12 9 1 1\n"
        "B m 0 0 0 0 0 1 1 1 1 48 1 1 1 0 0 0 0 0 .obj 1\n");
    // Counted from 0, word 7 is the scale and word 19 the rotation mode. A's values from 2 to 7
    // all differ, so two swapped columns would show.
    const ModelInfo& a = items.at("A");
    EXPECT_FLOAT_EQ(a.scale, 2.0f);
    EXPECT_FLOAT_EQ(a.viewFactorX, 3.0f);
    EXPECT_FLOAT_EQ(a.viewFactorY, 4.0f);
    EXPECT_FLOAT_EQ(a.outlineFactor, 5.0f);
    EXPECT_FLOAT_EQ(a.shadowDistance, 6.0f);
    EXPECT_FLOAT_EQ(a.shadowScale, 7.0f);
    EXPECT_FALSE(a.keepOnLoad);
    EXPECT_FALSE(a.footprintCollision);
    EXPECT_TRUE(a.transparent);
    EXPECT_FLOAT_EQ(a.scatterRadius, 12.0f);
    EXPECT_EQ(a.number, 9);
    EXPECT_TRUE(a.doubleSided);
    EXPECT_TRUE(a.rotationMode);
    EXPECT_EQ(a.modelExtension, ".md3");
    EXPECT_FALSE(a.muzzleOnFlash);
    const ModelInfo& b = items.at("B");
    EXPECT_EQ(b.modelExtension, ".obj");
    EXPECT_TRUE(b.muzzleOnFlash);
}

TEST_P(ModelInfoReader, SkipsAndEndsAsTheFileSays)
{
    Load(
        "// a comment line\n"
        "\n"
        "First one 1 // trailing comment\n"
        "First other\n"
        "Skipped None\n"
        "Second two\n"
        "Single\n"
        "Third three\n");
    // First and Second remain: "Skipped None" makes no entry.
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(items.at("First").modelName, "one");  // the first line of a name wins
    EXPECT_EQ(items.count("Third"), 0u);            // a one-word line ended the reading
    // A short line reads its missing words as empty: zeros, not words of another line.
    EXPECT_FLOAT_EQ(items.at("Second").modelOffset[0], 0.0f);
    EXPECT_FLOAT_EQ(items.at("Second").yawOffset, 0.0f);
    EXPECT_EQ(LogText(),
              "[Loading models info]\n"
              "Loading model \"First one 1 \"...\n"
              "\"Models.dat\" line 3: has 4 words where 7 are needed; the missing numbers read as 0\n"
              "\"Models.dat\" line 3: word 3: \"\" is not a number; read as 0\n"
              "Done!\n"
              "Loading model \"First other\"...\n"
              "\"Models.dat\" line 4: has 2 words where 7 are needed; the missing numbers read as 0\n"
              "Done!\n"
              "Loading model \"Skipped None\"...\n"
              "Loading model \"Second two\"...\n"
              "\"Models.dat\" line 6: has 2 words where 7 are needed; the missing numbers read as 0\n"
              "Done!\n"
              "Loading model \"Single\"...\n"
              "\"Models.dat\" line 7: has a single word where a name and a model are needed; the lines after it "
              "are not read\n");
}

INSTANTIATE_TEST_SUITE_P(BothSources, ModelInfoReader, ::testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return std::string(DataSourceName(info.param)); });

}  // namespace
