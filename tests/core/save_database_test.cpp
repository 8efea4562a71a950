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
    void TearDown() override { gSettings = nullptr; }

    ScopedWorkDir dir;
    Settings settings{"Config.ini"};
};

TEST_F(SaveDatabaseTest, TheOnlyVariableGivesItsCountLineThenItsNameAndValue)
{
    settings.database["db.coins"] = "5";
    SaveDatabase();
    EXPECT_EQ(ReadFileBytes(kDatabasePath), "1\ndb.coins 5\n");
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(kDatabasePath)));
}

TEST_F(SaveDatabaseTest, AFailedWriteKeepsTheOldBytesAndLogsOnceUntilAWriteSucceeds)
{
    settings.database["db.coins"] = "5";
    SaveDatabase();
    const std::string old = ReadFileBytes(kDatabasePath);

    // A folder where the temporary goes: every write fails before the target is touched.
    std::filesystem::create_directory(TemporaryPathFor(kDatabasePath));
    settings.database["db.coins"] = "6";
    SaveDatabase();
    settings.database["db.gems"] = "1";
    SaveDatabase();
    EXPECT_EQ(ReadFileBytes(kDatabasePath), old);
    EXPECT_EQ(LogText(), "Failed to write \"Saves/db.txt\"\n");

    std::filesystem::remove(TemporaryPathFor(kDatabasePath));
    SaveDatabase();
    EXPECT_EQ(ReadFileBytes(kDatabasePath), FormatDatabase(settings.database));

    // Failing again after a success is news again.
    std::filesystem::create_directory(TemporaryPathFor(kDatabasePath));
    SaveDatabase();
    EXPECT_EQ(LogText(), "Failed to write \"Saves/db.txt\"\nFailed to write \"Saves/db.txt\"\n");
}

}  // namespace
