/*
 * Covers cutting a text into words and joining them again with line feeds where a pixel width
 * would be passed. SplitWords shares Tokenize's rules for quotes, backslashes and #, but has no
 * word limit and joins a speaker's name that starts with @. WrapText changes its string in place.
 * The limits are mostly measured with the same font and size as the wrapping, so they hold
 * whatever the font's widths are.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include "core/text/wrap_text.h"

namespace {

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    for (const sf::String& word : SplitWords(text))
        words.push_back(word.toAnsiString());
    return words;
}

TEST(SplitWords, TokenizeRulesWithoutAWordLimit)
{
    EXPECT_EQ(Words(""), (std::vector<std::string>{""}));
    EXPECT_EQ(Words("a  b "), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Words("x \"a \\\"b\\\"\" c\\d #"), (std::vector<std::string>{"x", "a \"b\"", "cd", "\n"}));
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "w ";
    // Each of the 300 words is followed by a space, and the last space opens one more, empty word.
    EXPECT_EQ(SplitWords(many).size(), 301u);
}

TEST(SplitWords, JoinsTheSpeakerNameBeforeTheQuotedPart)
{
    EXPECT_EQ(Words("@John Smith \"Hello there\" end"),
              (std::vector<std::string>{"@John Smith", "Hello there", "end"}));
    // The name may have more than two words and need not open the line, and an empty pair of
    // quotes ends it as well as a full one.
    EXPECT_EQ(Words("say @Anna Maria Lee \"\" x"), (std::vector<std::string>{"say", "@Anna Maria Lee", "", "x"}));
    EXPECT_EQ(Words("@John \"Hi\""), (std::vector<std::string>{"@John", "Hi"})) << "one word: nothing to join";
    // With no quoted part to end the name, the words stay apart.
    EXPECT_EQ(Words("@John Smith no quotes"), (std::vector<std::string>{"@John", "Smith", "no", "quotes"}));
    EXPECT_EQ(Words("@John Smith \\@x \"Hi\""), (std::vector<std::string>{"@John", "Smith", "@x", "Hi"}))
        << "an escaped at sign clears the join";
}

class WrapTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font.loadFromFile(STOREY_TEST_FONT)); }
    // Cuts the width to whole pixels, the form in which WrapText takes its limit. The size of 20
    // must be the one given to WrapText.
    int Width(const sf::String& text) const
    {
        return static_cast<int>(sf::Text(text, font, 20).getLocalBounds().width);
    }
    sf::Font font;
};

TEST_F(WrapTextTest, BreaksWhereTheNextWordWouldPassTheWidth)
{
    const sf::String original = "the quick brown fox jumps over the lazy dog";
    // The limit is the width of the expected first line itself, so a line that just reaches it
    // must still fit.
    const int limit = Width("the quick brown");
    sf::String text = original;
    WrapText(text, limit, font, 20);
    EXPECT_EQ(text.toAnsiString(), "the quick brown\nfox jumps over\nthe lazy dog");

    text = original;
    WrapText(text, 100000, font, 20);
    EXPECT_EQ(text, original);
}

TEST_F(WrapTextTest, AWordWiderThanTheLimitStandsAloneAndTheWordsAfterItShareLinesAgain)
{
    sf::String text = "the quick brownfoxjumpsoverthelazydog the quick";
    WrapText(text, Width("the quick"), font, 20);
    // A word that is too wide is not broken up. It gets a line of its own, and measuring starts
    // afresh after it.
    EXPECT_EQ(text.toAnsiString(), "the quick\nbrownfoxjumpsoverthelazydog\nthe quick");
}

TEST_F(WrapTextTest, NarrowLimitGivesOneWordPerLineAndEmptyStaysEmpty)
{
    sf::String text = "alpha beta gamma";
    // One pixel is narrower than each of the words, so there is a break at each space but none
    // before the first word.
    WrapText(text, 1, font, 20);
    EXPECT_EQ(text.toAnsiString(), "alpha\nbeta\ngamma");

    sf::String empty;
    WrapText(empty, 1, font, 20);
    EXPECT_TRUE(empty.isEmpty());
}

}  // namespace
