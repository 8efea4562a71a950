/*
 * Checks that ReplaceFile leaves either the complete new bytes or the untouched old file. The
 * bytes go through a temporary whose name TemporaryPathFor gives, so the tests put obstacles at
 * that name or at the target and then look at both paths. The fixture gives each test its own
 * working folder, in which Scripts does not exist until a test makes it.
 */
#include "core/io/replace_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/files.h"

namespace fs = std::filesystem;

namespace {

class ReplaceFileTest : public testing::Test {
protected:
    std::string Target() const { return (dir.Path() / "Scripts" / "CourtyardEnt.script").string(); }
    // Also brings back the Scripts folder when it is gone, which the loop over the failure cases
    // relies on.
    void WriteOld() { WriteFileBytes(Target(), "old bytes"); }

    ScopedWorkDir dir;
};

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesAnOldOneLeavingNoTemporary)
{
    fs::create_directories(dir.Path() / "Scripts");
    ASSERT_TRUE(ReplaceFile(Target(), "first"));
    EXPECT_EQ(ReadFileBytes(Target()), "first");
    // The length is given because the text holds a NUL; a write that stopped there would leave
    // only "a".
    ASSERT_TRUE(ReplaceFile(Target(), std::string("a\0b", 3)));
    EXPECT_EQ(ReadFileBytes(Target()), std::string("a\0b", 3));
    // A temporary left by an earlier crash is simply written over.
    WriteFileBytes(TemporaryPathFor(Target()), "stale and longer than the new bytes");
    ASSERT_TRUE(ReplaceFile(Target(), ""));
    EXPECT_TRUE(fs::exists(Target()));
    EXPECT_EQ(ReadFileBytes(Target()), "");
    EXPECT_FALSE(fs::exists(TemporaryPathFor(Target())));
}

TEST_F(ReplaceFileTest, AFailureKeepsTheOldFileAndRemovesOnlyItsOwnTemporary)
{
    struct Case {
        const char* what;
        void (*prepare)(const std::string& target);
        bool oldFile;         // the target was a file holding "old bytes"
        bool temporaryStays;  // what stands at the temporary's name was not made by the write
    };
    const Case cases[] = {
        {"the temporary's name is a folder",
         [](const std::string& target) { fs::create_directories(TemporaryPathFor(target) + "/inside"); }, true, true},
        {"the temporary's name is a link",
         [](const std::string& target) { fs::create_symlink("/dev/null", TemporaryPathFor(target)); }, true, true},
        {"the target is a folder with files",
         [](const std::string& target) {
             // The old file has to go first, since the next line needs a folder of the same name.
             // A folder that holds a file cannot be replaced by renaming a file onto it.
             fs::remove(target);
             WriteFileBytes(target + "/kept", "kept");
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.Path() / "Scripts");
        WriteOld();
        c.prepare(Target());
        EXPECT_FALSE(ReplaceFile(Target(), "new bytes"));
        if (c.oldFile)
            EXPECT_EQ(ReadFileBytes(Target()), "old bytes");
        else
            EXPECT_EQ(ReadFileBytes(Target() + "/kept"), "kept");
        // symlink_status looks at the link itself and not at what it points to.
        EXPECT_EQ(fs::exists(fs::symlink_status(TemporaryPathFor(Target()))), c.temporaryStays);
    }
}

TEST_F(ReplaceFileTest, AMissingFolderIsNotMade)
{
    EXPECT_FALSE(ReplaceFile(Target(), "bytes"));
    EXPECT_FALSE(fs::exists(dir.Path() / "Scripts"));
}

// A full disk, as far as the process can tell: the file size limit holds for root too.
TEST_F(ReplaceFileTest, AWriteCutShortKeepsTheOldFile)
{
    WriteOld();
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that ReplaceFile can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered, so the process may raise it again afterwards.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = ReplaceFile(Target(), "more than four bytes");
    // Restored before the checks, because the limit would also cut other files this process
    // writes, such as redirected test output.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFileBytes(Target()), "old bytes");
    EXPECT_FALSE(fs::exists(TemporaryPathFor(Target())));
}

}  // namespace
