/*
 * Checks that the ring drops its oldest characters once it is full and starts empty again after
 * Clear.
 */
#include <gtest/gtest.h>

#include "core/input/typed_text_ring.h"

TEST(TypedTextRing, KeepsTheLast128CharactersOldestFirst)
{
    TypedTextRing ring;
    EXPECT_EQ(ring.ToString(), "");
    for (char c : std::string("abc"))
        ring.Append(c);
    EXPECT_EQ(ring.ToString(), "abc");

    std::string typed;
    for (int i = 0; i < 300; ++i) {
        char c = static_cast<char>('a' + i % 26);
        typed += c;
        ring.Append(c);
    }
    std::string all = "abc" + typed;
    // 303 characters went in, so the first 175 are gone, "abc" among them.
    EXPECT_EQ(ring.ToString(), all.substr(all.size() - 128));

    ring.Clear();
    EXPECT_EQ(ring.ToString(), "");
    ring.Append('x');
    EXPECT_EQ(ring.ToString(), "x");
}
