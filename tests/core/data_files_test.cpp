/*
 * Reads data files by path with the source switched between a pack file and the disk, and checks
 * which source answered, which paths are refused and what the log says. A test adds files, calls
 * Install to write and index the pack and to set the switch, then reads through ReadDataFile or
 * through Load, which records what LoadDataFile handed to its loaders. Files meant for the pack
 * must be added before Install, because the pack is written there. UsePack and gDataPack are
 * globals shared by the whole process, so the fixture puts the switch back and points the pack
 * elsewhere after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/pack/data_files.h"
#include "core/pack/data_pack.h"
#include "core/text/log.h"
#include "support/files.h"
#include "support/pack_writer.h"

namespace {

std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The same names in "Data.pak" and on disk with different contents, so a test sees which was read.
// FileExists' cache outlives a test and keys on the path, so paths carry the test's own names.
class DataFilesTest : public ::testing::Test {
protected:
    DataFilesTest() : savedUsePack_(UsePack) {}
    ~DataFilesTest() override
    {
        // This body runs before the members are destroyed, so dir_ still exists while the global
        // pack is turned away from this test's "Data.pak".
        UsePack = savedUsePack_;
        gDataPack.LoadIndex("/nonexistent/Data.pak");
    }

    // The disk copy exists as soon as this returns, while the packed copy waits in pack_ until the
    // next Install.
    void Add(const std::string& path, const std::string& packed, const std::string& onDisk)
    {
        pack_.Add(path, packed);
        WriteFileBytes(path, onDisk);
    }
    // Writes the pack anew from everything added so far, so a test may call it again in a loop to
    // change the source and keep the same files.
    void Install(bool usePack)
    {
        pack_.Write("Data.pak");
        gDataPack.LoadIndex("Data.pak");
        UsePack = usePack;
    }

    // Which loader LoadDataFile called and what it was given.
    struct Call {
        bool loaded = false;
        // "-" means the loader was not called. An empty string could not say that, since it would
        // look the same as a loader that was given no bytes.
        std::string bytes = "-";
        std::string diskPath = "-";
    };
    static Call Load(const std::string& path, DataFileOptions options = {})
    {
        Call call;
        // Both loaders answer true, so a false in loaded comes from LoadDataFile itself and not
        // from a loader.
        call.loaded = LoadDataFile(path,
                                   {.fromBytes =
                                        [&](PackBuffer& bytes) {
                                            // The bytes are copied out by length because the
                                            // buffer belongs to the caller of this loader, and a
                                            // zero byte inside them must not end the copy.
                                            call.bytes.assign(bytes.data.get(), static_cast<std::size_t>(bytes.size));
                                            return true;
                                        },
                                    .fromDiskFile =
                                        [&](const std::string& diskPath) {
                                            call.diskPath = diskPath;
                                            return true;
                                        }},
                                   options);
        return call;
    }

    // Declared before pack_, so the work folder is set up first and goes away last.
    ScopedWorkDir dir_;
    PackWriter pack_{0x5A};
    bool savedUsePack_;
};

TEST_F(DataFilesTest, ThePackWhileInUseOtherwiseTheDisk)
{
    Add("Data/Sub/File.bin", "packed", "on disk");
    for (const bool usePack : {true, false}) {
        SCOPED_TRACE(usePack ? "pack" : "disk");
        Install(usePack);
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(ReadDataFile("Data/Sub/File.bin", bytes));
        EXPECT_EQ(Text(bytes), usePack ? "packed" : "on disk");

        const Call call = Load("Data/Sub/File.bin");
        EXPECT_TRUE(call.loaded);
        // Exactly one loader runs: the pack pass gives bytes "packed" and leaves diskPath at "-",
        // the disk pass does the reverse.
        EXPECT_EQ(call.bytes, usePack ? "packed" : "-");
        EXPECT_EQ(call.diskPath, usePack ? "-" : "Data/Sub/File.bin");
    }
}

TEST_F(DataFilesTest, PackBytesStayWithTheCallerWhoAsksForThem)
{
    Add("Data/Kept.bin", "kept", "");
    Install(true);
    PackBuffer bytes;
    // The disk loader may be null here because the pack is in use and the disk branch is not
    // taken.
    ASSERT_TRUE(
        LoadDataFile("Data/Kept.bin", bytes, {.fromBytes = [](PackBuffer&) { return true; }, .fromDiskFile = nullptr}));
    // The caller's own buffer still holds the data after the call has returned, which the overload
    // without a buffer argument does not offer.
    ASSERT_TRUE(bytes.HasData());
    EXPECT_EQ(std::string(bytes.data.get(), static_cast<std::size_t>(bytes.size)), "kept");
    EXPECT_FALSE(
        LoadDataFile("Data/Kept.bin", bytes, {.fromBytes = [](PackBuffer&) { return false; }, .fromDiskFile = nullptr}))
        << "the loader's answer is the answer";
}

// An empty pack entry is as good as none; an empty disk file is found, with no bytes.
TEST_F(DataFilesTest, MissingAndEmptyFiles)
{
    Add("Data/EmptyCase.bin", "", "");
    struct Case {
        bool usePack;
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {true, "Data/MissingCase.bin", false},
        {true, "Data/EmptyCase.bin", false},
        {false, "Data/MissingCase.bin", false},
        {false, "Data/EmptyCase.bin", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.usePack ? "pack " : "disk ") + c.path);
        Install(c.usePack);
        // The vector starts with three stale bytes, so the check below shows that the output is
        // emptied on failure too, not just left alone.
        std::vector<std::uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(ReadDataFile(c.path, bytes), c.found);
        EXPECT_TRUE(bytes.empty());
        // Without the existence check a missing disk path would still go to the disk loader, which
        // answers true here. For the empty disk file that loader does run, but it receives a path,
        // so bytes stays "-" in this case as well.
        const Call call = Load(c.path, {.diskCheck = DiskCheck::FileExistsFirst});
        EXPECT_EQ(call.loaded, c.found);
        EXPECT_EQ(call.bytes, "-") << "no loader is handed a missing file";
    }
}

TEST_F(DataFilesTest, PackKeyIsThePathLowerCased)
{
    // Goes into the pack alone, with backslashes and an upper-case ending; the read below uses
    // slashes and a different case, and still has to find it.
    pack_.Add("Data\\Sprites\\Gun.PNG", "gun");
    Install(true);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadDataFile("DATA/sprites/gun.png", bytes));
    EXPECT_EQ(Text(bytes), "gun");
    EXPECT_EQ(DataFileKey("Data/Sprites\\Gun.PNG"), "data/sprites/gun.png");
    // "Other" and ".." cancel out and "." is dropped, with both kinds of separator counting, which
    // leaves "data/sprites/gun.png".
    EXPECT_EQ(DataFileKey("Data/Other\\..\\Sprites/./Gun.png"), "data/sprites/gun.png");
    UsePack = false;
    // On disk the case matters and a backslash is part of a file name, so the key keeps both; the
    // "Other/.." and "." steps in the next path are still resolved.
    EXPECT_EQ(DataFileKey("Data/Sprites\\Gun.PNG"), "Data/Sprites\\Gun.PNG");
    EXPECT_EQ(DataFileKey("Data/Other/../Sprites/./Gun.PNG"), "Data/Sprites/Gun.PNG");
    EXPECT_EQ(DataFileKey("Data/../Gun.PNG"), "Data/../Gun.PNG") << "a path outside is left as it is";
}

// A path leaving the data folder opens nothing, from the pack or the disk, even where a file of
// that name exists; one line names it and the file that asked for it.
TEST_F(DataFilesTest, PathsLeavingTheDataFolderAreRefused)
{
    // The target exists in the pack and on disk, so a false answer below means a refusal and
    // cannot come from a file that is simply absent.
    Add("Outside.bin", "packed outside", "outside on disk");
    Add("Data/Sub/File.bin", "packed", "on disk");
    struct Case {
        bool usePack;
        const char* path;
    };
    // "Data/Sub/../../Outside.bin" climbs from Sub to Data and then out of it. "Data//Outside.bin"
    // leaves a name that starts with a slash once the folder is taken off, and "Data/" leaves no
    // name at all; both are refused in the same way.
    const Case cases[] = {
        {false, "Data/Sub/../../Outside.bin"},
        {false, "Data/../Outside.bin"},
        {false, "Data//Outside.bin"},
        {false, "Outside.bin"},  // not under the data folder at all
        {true, "Data/../Outside.bin"},
        {true, "DATA\\..\\Outside.bin"},
        {true, "Data/Sub\\..\\..\\Outside.bin"},
        {true, "Data/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.usePack ? "pack " : "disk ") + c.path);
        Install(c.usePack);
        // The log is compared as a whole below, so lines from the case before, including those of
        // its Load call, have to go first.
        ClearLog();
        {
            // The asker lives only in this inner block, so its name applies to ReadDataFile and
            // not to the later Load.
            DataFileAsker asker("Data/Asking.dat");
            std::vector<std::uint8_t> bytes{1};
            EXPECT_FALSE(ReadDataFile(c.path, bytes));
            EXPECT_TRUE(bytes.empty());
        }
        EXPECT_EQ(LogText(),
                  "Refused \"" + std::string(c.path) + "\", named in \"Data/Asking.dat\": it leaves the data folder\n");
        const Call call = Load(c.path, {.diskCheck = DiskCheck::FileExistsFirst});
        EXPECT_FALSE(call.loaded);
        // "--" is the two untouched "-" marks joined together.
        EXPECT_EQ(call.bytes + call.diskPath, "--") << "no loader is called";
    }
}

// Going up and coming back inside is an ordinary path, read where it resolves.
TEST_F(DataFilesTest, UpAndBackInsideReadsTheResolvedFile)
{
    Add("Data/Sub/File.bin", "packed", "on disk");
    for (const bool usePack : {true, false}) {
        SCOPED_TRACE(usePack ? "pack" : "disk");
        Install(usePack);
        ClearLog();
        std::vector<std::uint8_t> bytes;
        // The pack path mixes in backslashes because they separate names there; the disk path has
        // slashes alone, since a backslash would belong to a file name.
        EXPECT_TRUE(ReadDataFile(usePack ? "Data\\Other\\..\\Sub/./File.bin" : "Data/Other/../Sub/./File.bin", bytes));
        EXPECT_EQ(Text(bytes), usePack ? "packed" : "on disk");
        EXPECT_EQ(LogText(), "");
    }
}

// The innermost asker names a refusal; closing it gives the outer one back.
TEST_F(DataFilesTest, InnermostAskerNamesTheRefusal)
{
    Install(false);
    ClearLog();
    std::vector<std::uint8_t> bytes;
    // No asker exists yet, so the expected line has no "named in" part.
    ReadDataFile("Data/../a", bytes);
    {
        DataFileAsker outer("Data/Outer.dat");
        {
            DataFileAsker inner("Data/States/Inner.states");
            ReadDataFile("Data/../b", bytes);
        }
        ReadDataFile("Data/../c", bytes);
        // The outer asker is still open on the main thread, yet the refusal of "d" names nobody:
        // an asker counts for its own thread only. Joining at once keeps the log order fixed and
        // keeps two threads from using bytes together.
        std::thread([&] { ReadDataFile("Data/../d", bytes); }).join();
    }
    EXPECT_EQ(LogText(),
              "Refused \"Data/../a\": it leaves the data folder\n"
              "Refused \"Data/../b\", named in \"Data/States/Inner.states\": it leaves the data folder\n"
              "Refused \"Data/../c\", named in \"Data/Outer.dat\": it leaves the data folder\n"
              "Refused \"Data/../d\": it leaves the data folder\n");
}

// FileExistsFirst keeps the first answer for a path on the main thread; a worker asks afresh.
TEST_F(DataFilesTest, DiskCheckBeforeOpening)
{
    Install(false);
    const std::string path = "Data/DiskCheckLater.bin";
    // The file does not exist yet, and this call stores that answer for the path.
    EXPECT_FALSE(Load(path, {.diskCheck = DiskCheck::FileExistsFirst}).loaded);
    EXPECT_TRUE(Load(path).loaded) << "opening directly leaves the answer to the loader";
    WriteFileBytes(path, "now here");
    EXPECT_FALSE(Load(path, {.diskCheck = DiskCheck::FileExistsFirst}).loaded) << "cached";
    EXPECT_TRUE(Load(path, {.thread = ReadThread::Worker, .diskCheck = DiskCheck::FileExistsFirst}).loaded);
}

// Worker threads read at once, each through a pack stream of its own; run under ThreadSanitizer too.
TEST_F(DataFilesTest, WorkerThreadsReadAtOnce)
{
    constexpr int kFiles = 6;
    auto name = [](int i) { return "Data/Threads/F" + std::to_string(i) + ".bin"; };
    // Length, letter and ending all depend on the file and its source: file 3 from the pack is 500
    // + 3 * 37 = 611 times 'd', then "pack". Bytes from another file or source therefore show up
    // as a difference.
    auto content = [](int i, const char* where) { return std::string(500 + i * 37, char('a' + i)) + where; };
    for (int i = 0; i < kFiles; ++i)
        Add(name(i), content(i, "pack"), content(i, "disk"));
    for (const bool usePack : {true, false}) {
        SCOPED_TRACE(usePack ? "pack" : "disk");
        Install(usePack);
        // Each thread writes to its own element, which needs no lock for int elements; a
        // vector<bool> packs its elements together and would not allow it.
        std::vector<int> wrong(4, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // t is captured by value because the loop changes it while threads run. The rest is
            // captured by reference and stays alive until the join below.
            threads.emplace_back([&, t] {
                std::vector<std::uint8_t> bytes;
                for (int round = 0; round < 20; ++round) {
                    // The threads start on different files and move on in step: thread 1 reads
                    // file 1 first and wraps round to file 0 in round 5. Twenty rounds take each
                    // thread through all six files.
                    const int i = (t + round) % kFiles;
                    const DataFileOptions worker{.thread = ReadThread::Worker, .diskCheck = DiskCheck::FileExistsFirst};
                    if (!ReadDataFile(name(i), bytes, worker) || Text(bytes) != content(i, usePack ? "pack" : "disk"))
                        ++wrong[t];
                }
            });
        }
        // The join has to come before wrong is read and before the next pass, whose Install
        // reloads the global pack that the threads read from.
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(wrong, std::vector<int>(4, 0));
    }
}

}  // namespace
