#include <gtest/gtest.h>

#include <filesystem>

#include "core/io/replace_file.h"
#include "core/settings/database_file.h"
#include "core/settings/settings.h"
#include "core/vars/save_database.h"
#include "support/files.h"

namespace {

class SaveDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory("Saves");
        gSettings = &settings;
    }
    void TearDown() override
    {
        FlushDatabase();
        gSettings = nullptr;
    }

    void Set(const char* name, const char* value)
    {
        settings.database[name] = value;
        NoteDatabaseChanged();
    }

    ScopedWorkDir dir;
    Settings settings{"Config.ini"};
};

TEST_F(SaveDatabaseTest, TheOnlyVariableGivesItsCountLineThenItsNameAndValue)
{
    Set("db.coins", "5");
    FlushDatabase();
    EXPECT_EQ(ReadFileBytes(kDatabasePath), "1\ndb.coins 5\n");
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(kDatabasePath)));
}

// A loop script may write every frame: the file is written at the frame's end, from the variables
// as they stand then, and the next frame's end finds the write before it finished.
TEST_F(SaveDatabaseTest, TheFramesEndWritesWhatChangedAndTheNextEndFindsItOnDisk)
{
    Set("db.coins", "5");
    Set("db.coins", "6");
    EXPECT_FALSE(std::filesystem::exists(kDatabasePath)) << "written before the frame's end";
    WriteChangedDatabase();

    Set("db.gems", "1");
    const std::string firstFrame = "1\ndb.coins 6\n";
    WriteChangedDatabase();
    // A kill now would lose at most the second frame's change.
    const std::string afterSecondEnd = ReadFileBytes(kDatabasePath);
    EXPECT_TRUE(afterSecondEnd == firstFrame || afterSecondEnd == FormatDatabase(settings.database)) << afterSecondEnd;
    FlushDatabase();
    EXPECT_EQ(ReadFileBytes(kDatabasePath), FormatDatabase(settings.database));

    // Nothing changed: no write.
    std::filesystem::remove(kDatabasePath);
    WriteChangedDatabase();
    FlushDatabase();
    EXPECT_FALSE(std::filesystem::exists(kDatabasePath));
}

TEST_F(SaveDatabaseTest, AFailedWriteKeepsTheOldBytesAndLogsOnceUntilAWriteSucceeds)
{
    Set("db.coins", "5");
    FlushDatabase();
    const std::string old = ReadFileBytes(kDatabasePath);

    // A folder where the temporary goes: every write fails before the target is touched.
    std::filesystem::create_directory(TemporaryPathFor(kDatabasePath));
    Set("db.coins", "6");
    WriteChangedDatabase();
    Set("db.gems", "1");
    FlushDatabase();
    EXPECT_EQ(ReadFileBytes(kDatabasePath), old);
    EXPECT_EQ(LogText(), "Failed to write \"Saves/db.txt\"\n");

    std::filesystem::remove(TemporaryPathFor(kDatabasePath));
    NoteDatabaseChanged();
    FlushDatabase();
    EXPECT_EQ(ReadFileBytes(kDatabasePath), FormatDatabase(settings.database));

    // Failing again after a success is news again.
    std::filesystem::create_directory(TemporaryPathFor(kDatabasePath));
    NoteDatabaseChanged();
    FlushDatabase();
    EXPECT_EQ(LogText(), "Failed to write \"Saves/db.txt\"\nFailed to write \"Saves/db.txt\"\n");
}

}  // namespace
