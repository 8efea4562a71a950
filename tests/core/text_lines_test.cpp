/*
 * Checks how text is cut into lines depending on where it comes from. ReadLine and DropCRBeforeLF
 * work on strings in memory, DataText on the same file stored both on disk and in a pack. UsePack
 * and gDataPack are shared state, so the second test puts the switch back and points the pack at a
 * path that does not exist before it ends.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text_lines.h"
#include "support/files.h"
#include "support/pack_writer.h"

namespace {

std::vector<std::string> Lines(const std::string& text, LineSource source)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    while (ReadLine(in, line, source))
        lines.push_back(line);
    return lines;
}

TEST(ReadLine, DiskDropsTheOneCarriageReturnBeforeALineFeedPackKeepsIt)
{
    const std::string text = "a\r\nb\r\r\nc\rd\n\r\ne\r";
    // Of "b\r\r\n" disk reading drops one carriage return and keeps the other. "e\r" keeps its
    // own, as no line feed follows.
    EXPECT_EQ(Lines(text, LineSource::Disk), (std::vector<std::string>{"a", "b\r", "c\rd", "", "e\r"}));
    EXPECT_EQ(Lines(text, LineSource::Pack), (std::vector<std::string>{"a\r", "b\r\r", "c\rd", "\r", "e\r"}));
    EXPECT_EQ(DropCRBeforeLF(text), "a\nb\r\nc\rd\n\ne\r");
}

// The same file in the pack and on disk: DataText picks the source from UsePack.
TEST(DataText, ReadsThroughThePackOrFromDiskWithTheSourcesLineEnds)
{
    ScopedWorkDir dir;
    const std::string text = "line one\r\nline two\r\n";
    WriteFileBytes("Data/Game.dat", text);
    // The entry is stored with a backslash and opened below with a forward slash, so the look-up
    // must treat both alike.
    PackWriter(0x21).Add("Data\\Game.dat", text).Write("Data.pak");
    gDataPack.LoadIndex("Data.pak");

    const bool usePack = UsePack;
    std::string line;
    for (const bool pack : {true, false}) {
        UsePack = pack;
        DataText file("Data/Game.dat");
        ASSERT_TRUE(file.IsOpen());
        ASSERT_TRUE(file.ReadLine(line));
        EXPECT_EQ(line, pack ? "line one\r" : "line one");
        EXPECT_EQ(file.Source(), pack ? LineSource::Pack : LineSource::Disk);
        EXPECT_FALSE(DataText("Data/Missing.dat").IsOpen());
    }
    UsePack = usePack;
    gDataPack.LoadIndex("/nonexistent/Data.pak");
}

}  // namespace
