/*
 * Checks the key table of InputState in both directions: from name to code through GetKeyCode and
 * from code to name through GetKeyName. The first test walks the whole table, the second pins
 * chosen names to fixed numbers, and the third covers input that has no entry.
 */
#include "core/input/input_state.h"

#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <set>

TEST(KeyNames, NamesRoundTripAndTildeSharesTheGraveKey)
{
    InputState input;
    ASSERT_EQ(input.KeyNames.size(), 95u);
    int same = 0;
    std::set<int> codes;
    // 95 names cover 94 codes, so exactly one name cannot come back from its own code: "~" gives
    // the code of Tilde, and that code reads back as "tilde".
    for (const auto& [name, code] : input.KeyNames) {
        EXPECT_GE(code, 0) << name;
        EXPECT_LT(code, InputState::PolledKeys) << name;
        codes.insert(code);
        if (input.GetKeyName(code) == name)
            ++same;
        else
            EXPECT_EQ(name, "~");
    }
    EXPECT_EQ(same, 94);
    EXPECT_EQ(codes.size(), 94u);
    EXPECT_EQ(input.GetKeyCode("~"), sf::Keyboard::Tilde);
    EXPECT_EQ(input.GetKeyName(sf::Keyboard::Tilde), "tilde");
}

TEST(KeyNames, CodesFollowTheKeyboardEnumeration)
{
    InputState input;
    // Plain numbers, so a keyboard enumeration that counts differently fails here.
    const std::pair<const char*, int> samples[] = {
        {"a", 0},         {"z", 25},        {"0", 26},      {"9", 35},         {"num0", 75},   {"num9", 84},
        {"f1", 85},       {"f12", 96},      {"escape", 36}, {"ctrl", 37},      {"shift", 38},  {"alt", 39},
        {"rctrl", 41},    {"rshift", 42},   {"ralt", 43},   {"[", 46},         {"]", 47},      {";", 48},
        {",", 49},        {".", 50},        {"'", 51},      {"/", 52},         {"\\", 53},     {"=", 55},
        {"-", 56},        {"space", 57},    {"return", 58}, {"backspace", 59}, {"tab", 60},    {"pageup", 61},
        {"pagedown", 62}, {"end", 63},      {"home", 64},   {"insert", 65},    {"delete", 66}, {"add", 67},
        {"subtract", 68}, {"multiply", 69}, {"divide", 70}, {"left", 71},      {"right", 72},  {"up", 73},
        {"down", 74},
    };
    for (const auto& [name, code] : samples)
        EXPECT_EQ(input.GetKeyCode(name), code) << name;
}

TEST(KeyNames, UnknownNamesAndCodes)
{
    InputState input;
    // Names match exactly: neither case nor a leading space is forgiven.
    EXPECT_EQ(input.GetKeyCode("W"), -1);
    EXPECT_EQ(input.GetKeyCode(""), -1);
    EXPECT_EQ(input.GetKeyCode(" w"), -1);
    EXPECT_EQ(input.GetKeyName(-1), "none");
    EXPECT_EQ(input.GetKeyName(sf::Keyboard::Pause), "none");
    EXPECT_EQ(input.GetKeyName(sf::Keyboard::LSystem), "none");
}
