// The rules the three block files share: the header skip test, the end-of-file rules, number
// reading, the title of a missing file and reading through the pack.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "block_files.h"
#include "core/text/log.h"

namespace {

template <typename File>
class BlockFileReaderTest : public BlockFileTest<File> {
};

using BlockFiles = ::testing::Types<EnemyFile, DecorationFile, WeaponFile>;
TYPED_TEST_SUITE(BlockFileReaderTest, BlockFiles);

TYPED_TEST(BlockFileReaderTest, MissingFileLogsTheTitleAndOneLineNamingIt)
{
    TypeParam::Read(this->list_);
    EXPECT_TRUE(this->list_.empty());
    const std::string log = LogText();
    EXPECT_EQ(log.rfind(TypeParam::kTitle, 0), 0u) << log;
    EXPECT_TRUE(log.ends_with(": missing; the game has no definitions of this kind\n")
                || log.ends_with(": missing; the game has no weapons\n"))
        << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

TYPED_TEST(BlockFileReaderTest, BlankHeadersAndHeadersHoldingNoneAreSkipped)
{
    this->Read("xNonex 1\n \n\nNoneSuch\n" + BlockOf<TypeParam>("Imp"));
    EXPECT_EQ(this->Names(), std::vector<std::string>{"Imp"});
}

// A block counts once its required lines end with a line feed; the lines after them may be cut
// off by the end of the file (they read as empty, with a log line). Every weapon line is
// required.
TYPED_TEST(BlockFileReaderTest, FileEndRules)
{
    const std::string kind = TypeParam::kKind;
    const std::size_t required = TypeParam::kLastRequiredLine;
    const std::vector<std::string> body = TypeParam::Body();
    const std::string good = BlockOf<TypeParam>("A");
    std::string lastWithoutLineFeed = BlockOf<TypeParam>("Imp");
    lastWithoutLineFeed.pop_back();
    std::string upToRequired = "Imp\n";
    for (std::size_t line = 2; line <= required; ++line)
        upToRequired += body[line - 2] + "\n";
    const std::string cutShort = kind + " \"Imp\": the file ends inside its block; not loaded\n";
    const std::string cutOff = kind + " \"Imp\": the file ends before line " + std::to_string(body.size() + 1)
                               + "; missing lines read as empty\n";
    const bool lastLineRequired = required == body.size() + 1;

    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::string logLine;  // "" for none
    };
    const Case cases[] = {
        {"last line without a line feed", good + lastWithoutLineFeed,
         lastLineRequired ? std::vector<std::string>{"A"} : std::vector<std::string>{"A", "Imp"},
         lastLineRequired ? cutShort : ""},
        {"last required line without a line feed",
         good + upToRequired.substr(0, upToRequired.size() - 1),
         {"A"},
         cutShort},
        {"file ends after the last required line", good + upToRequired, {"A", "Imp"}, lastLineRequired ? "" : cutOff},
        {"header without a line feed", good + "Last", {"A"}, ""},
    };
    for (const Case& c : cases) {
        ClearLog();
        this->Read(c.text);
        EXPECT_EQ(this->Names(), c.names) << c.what;
        const std::string log = LogText();
        for (const std::string& line : {cutShort, cutOff}) {
            EXPECT_EQ(log.find(line) != std::string::npos, line == c.logLine) << c.what << ": " << line << log;
        }
        this->list_.clear();
    }
}

TYPED_TEST(BlockFileReaderTest, TextThatIsNoNumberReadsAsZeroWithALogLine)
{
    this->Read(BlockOf<TypeParam>("Imp", 2, "ten"));
    ASSERT_EQ(this->Names(), std::vector<std::string>{"Imp"});
    EXPECT_EQ(TypeParam::Line2(*this->list_[0]), 0.0);
    EXPECT_NE(LogText().find(std::string(TypeParam::kKind) + " \"Imp\": line 2 \"ten\" is not a number; read as 0\n"),
              std::string::npos)
        << LogText();
}

// Pack lines keep their carriage returns: headers and numbers still read, and so do the state
// files, whose states get the file's behaviours.
TYPED_TEST(BlockFileReaderTest, ReadsThroughThePackWithCarriageReturns)
{
    const std::size_t lastLine = TypeParam::Body().size() + 1;
    std::string text = BlockOf<TypeParam>("A", lastLine, TypeParam::kLastLineOfWords) + BlockOf<TypeParam>("B");
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, "\r");
    this->WriteData(TypeParam::kFile, text);
    this->WriteData("States/A.states", "state DEAD NONE 0\r\n");
    this->UsePackOfFiles();
    TypeParam::Read(this->list_);
    ASSERT_EQ(this->Names(), (std::vector<std::string>{"A", "B"}));
    const double line2 = std::stod(TypeParam::Body()[0]);
    EXPECT_EQ(TypeParam::Line2(*this->list_[0]), line2);
    EXPECT_EQ(TypeParam::Line2(*this->list_[1]), line2);
    const std::string lastLineText = TypeParam::kLastLineOfWords;
    EXPECT_EQ(TypeParam::LastWord(*this->list_[0]), std::stod(lastLineText.substr(lastLineText.rfind(' ') + 1)));
    EXPECT_TRUE(this->list_[0]->statesFileFound);
    EXPECT_EQ(this->list_[0]->states.at("DEAD").handler, TypeParam::kDeadHandler);
}

}  // namespace
