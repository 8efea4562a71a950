/*
 * Builds pack files with PackWriter, loads them into a DataPack and checks what its index and
 * reads give for sound and for damaged packs. The damage tests patch or cut the bytes between
 * building and loading. The entry count sits at byte 1, and an index record holds a four-byte name
 * length at 0, an eight-byte content offset at 4, an eight-byte size at 12 and the name from 20.
 * Loading and reading are expected to return true even when something is wrong, so the tests judge
 * by the index size, the buffer's content and the log.
 */
#include <gtest/gtest.h>

#include "core/pack/data_pack.h"
#include "support/files.h"
#include "support/pack_writer.h"

namespace {

// Gives an empty string when the buffer has no data, and otherwise copies by size so that zero
// bytes are kept.
std::string Content(PackBuffer& buffer)
{
    return buffer.HasData() ? std::string(buffer.data.get(), static_cast<std::size_t>(buffer.size)) : std::string();
}

class DataPackTest : public ::testing::Test {
protected:
    // Loads the pack from bytes written to "Data.pak" in the test's own folder.
    void Load(const std::string& bytes)
    {
        WriteFileBytes("Data.pak", bytes);
        // True is expected for damaged packs too; what was lost shows in Index() and in the log.
        EXPECT_TRUE(pack.LoadIndex("Data.pak"));
    }
    // A missing name, an empty entry and a failed read all come back as "". A test that has to
    // tell them apart looks at the log or the index as well.
    std::string Read(const std::string& name)
    {
        PackBuffer buffer;
        EXPECT_TRUE(pack.ReadFile(buffer, name));
        return Content(buffer);
    }

    ScopedWorkDir dir;
    // Declared after dir, so the pack is destroyed before its work folder goes.
    DataPack pack;
};

TEST_F(DataPackTest, FindsNamesWhateverTheirCaseAndSeparators)
{
    PackWriter writer(0x5A);
    // One name with backslashes, one with slashes and one with both, because the lookup treats a
    // mixed name differently from the other two.
    writer.Add("Data\\Sprites\\Imp.PNG", "imp bytes")
        .Add("data/Scripts/Menu.script", "menu\r\nline")
        .Add("DATA/Mixed\\Sep.txt", "mixed");
    Load(writer.Bytes());

    EXPECT_EQ(pack.Key(), 0x5A);
    EXPECT_EQ(Read("Data/Sprites/Imp.png"), "imp bytes");
    EXPECT_EQ(Read("DATA\\SCRIPTS\\MENU.SCRIPT"), "menu\r\nline");
    EXPECT_EQ(Read("Data/Mixed\\Sep.txt"), "mixed");
    // Stored is "data/mixed\sep.txt". This request swaps both of its separators and is found; the
    // next one changes just the second and is not.
    EXPECT_EQ(Read("Data\\Mixed/Sep.txt"), "mixed") << "the exact mirror of a mixed name";
    EXPECT_EQ(Read("Data/Mixed/Sep.txt"), "") << "other mixtures are not found";
    EXPECT_EQ(Read("Data/Missing.dat"), "");
}

TEST_F(DataPackTest, FirstOfTwoEqualLowerCasedNamesWins)
{
    Load(PackWriter(7).Add("Data/A.txt", "first").Add("data/a.TXT", "second").Bytes());
    // Both names become "data/a.txt", and the later one neither replaces the entry nor adds
    // another.
    EXPECT_EQ(pack.Index().size(), 1u);
    EXPECT_EQ(Read("data/a.txt"), "first");
}

TEST_F(DataPackTest, EmptyEntryAndMissingNameGiveEmptyBuffers)
{
    Load(PackWriter(1).Add("Data/empty.txt", "").Bytes());
    PackBuffer buffer;
    pack.ReadFile(buffer, "Data/empty.txt");
    EXPECT_FALSE(buffer.HasData());
    pack.ReadFile(buffer, "Data/nothing.txt");
    EXPECT_FALSE(buffer.HasData());
    EXPECT_EQ(buffer.size, 0);
    std::string line;
    EXPECT_FALSE(std::getline(buffer.GetStream(), line)) << "an empty buffer's stream is at its end";
}

TEST_F(DataPackTest, ReadingASecondFileReplacesTheFirstAndItsStream)
{
    Load(PackWriter(0xFF).Add("Data/one.txt", "one\nline").Add("Data/two.txt", "two").Bytes());
    PackBuffer buffer;
    pack.ReadFile(buffer, "Data/one.txt");
    std::string line;
    // Stops after the first line on purpose, so "line" is still waiting in the stream when the
    // second file is read. If the old stream survived, the next getline would give "line" and not
    // "two".
    std::getline(buffer.GetStream(), line);
    EXPECT_EQ(line, "one");

    pack.ReadFile(buffer, "Data/two.txt");
    EXPECT_EQ(buffer.size, 3);
    std::getline(buffer.GetStream(), line);
    EXPECT_EQ(line, "two");
}

TEST_F(DataPackTest, OwnStreamReadsTheSameBytes)
{
    // The length 3 is given because the content starts with a zero byte, and a string made from
    // the bare literal would be empty.
    Load(PackWriter(0x33).Add("Data/x.bin", std::string("\0\x01\xFF", 3)).Bytes());
    PackBuffer buffer;
    pack.ReadFileOwnStream(buffer, "data/X.BIN");
    EXPECT_EQ(Content(buffer), std::string("\0\x01\xFF", 3));
}

TEST_F(DataPackTest, CountZeroOrTooShortForACountGivesAnEmptyIndex)
{
    Load(PackWriter(9).Bytes());
    EXPECT_TRUE(pack.Index().empty());
    // Two bytes cannot hold the byte in front and the four-byte count, so this takes the "too
    // short" path and not the path for a count of zero.
    Load(std::string("\x09\x01", 2));
    EXPECT_TRUE(pack.Index().empty());
    EXPECT_NE(LogText().find("too short"), std::string::npos);
}

// Damaged packs: a good entry before and after the damaged one where the damage allows.
class DamagedPackTest : public DataPackTest {
protected:
    PackWriter writer{0x42};
    void SetUp() override
    {
        // The damaged entry is record 1, between two good ones, so a test can show whether reading
        // goes on after it.
        writer.Add("Data/good1.txt", "good one").Add("Data/bad.txt", "bad").Add("Data/good2.txt", "good two");
    }
};

TEST_F(DamagedPackTest, NegativeSizeSkipsOnlyThatEntry)
{
    std::string bytes = writer.Bytes();
    // Offset 12 in the record is the size. The name length before it is intact, so the reader
    // still knows where record 2 starts.
    PutLittleEndian64(bytes, writer.IndexRecordOffset(1) + 12, -5);
    Load(bytes);
    EXPECT_EQ(Read("Data/good1.txt"), "good one");
    EXPECT_EQ(Read("Data/bad.txt"), "");
    EXPECT_EQ(Read("Data/good2.txt"), "good two");
    EXPECT_NE(LogText().find("[Data pack] Data.pak: entry 1 \"data/bad.txt\" has a negative size"), std::string::npos);
}

TEST_F(DataPackTest, NamesInItsProblemLinesCannotSplitTheLog)
{
    PackWriter writer(0x42);
    // Written to the log as it is, the line break in the first name would make "Data/forged.txt"
    // look like a line of its own.
    writer.Add("Data/bad\nData/forged.txt", "bad").Add("Data/far\r.txt", "far").Add("Data/cut\n.txt", "cccc");
    std::string bytes = writer.Bytes();
    PutLittleEndian64(bytes, writer.IndexRecordOffset(0) + 12, -5);
    PutLittleEndian64(bytes, writer.IndexRecordOffset(1) + 4, 1'000'000);
    Load(bytes);
    // The index was loaded while entry 2 was whole. The file now ends two bytes into its four
    // bytes of content, so the failure comes at the read and not at the load.
    WriteFileBytes("Data.pak", bytes.substr(0, writer.ContentOffset(2) + 2));
    EXPECT_EQ(Read("Data/Cut\n.txt"), "");
    // The two index lines show the lower-cased names from the index, while the last one shows the
    // name as the caller spelled it.
    EXPECT_EQ(LogText(),
              "[Data pack] Data.pak: entry 0 \"data/bad\\x0Adata/forged.txt\" has a negative size; skipped\n"
              "[Data pack] Data.pak: entry 1 \"data/far\\x0D.txt\" reaches past the end of the file; skipped\n"
              "[Data pack] Data.pak: \"Data/Cut\\x0A.txt\" could not be read whole\n");
}

TEST_F(DamagedPackTest, EntryReachingPastTheEndSkipsOnlyThatEntry)
{
    // The four pairs are a size far beyond the file, an offset before its start, and two whose sum
    // passes INT64_MAX. For INT64_MAX + 3 a check that simply adds offset and size would overflow,
    // so the bounds have to be compared in another way.
    for (const auto& [offset, size] :
         {std::pair<std::int64_t, std::int64_t>{0, 1'000'000'000'000}, {-1, 3}, {INT64_MAX, 3}, {100, INT64_MAX}}) {
        std::string bytes = writer.Bytes();
        PutLittleEndian64(bytes, writer.IndexRecordOffset(1) + 4, offset);
        PutLittleEndian64(bytes, writer.IndexRecordOffset(1) + 12, size);
        Load(bytes);
        EXPECT_EQ(Read("Data/bad.txt"), "") << offset << " " << size;
        EXPECT_EQ(Read("Data/good1.txt"), "good one");
        EXPECT_EQ(Read("Data/good2.txt"), "good two");
    }
    EXPECT_NE(LogText().find("reaches past the end of the file"), std::string::npos);
}

TEST_F(DamagedPackTest, NegativeNameLengthKeepsTheEntriesBefore)
{
    std::string bytes = writer.Bytes();
    // A record's length depends on its name length, so after a bad one the start of record 2 is
    // unknown and that entry is lost too.
    PutLittleEndian32(bytes, writer.IndexRecordOffset(1), -1);
    Load(bytes);
    EXPECT_EQ(pack.Index().size(), 1u);
    EXPECT_EQ(Read("Data/good1.txt"), "good one");
    EXPECT_NE(LogText().find("negative name length"), std::string::npos);
}

TEST_F(DamagedPackTest, IndexCutShortKeepsTheWholeEntries)
{
    // Entry 0 points at the pack's own first five bytes, which survive the cut.
    std::string bytes = writer.Bytes();
    // The real content of entry 0 would be cut away with the rest, and the entry would then be
    // dropped for reaching past the end.
    PutLittleEndian64(bytes, writer.IndexRecordOffset(0) + 4, 0);
    PutLittleEndian64(bytes, writer.IndexRecordOffset(0) + 12, 5);
    // The fixed part of a record is 4 + 8 + 8 = 20 bytes. A cut at 10 falls inside it and a cut at
    // 22 falls two bytes into the name, which gives the two different messages below.
    for (std::size_t cut : {writer.IndexRecordOffset(1) + 10, writer.IndexRecordOffset(1) + 22}) {
        Load(bytes.substr(0, cut));
        EXPECT_EQ(pack.Index().size(), 1u) << "cut at " << cut;
        EXPECT_EQ(Read("Data/good1.txt").size(), 5u);
    }
    EXPECT_NE(LogText().find("index cut short at entry 1 of 3 (more entries"), std::string::npos);
    EXPECT_NE(LogText().find("index cut short in the name of entry 1 of 3 (more entries"), std::string::npos);
}

TEST_F(DamagedPackTest, AbsurdOrNegativeCountReadsOnlyWhatIsThere)
{
    std::string bytes = writer.Bytes();
    // 0x7FFFFFFF is 2147483647. The three real records are kept, and reading stops at entry 3.
    PutLittleEndian32(bytes, 1, 0x7FFFFFFF);
    Load(bytes);
    EXPECT_EQ(Read("Data/good2.txt"), "good two");
    EXPECT_NE(LogText().find("index cut short at entry 3 of 2147483647 (more entries than the file can hold)"),
              std::string::npos);

    PutLittleEndian32(bytes, 1, -3);
    Load(bytes);
    EXPECT_TRUE(pack.Index().empty());
    EXPECT_NE(LogText().find("negative entry count -3"), std::string::npos);
}

TEST_F(DataPackTest, AFileThatShrankAfterTheIndexGivesNoBytes)
{
    PackWriter writer(3);
    writer.Add("Data/a.txt", "aaaa");
    Load(writer.Bytes());
    // Two of the four content bytes remain, and the read gives nothing at all, not the two it
    // could get.
    WriteFileBytes("Data.pak", writer.Bytes().substr(0, writer.ContentOffset(0) + 2));
    // The open stream sees the shortened file: the read comes up short.
    EXPECT_EQ(Read("Data/a.txt"), "");
    EXPECT_NE(LogText().find("could not be read whole"), std::string::npos);
}

TEST(ToLowerAscii, FoldsOnlyAsciiLetters)
{
    // '@' and '[' are the neighbours of 'A' and 'Z', and '`' comes just before 'a', so a range
    // that is off by one would show. The two bytes \xC3\x89 are a UTF-8 capital letter and must
    // stay as they are.
    EXPECT_EQ(ToLowerAscii("Data/ABC\\xyz\xC3\x89@[`"), "data/abc\\xyz\xC3\x89@[`");
}

}  // namespace
