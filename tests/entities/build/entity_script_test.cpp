/*
 * Checks how placed objects become a level script and how that script reaches the disk. The text
 * is compared first, straight from lists of records. The later tests then save into a fresh data
 * folder and read the file and the log back. Together they cover replacing an earlier script,
 * making the folder again, failing without harm to the old script, and refusing names that lead
 * elsewhere.
 */
#include "entities/build/entity_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/io/replace_file.h"
#include "core/text/log.h"
#include "support/files.h"
#include "support/scoped_data_folder.h"

namespace fs = std::filesystem;

namespace {

PlacedObjectRecord Barrel()
{
    return {"Barrel", {192.0f, 0.0f, 640.0f}, {0.0f, 180.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
}

TEST(EntityScriptText, OneLinePerObjectInPlacingOrderInsideTheProcedure)
{
    // Rotation and scale hold three different numbers each, so a swapped pair shows in the text:
    // 1, 2, 3 must come out as 1 3 2. The seven-digit z forces rounding and the exponent form.
    const PlacedObjectRecord urn{"Urn", {-8.0f, 16.5f, -1234567.0f}, {1.0f, 2.0f, 3.0f}, {0.25f, 0.5f, 2.0f}};
    struct Case {
        const char* what;
        std::vector<PlacedObjectRecord> objects;
        std::string text;
    };
    // The comparison is exact: each entity line keeps a space before its line break, and nothing
    // follows "end".
    const Case cases[] = {
        {"none", {}, "procedure LoadEntities\nend"},
        {"a barrel on the floor turned to yaw 180",
         {Barrel()},
         "procedure LoadEntities\nentity spawnatpos Barrel 192 -640 0 0 0 180 1 1 1 \nend"},
        // Grid z is the stored z negated; rotation and scale go x, z, y; six significant digits.
        {"two in placing order",
         {Barrel(), urn},
         "procedure LoadEntities\nentity spawnatpos Barrel 192 -640 0 0 0 180 1 1 1 \n"
         "entity spawnatpos Urn -8 1.23457e+06 16.5 1 3 2 0.25 2 0.5 \nend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EntityScriptText(c.objects), c.text);
    }
}

class EntityScriptSaveTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir.Path() / "Data" / "Scripts"); }
    fs::path Script(const std::string& name) const { return dir.Path() / "Data" / "Scripts" / name; }

    // Members are built in this order and destroyed in reverse, so the work folder outlasts the
    // data folder setting.
    ScopedWorkDir dir;
    ScopedDataFolder data{"Data/"};
};

TEST_F(EntityScriptSaveTest, WritesTheMapsScriptOnDiskAlsoWhileThePackIsInUseAndTwiceUnderOneName)
{
    UsePack = true;
    ASSERT_TRUE(SaveEntityScript("Courtyard.map", {}));
    EXPECT_EQ(ReadFileBytes(Script("CourtyardEnt.script")), "procedure LoadEntities\nend");
    ASSERT_TRUE(SaveEntityScript("Courtyard.map", {Barrel()}));
    EXPECT_EQ(ReadFileBytes(Script("CourtyardEnt.script")),
              "procedure LoadEntities\nentity spawnatpos Barrel 192 -640 0 0 0 180 1 1 1 \nend");
    // A single entry means the second save replaced the script and left no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Script("")), fs::directory_iterator()), 1);
    EXPECT_EQ(LogText(), "");
}

TEST_F(EntityScriptSaveTest, AMissingScriptsFolderIsMadeAndTheScriptWrittenThroughItsTemporary)
{
    // This removes only an empty folder, which holds here because nothing has been saved yet.
    fs::remove(Script(""));
    ASSERT_TRUE(SaveEntityScript("Courtyard.map", {Barrel()}));
    EXPECT_EQ(ReadFileBytes(Script("CourtyardEnt.script")),
              "procedure LoadEntities\nentity spawnatpos Barrel 192 -640 0 0 0 180 1 1 1 \nend");
    EXPECT_FALSE(fs::exists(TemporaryPathFor(Script("CourtyardEnt.script").string())));
    EXPECT_EQ(LogText(), "");

    // A plain file where the folder belongs: no script, one line.
    fs::remove_all(Script(""));
    // The path is spelled out because Script("") ends in a separator, which cannot name a plain
    // file.
    WriteFileBytes(dir.Path() / "Data" / "Scripts", "not a folder");
    EXPECT_FALSE(SaveEntityScript("Courtyard.map", {Barrel()}));
    EXPECT_EQ(LogText(), "Failed to save entities to \"Data/Scripts/CourtyardEnt.script\"\n");
}

TEST_F(EntityScriptSaveTest, AFailedWriteKeepsTheOldScriptAndSaysSo)
{
    WriteFileBytes(Script("CourtyardEnt.script"), "old script");
    // A folder occupying the temporary's name makes the write fail before the old script is
    // touched.
    fs::create_directory(TemporaryPathFor(Script("CourtyardEnt.script").string()));
    EXPECT_FALSE(SaveEntityScript("Courtyard.map", {Barrel()}));
    EXPECT_EQ(ReadFileBytes(Script("CourtyardEnt.script")), "old script");
    EXPECT_EQ(LogText(), "Failed to save entities to \"Data/Scripts/CourtyardEnt.script\"\n");
}

TEST_F(EntityScriptSaveTest, AMapNameThatCannotNameAFileInsideScriptsIsRefused)
{
    const fs::path outside = dir.Path() / "outside.map";
    struct Case {
        std::string mapFile;
        std::string shownPath;
    };
    // The shown paths drop the map name's last four characters, so "abc" and ".map" both leave an
    // empty name before "Ent.script".
    const Case cases[] = {
        {"abc", "Data/Scripts/Ent.script"},
        {".map", "Data/Scripts/Ent.script"},
        {"../x.map", "Data/Scripts/../xEnt.script"},
        {"Sub/../../x.map", "Data/Scripts/Sub/../../xEnt.script"},
        {outside.string(), "Data/Scripts/" + (dir.Path() / "outside").string() + "Ent.script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapFile);
        // Each case must log exactly its own line, so the previous one's is dropped first.
        ClearLog();
        EXPECT_FALSE(SaveEntityScript(c.mapFile, {Barrel()}));
        EXPECT_EQ(LogText(), "Failed to save entities to \"" + c.shownPath + "\"\n");
    }
    // Nothing was written and no folder made, inside the data folder or beside it.
    EXPECT_TRUE(fs::is_empty(Script("")));
    // Both "../x.map" and "Sub/../../x.map" would resolve to this file.
    EXPECT_FALSE(fs::exists(dir.Path() / "Data" / "xEnt.script"));
    EXPECT_FALSE(fs::exists(dir.Path() / "xEnt.script"));
    EXPECT_FALSE(fs::exists(dir.Path() / "outsideEnt.script"));
}

}  // namespace
