/*
 * Runs two tables of texts, one through CleanLine and one through IsNoneValue. CleanLine removes
 * carriage returns even inside quotes, while its other changes, to non-ASCII bytes, tabs and //
 * comments, spare quoted text.
 */
#include <gtest/gtest.h>

#include "core/text/clean_line.h"

namespace {

TEST(CleanLine, Table)
{
    const struct {
        std::string line;
        std::string cleaned;
    } cases[] = {
        {"word", "word"},
        {"a\r", "a"},
        {"caf\xC3\xA9", "caf"},
        {"\"caf\xC3\xA9\r\" x\r", "\"caf\xC3\xA9\r\" x"},
        {"a\tb", "a b"},
        {"\"a\tb\"\tc", "\"a\tb\" c"},
        {"word // comment", "word "},
        {"// whole line", ""},
        {"\"http://x\" // c", "\"http://x\" "},
        {"a/b/c", "a/b/c"},
        {"\t", "\t"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanLine(c.line), c.cleaned) << "line: " << c.line;
}

TEST(IsNoneValue, Table)
{
    // An empty text or a single blank counts as none, two blanks do not. "None" is found anywhere
    // in the text, but only in this spelling.
    const struct {
        std::string text;
        bool none;
    } cases[] = {
        {"", true},
        {" ", true},
        {"None", true},
        {"Sprites/NoneSuch.png", true},
        {std::string("\xFD\xFD\xFD\xFD\xAB\xAB\xAB\xAB\xAB\xAB\xAB\xAB\xEE\xFE\xEE\xFE", 16), true},
        {"  ", false},
        {"none", false},
        {"Sprites/a.png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNoneValue(c.text), c.none) << "text: '" << c.text << "'";
}

}  // namespace
