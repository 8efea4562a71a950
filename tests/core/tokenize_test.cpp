#include <gtest/gtest.h>

#include "core/text/tokenize.h"

namespace {

struct TokenizeCase
{
    std::string line;
    char delimiter;
    std::vector<std::string> words;
};

class TokenizeTable : public ::testing::TestWithParam<TokenizeCase> {};

TEST_P(TokenizeTable, GivesTheWords)
{
    const TokenizeCase& c = GetParam();
    int count = -1;
    const Tokens tokens = Tokenize(c.line, c.delimiter, count);
    ASSERT_EQ(count, static_cast<int>(c.words.size()));
    EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.end()), c.words);
}

INSTANTIATE_TEST_SUITE_P(Tokenize, TokenizeTable, ::testing::Values(
    TokenizeCase{"", ' ', {""}},
    TokenizeCase{"a b", ' ', {"a", "b"}},
    TokenizeCase{"a  b", ' ', {"a", "", "b"}},
    TokenizeCase{" a", ' ', {"", "a"}},
    TokenizeCase{"a ", ' ', {"a", ""}},
    TokenizeCase{"say \"hello there\"", ' ', {"say", "hello there"}},
    TokenizeCase{"x\"y z\"", ' ', {"xy z"}},
    TokenizeCase{"\"a \\\"b\\\" c\"", ' ', {"a \"b\" c"}},
    TokenizeCase{"C:\\path\\file", ' ', {"C:pathfile"}},
    TokenizeCase{"\"C:\\path x\"", ' ', {"C:\\path x"}},
    TokenizeCase{"a#b \"c#d\"", ' ', {"a\nb", "c\nd"}},
    TokenizeCase{"\"open quote runs on", ' ', {"open quote runs on"}},
    TokenizeCase{"1,2,,3", ',', {"1", "2", "", "3"}},
    TokenizeCase{"key=a b", '=', {"key", "a b"}},
    TokenizeCase{"\"a,b\",c", ',', {"a,b", "c"}}));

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

} // namespace
