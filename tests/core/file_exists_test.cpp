/*
 * Checks where FileExists looks, in the pack, on disk or both, and when its cached answer is used,
 * skipped or replaced. SetUp installs a small pack with one filled and one empty entry, and each
 * test sets UsePack itself before asking. The order of the calls matters, since a plain call
 * leaves an answer behind that later calls for the same path get back.
 */
#include <gtest/gtest.h>

#include "core/pack/data_pack.h"
#include "core/pack/file_exists.h"
#include "support/files.h"
#include "support/pack_writer.h"

namespace {

// The cache lives for the process and is keyed by path, so each test uses paths of its own.
class FileExistsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedUsePack_ = UsePack;
        PackWriter(0x10).Add("Data/InPack.png", "png").Add("Data/Empty.png", "").Write("Data.pak");
        gDataPack.LoadIndex("Data.pak");
    }
    void TearDown() override
    {
        UsePack = savedUsePack_;
        // Runs while dir still exists, so the global pack lets go of this test's "Data.pak" before
        // the folder is gone.
        gDataPack.LoadIndex("/nonexistent/Data.pak");
    }
    ScopedWorkDir dir;
    bool savedUsePack_ = true;
};

TEST_F(FileExistsTest, WithThePackOnlyCheckDiskLooksAtTheDisk)
{
    UsePack = true;
    WriteFileBytes("Saves/Slot1.save", "x");
    EXPECT_TRUE(FileExists("data/inpack.PNG"));
    EXPECT_FALSE(FileExists("Data/Empty.png")) << "an empty entry counts as absent";
    EXPECT_FALSE(FileExists("Saves/Slot1.save"));
    // The call above has stored a "no" for this path, so Refresh is needed to have the disk looked
    // at.
    EXPECT_TRUE(FileExists("Saves/Slot1.save", FileLookup::PackThenDisk, ExistsMode::Refresh));
    EXPECT_TRUE(FileExists("Data/InPack.png", FileLookup::DataSource, ExistsMode::WorkerThread))
        << "through a stream of its own";
}

TEST_F(FileExistsTest, CachedAnswerHoldsUntilRefreshed)
{
    UsePack = false;
    EXPECT_FALSE(FileExists("Saves/Slot2.save"));
    WriteFileBytes("Saves/Slot2.save", "x");
    EXPECT_FALSE(FileExists("Saves/Slot2.save")) << "cached";
    EXPECT_TRUE(FileExists("Saves/Slot2.save", FileLookup::DataSource, ExistsMode::WorkerThread))
        << "thread-safe mode skips the cache";
    // Still the first stored answer, although the file exists and the worker call has just said
    // so.
    EXPECT_FALSE(FileExists("Saves/Slot2.save")) << "and does not write it";
    EXPECT_TRUE(FileExists("Saves/Slot2.save", FileLookup::DataSource, ExistsMode::Refresh));
    EXPECT_TRUE(FileExists("Saves/Slot2.save")) << "refresh stored the new answer";
    EXPECT_FALSE(FileExists("Data/InPack.png", FileLookup::DataSource, ExistsMode::WorkerThread))
        << "the pack is not used";
}

}  // namespace
