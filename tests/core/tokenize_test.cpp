/*
 * Pins how Tokenize cuts a line at a delimiter and how long its result can be read. The results
 * are views onto a ring of six shared buffers, so the sixth call after one overwrites its words.
 * Indexing outside the count gives an empty word, and words past the limit are dropped. Split
 * returns copies, which do not depend on the ring.
 */
#include <gtest/gtest.h>

#include "core/text/tokenize.h"

namespace {

TEST(Tokenize, Table)
{
    // Outside quotes a backslash is dropped, while inside them it stays unless it escapes a quote:
    // C:\path becomes C:path, but keeps its backslash when quoted. A # turns into a line feed in
    // both places.
    const struct {
        std::string line;
        char delimiter;
        std::vector<std::string> words;
    } cases[] = {
        {"", ' ', {""}},
        {"a b", ' ', {"a", "b"}},
        {"a  b", ' ', {"a", "", "b"}},
        {" a", ' ', {"", "a"}},
        {"a ", ' ', {"a", ""}},
        {"say \"hello there\"", ' ', {"say", "hello there"}},
        {"x\"y z\"", ' ', {"xy z"}},
        {"\"a \\\"b\\\" c\"", ' ', {"a \"b\" c"}},
        {"C:\\path\\file", ' ', {"C:pathfile"}},
        {"\"C:\\path x\"", ' ', {"C:\\path x"}},
        {"a#b \"c#d\"", ' ', {"a\nb", "c\nd"}},
        {"\"open quote runs on", ' ', {"open quote runs on"}},
        {"1,2,,3", ',', {"1", "2", "", "3"}},
        {"key=a b", '=', {"key", "a b"}},
        {"\"a,b\",c", ',', {"a,b", "c"}},
    };
    for (const auto& c : cases) {
        // No line can have a count of -1, so a count that Tokenize left unset would show.
        int count = -1;
        const Tokens tokens = Tokenize(c.line, c.delimiter, count);
        EXPECT_EQ(count, static_cast<int>(c.words.size())) << "line: " << c.line;
        EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.end()), c.words) << "line: " << c.line;
    }
}

TEST(Tokenize, WordsPastTheCountReadEmptyNotStale)
{
    // Fill all six buffers with long lines first, so stale words would be there to see.
    for (int i = 0; i < 6; ++i)
        Tokenize("one two three four five", ' ');
    const Tokens tokens = Tokenize("alpha", ' ');
    EXPECT_EQ(tokens.Count(), 1);
    EXPECT_EQ(tokens[0], "alpha");
    EXPECT_EQ(tokens[1], "");
    EXPECT_EQ(tokens[4], "");
    EXPECT_EQ(tokens[-1], "");
    EXPECT_EQ(tokens[100000], "");
}

TEST(Tokenize, SeventhCallReusesTheFirstBuffer)
{
    const Tokens first = Tokenize("first line", ' ');
    for (int i = 2; i <= 6; ++i)
        Tokenize("call " + std::to_string(i), ' ');
    EXPECT_EQ(first[0], "first") << "a result stays as returned through five more calls";
    const Tokens seventh = Tokenize("seventh", ' ');
    // The same start address proves the buffer was reused; the words read through the first result
    // are now those of the seventh call.
    EXPECT_EQ(seventh.begin(), first.begin());
    EXPECT_EQ(first.begin()[0], "seventh");
}

TEST(Tokenize, MoreThanTwoHundredWordsKeepsTheFirstTwoHundred)
{
    std::string line;
    for (int i = 0; i < 450; ++i)
        line += "w" + std::to_string(i) + " ";
    int count = 0;
    const Tokens tokens = Tokenize(line, ' ', count);
    // Of the 450 words the first 200 are kept, w0 to w199. The count is that of the words kept,
    // not of those in the line.
    EXPECT_EQ(count, kMaxTokens);
    EXPECT_EQ(tokens[0], "w0");
    EXPECT_EQ(tokens[199], "w199");
    EXPECT_EQ(tokens[200], "");
    // The ring goes on working after an overlong line.
    EXPECT_EQ(Tokenize("x y", ' ').Count(), 2);
}

TEST(Split, CopiesTheSpaceSeparatedWords)
{
    const std::vector<std::string> words = Split("a \"b c\"  d");
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b c", "", "d"}));
}

}  // namespace
