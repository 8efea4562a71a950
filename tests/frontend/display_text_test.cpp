#include "frontend/display_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf8(const sf::String& text)
{
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

TEST(DecodeUtf8Text, AsciiComesBackUnchangedAndTheRussianAlphabetDecodes)
{
    EXPECT_EQ(DecodeUtf8Text(""), sf::String());
    EXPECT_EQ(DecodeUtf8Text("Storey demo: 42!"), sf::String("Storey demo: 42!"));

    // The 33 capitals and the 33 small letters, Ё and ё included.
    std::basic_string<sf::Uint32> alphabet;
    for (sf::Uint32 code = 0x0410; code <= 0x044F; ++code)
        alphabet.push_back(code);
    alphabet += {0x0401, 0x0451};
    const sf::String letters(alphabet);
    EXPECT_EQ(DecodeUtf8Text(Utf8(letters)), letters);
}

TEST(DecodeUtf8Text, PairsOutsideTheTableAndLoneLeadBytesAreDropped)
{
    struct Case {
        std::string bytes;
        std::basic_string<sf::Uint32> shown;
    };
    const Case cases[] = {
        {"\xD1\x81", {0x0441}},                      // с, not Ё
        {"\xC3\x81", {0x0401}},                      // any other lead byte reads the table: Ё
        {{'x', '\xC3', 'a', 'b'}, {'x', 'b'}},       // a second byte outside 0x80 to 0xBF takes the letter with it
        {"ok\xD0", {'o', 'k'}},                      // a lead byte at the very end
        {std::string("\0\x90z", 3), {0x0410, 'z'}},  // a zero byte leads a pair too
        {"\xE2\x80\x94x", {0x0440}},                 // three bytes: 0x80 is looked up, 0x94 pairs with the x
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8Text(c.bytes), sf::String(c.shown)) << Utf8(sf::String(c.shown));
}

TEST(DecodeUtf8Text, StopsAfter4095Characters)
{
    EXPECT_EQ(DecodeUtf8Text(std::string(5000, 'a')).getSize(), 4095u);
    std::string cyrillic;
    for (int i = 0; i < 3000; ++i)
        cyrillic += "\xD0\x96";
    EXPECT_EQ(DecodeUtf8Text(cyrillic).getSize(), 3000u);
    EXPECT_EQ(DecodeUtf8Text(cyrillic + cyrillic).getSize(), 4095u);
}

}  // namespace
