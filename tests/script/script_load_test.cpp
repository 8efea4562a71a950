/*
 * Loads script files and checks the stored form: the lines, the source line of each, their words,
 * the procedures and the entry line. Each test writes files to the working folder or into a pack,
 * loads one, and compares the result and the log. Stored and ExpectWordsAligned read the parallel
 * lists of a script side by side, which must stay equal in length. Included files are spliced in
 * where they are named, each with its own dummy, numbering and closing lines.
 */
#include <string>
#include <vector>

#include "core/text/log.h"
#include "core/text/tokenize.h"
#include "script_fixture.h"
#include "support/pack_writer.h"

namespace {

struct StoredLine {
    std::string line;
    int32_t source;
    bool operator==(const StoredLine&) const = default;
};

std::vector<StoredLine> Stored(const Script& script)
{
    std::vector<StoredLine> stored;
    for (size_t i = 0; i < script.lines.size(); ++i)
        stored.push_back({script.lines[i], script.sourceLines[i]});
    return stored;
}

// Every line has its own words, in line order, whatever the includes did.
void ExpectWordsAligned(const Script& script)
{
    // These checks come first because the loop indexes all lists by the same i. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_EQ(script.tokens.size(), script.lines.size());
    ASSERT_EQ(script.sourceLines.size(), script.lines.size());
    EXPECT_EQ(script.lineCount, static_cast<int32_t>(script.lines.size()));
    for (size_t i = 0; i < script.lines.size(); ++i) {
        const Tokens words = Tokenize(script.lines[i], ' ');
        EXPECT_EQ(script.tokens[i], std::vector<std::string>(words.begin(), words.end())) << i;
    }
}

class ScriptLoadTest : public ScriptFixture {};

TEST_F(ScriptLoadTest, DiskAndPackWithEitherLineEndStoreTheSameLines)
{
    const std::string main = "// one\n// two\n   \n// four\n  print \"a // b\" c\n#Inc.script\ngive   x\n";
    const std::string include = "take y\n";
    const std::vector<StoredLine> expected{
        {"__DUMMY__", 0}, {"print \"a", 5}, {"__DUMMY__", 0},    {"take y", 1}, {"map return 2", 2},
        {"halt", 3},      {"give   x", 7},  {"map return 2", 8}, {"halt", 9},
    };
    for (const bool crlf : {false, true}) {
        auto ends = [&](std::string text) {
            // After the insert the line feed has moved to at + 1, so the search goes on at at + 2;
            // from at + 1 it would find the same one forever.
            if (crlf)
                for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
                    text.insert(at, "\r");
            return text;
        };
        for (const bool pack : {false, true}) {
            SCOPED_TRACE(std::string(crlf ? "CRLF " : "LF ") + (pack ? "pack" : "disk"));
            if (pack) {
                // The entries are stored in lower case while the load below asks for
                // "Data/Scripts/Main.script", so a pack must be found without regard to case.
                PackWriter(0x5a)
                    .Add("data/scripts/main.script", ends(main))
                    .Add("data/scripts/inc.script", ends(include))
                    .Write("Data.pak");
                gDataPack.LoadIndex("Data.pak");
                UsePack = true;
            } else {
                WriteScript("Main", ends(main));
                WriteScript("Inc", ends(include));
                // The CRLF round follows a pack round that switched this on, so the disk case has
                // to switch it off.
                UsePack = false;
            }
            Script script;
            ASSERT_TRUE(script.Load("Data/Scripts/Main.script"));
            EXPECT_EQ(Stored(script), expected);
            ExpectWordsAligned(script);
            EXPECT_EQ(script.tokens[1], (std::vector<std::string>{"print", "a"}));
            // Each extra space yields an empty word, so the three spaces leave two empty words
            // between "give" and "x".
            EXPECT_EQ(script.tokens[6], (std::vector<std::string>{"give", "", "", "x"}));
        }
    }
}

TEST_F(ScriptLoadTest, ProceduresTheirEntryLineAndClosingLinesByKind)
{
    WriteScript("Procs", "procedure A\nx=1\nend\nprocedure A\nprocedure B\nend\nend\ny=2");
    Script script;
    ASSERT_TRUE(script.Load("Data/Scripts/Procs.script"));
    // The first "A" wins; "B" inside a procedure is recorded; only the "end" in procedure mode
    // moves the entry line. Without a final line break the closing lines count from the last line.
    EXPECT_EQ(script.procedures, (std::map<std::string, int32_t>{{"A", 1}, {"B", 5}}));
    EXPECT_EQ(script.entryLine, 7);
    EXPECT_EQ(Stored(script).back(), (StoredLine{"halt", 9}));

    WriteScript("Last", "a=1\nprocedure P\nb=2\nend\n");
    struct Case {
        ScriptKind kind;
        std::vector<std::string> closing;
    };
    for (const Case& c : {Case{ScriptKind::Map, {"map start", "halt"}}, Case{ScriptKind::Menu, {}},
                          Case{ScriptKind::Loop, {}}, Case{static_cast<ScriptKind>(7), {"map return 2", "halt"}}}) {
        Script last;
        last.kind = c.kind;
        ASSERT_TRUE(last.Load("Data/Scripts/Last.script"));
        EXPECT_EQ(last.entryLine, 5) << static_cast<int>(c.kind);
        std::vector<std::string> lines{"__DUMMY__", "a=1", "procedure P", "b=2", "end"};
        lines.insert(lines.end(), c.closing.begin(), c.closing.end());
        EXPECT_EQ(last.lines, lines);
    }
}

TEST_F(ScriptLoadTest, IncludesThatLoopNestTooDeepOrLeaveTheDataFolderAreSkipped)
{
    WriteScript("Self", "a\n#Self.script\nb\n");
    WriteScript("A", "#B.script\na\n");
    WriteScript("B", "b\n#A.script\n");
    WriteScript("Comment", "#Inc.script // the included file\nc\n");
    WriteScript("Inc", "i\n");
    WriteScript("Out", "#../../x.script\no\n");
    // The file really exists where the path leads, so the include is refused for leaving the data
    // folder and not for want of a file.
    WriteFileBytes("x.script", "escaped\n");
    // Twenty files make the chain longer than the limit, so the depth check ends it before a
    // missing file could.
    for (int i = 0; i < 20; ++i)
        WriteScript("Deep" + std::to_string(i),
                    "d" + std::to_string(i) + "\n#Deep" + std::to_string(i + 1) + ".script\n");

    struct Case {
        std::string name;
        std::vector<std::string> lines;
        std::string log;
    };
    const std::vector<Case> cases{
        {"Self",
         {"__DUMMY__", "a", "b", "map return 2", "halt"},
         "Script include \"Data/Scripts/Self.script\" skipped in \"Data/Scripts/Self.script\": that file is "
         "already being read\n"},
        {"A",
         {"__DUMMY__", "__DUMMY__", "b", "map return 2", "halt", "a", "map return 2", "halt"},
         "Script include \"Data/Scripts/A.script\" skipped in \"Data/Scripts/B.script\": that file is already "
         "being read\n"},
        {"Comment", {"__DUMMY__", "c", "map return 2", "halt"}, ""},
        {"Out",
         {"__DUMMY__", "o", "map return 2", "halt"},
         "Refused \"Data/Scripts/../../x.script\", named in \"Data/Scripts/Out.script\": it leaves the data folder\n"},
    };
    for (const Case& c : cases) {
        ClearLog();
        Script script;
        ASSERT_TRUE(script.Load("Data/Scripts/" + c.name + ".script"));
        EXPECT_EQ(script.lines, c.lines) << c.name;
        EXPECT_EQ(LogText(), c.log) << c.name;
        ExpectWordsAligned(script);
    }

    ClearLog();
    Script deep;
    ASSERT_TRUE(deep.Load("Data/Scripts/Deep0.script"));
    EXPECT_EQ(LogText(),
              "Script include \"Data/Scripts/Deep17.script\" skipped in \"Data/Scripts/Deep16.script\": "
              "includes nest deeper than 16\n");
    // Seventeen files, each with its dummy, its line and two closing lines.
    EXPECT_EQ(deep.lines.size(), 17u * 4u);
    // Deep0 to Deep15 each put a dummy and their own line before the next file, 16 * 2 = 32 lines,
    // so the innermost file starts at index 32. The closing lines of the outer files follow after
    // it.
    EXPECT_EQ(deep.lines[32], "__DUMMY__");
    EXPECT_EQ(deep.lines[33], "d16");
    EXPECT_EQ(deep.lines[34], "map return 2");
}

TEST_F(ScriptLoadTest, EmptyDiskFileLoadsEmptyPackEntryAndMissingFileFail)
{
    WriteScript("Empty", "");
    Script script;
    script.kind = ScriptKind::Map;
    ASSERT_TRUE(script.Load("Data/Scripts/Empty.script"));
    EXPECT_EQ(Stored(script), (std::vector<StoredLine>{{"__DUMMY__", 0}, {"map start", 1}, {"halt", 2}}));

    Script missing;
    missing.localVariables["kept"] = "1";
    EXPECT_FALSE(missing.Load("Data/Scripts/Nothing.script"));

    PackWriter(0x11).Add("data/scripts/empty.script", "").Write("Data.pak");
    gDataPack.LoadIndex("Data.pak");
    UsePack = true;
    // The empty file from above is still on disk, so this also shows that a load from the pack
    // does not fall back to it. The failed loads leave no lines, not even the dummy, and keep the
    // locals.
    EXPECT_FALSE(missing.Load("Data/Scripts/Empty.script"));
    EXPECT_TRUE(missing.lines.empty());
    EXPECT_EQ(missing.lineCount, 0);
    EXPECT_EQ(missing.localVariables.size(), 1u);
}

TEST_F(ScriptLoadTest, NoneLinesStayBlankAndFDTailsGoHashInsideALineIsAWordBreak)
{
    // The byte FD ends the line's text. The "g" after it is no hex digit, so the escape stops
    // there and the rest stays plain text.
    WriteScript("Odd", "give None\n \t \nsay a\xFDgarbage\n  text a#b\n");
    Script script;
    ASSERT_TRUE(script.Load("Data/Scripts/Odd.script"));
    EXPECT_EQ(script.lines,
              (std::vector<std::string>{"__DUMMY__", "give None", "say a", "text a#b", "map return 2", "halt"}));
    EXPECT_EQ(script.tokens[3], (std::vector<std::string>{"text", "a\nb"}));
}

TEST_F(ScriptLoadTest, ALoadKeepsAMillionFileLinesAndStillEndsWithItsClosingLines)
{
    std::string text;
    text.reserve(2 * (kMaxScriptLines + 5));
    for (int32_t i = 0; i < kMaxScriptLines + 5; ++i)
        text += "a\n";
    WriteScript("Long", text);
    Script script;
    ASSERT_TRUE(script.Load("Data/Scripts/Long.script"));
    // The dummy, the million kept lines and two closing lines make the 3 extra. The source numbers
    // still count the whole file: with 5 lines over the limit, the closing lines are numbered 6
    // and 7 past it.
    ASSERT_EQ(script.lines.size(), static_cast<size_t>(kMaxScriptLines) + 3);
    EXPECT_EQ(script.lines[script.lines.size() - 2], "map return 2");
    EXPECT_EQ(script.sourceLines.back(), kMaxScriptLines + 7);
    EXPECT_EQ(LogText(), "Script \"Data/Scripts/Long.script\" has more than 1000000 lines; the rest is left out\n");
}

}  // namespace
