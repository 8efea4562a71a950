#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/pack/data_paths.h"

namespace {

TEST(NormalInsideName, StaysInsideOrIsRefused)
{
    using enum NameSeparators;
    struct Case {
        std::string name;
        NameSeparators separators;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Sprites/a.png", Slash, "Sprites/a.png"},
        {"Textures/../Sprites/a.png", Slash, "Sprites/a.png"},
        {"./Sprites//a.png", Slash, "Sprites/a.png"},
        {"Sprites/Sub/../../Sprites/a.png", Slash, "Sprites/a.png"},
        {"States/../../x/Evil.states", Slash, std::nullopt},
        {"../Data/a.png", Slash, std::nullopt},
        {"Sprites/../../Data/a.png", Slash, std::nullopt},  // even when it climbs back into a folder of that name
        {"/etc/passwd", Slash, std::nullopt},
        {"", Slash, std::nullopt},
        {".", Slash, std::nullopt},
        {"Sprites/..", Slash, std::nullopt},  // the folder itself is no file
        {std::string("Sprites/a\0/../../../x", 21), Slash, std::nullopt},
        // On disk "\" is part of a file name; in the pack it separates.
        {"Sprites\\..\\..\\x.png", Slash, "Sprites\\..\\..\\x.png"},
        {"Sprites\\..\\..\\x.png", SlashOrBackslash, std::nullopt},
        {"\\x.png", SlashOrBackslash, std::nullopt},
        {"Textures\\..\\Sprites/a.png", SlashOrBackslash, "Sprites/a.png"},
        {"..a/b..", Slash, "..a/b.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormalInsideName(c.name, c.separators), c.expected);
    }
}

}  // namespace
