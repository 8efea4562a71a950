#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/saved_text.h"
#include "core/text/tokenize.h"

namespace {

// Every byte but NUL, and the texts that broke the older quoting.
std::vector<std::string> AwkwardTexts()
{
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    return {"",           "plain", "two words",
            "say \"hi\"", "a#b",   "ends in \\",
            "\\",         "\\\"",  "line\nfeed",
            "cr\r",       "\x01",  "\xE9t\xE9 \x80\xFF",
            "\\\"x\"",    "\"",    std::string(1000, 'k') + " #\\",
            everyByte,    " ",     "  "};
}

TEST(SavedText, AnyTextComesBackAsOneWordOrOneLine)
{
    for (const std::string& text : AwkwardTexts()) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::string word = QuoteSavedText(text);
        EXPECT_EQ(word.find('\n'), std::string::npos);
        EXPECT_EQ(word.find('\r'), std::string::npos);
        EXPECT_EQ(SplitSavedLine("before " + word + " after"), (std::vector<std::string>{"before", text, "after"}));
        EXPECT_EQ(SplitSavedLine(word + ":1").front(), text + ":1") << "a quoted text joins what follows it";
        EXPECT_EQ(ReadSavedTextLine(word), text);
        EXPECT_EQ(ReadSavedTextLine(QuoteSavedTextAlways(text)), text);
    }
    EXPECT_EQ(QuoteSavedText("Textures/Brick.png"), "Textures/Brick.png") << "a plain text stays as it was";
    EXPECT_EQ(QuoteSavedTextAlways("end"), "\\\"end\"");
}

TEST(SavedText, OlderWordsAndLinesReadAsTheyAlwaysDid)
{
    // Words as older files wrote them, which the scripts' splitter read: "#" a line feed, double
    // quotes grouping, a backslash before a quote inside them a quote, one outside dropped.
    const std::vector<std::string> older = {
        "name \"two words\" 12", "a#b \"c#d\"",         "\"say \\\"hi\\\"#back\\slash\" 1",
        "\"a\\\\\"b\" c",        "C:\\path\\file",      "x\"y z\" w",
        "\"open quote runs on",  "Hint two\x01words 1", "",
    };
    for (const std::string& line : older) {
        SCOPED_TRACE(line);
        const Tokens tokens = Tokenize(line, ' ');
        EXPECT_EQ(SplitSavedLine(line), std::vector<std::string>(tokens.begin(), tokens.end()));
    }
    // Lines of their own were written as they stand.
    for (const char* line : {"\"quoted\" name", "a#b", "C:\\dir\\", ""})
        EXPECT_EQ(ReadSavedTextLine(line), line);
}

TEST(SavedText, OnlyTheNewFormIsMarkedEscaped)
{
    const std::vector<SavedWord> words = SplitSavedWords("plain \"older quoted\" " + QuoteSavedText("new one"));
    ASSERT_EQ(words.size(), 3u);
    EXPECT_FALSE(words[0].escaped);
    EXPECT_FALSE(words[1].escaped);
    EXPECT_TRUE(words[2].escaped);
    EXPECT_EQ(words[2].text, "new one");
}

}  // namespace
