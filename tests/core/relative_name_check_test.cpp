#include "core/pack/relative_name_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RelativeNameStaysInside, RefusesEmptyRootedAndClimbingNames)
{
    struct Case {
        std::string name;
        bool inside;
    };
    const Case cases[] = {
        {"Courtyard", true},   {"Sub/Courtyard", true},
        {"./Courtyard", true}, {"a//b", true},
        {"..a/b..", true},     // dots inside a part are part of the name
        {"Sub\\..\\x", true},  // on disk "\" is a byte of the name, not a separator
        {"", false},           {"/tmp/x", false},
        {"..", false},         {"../x", false},
        {"Sub/../x", false},  // refused even though it would come back inside
        {"Sub/..", false},     {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RelativeNameStaysInside(c.name), c.inside);
    }
}

}  // namespace
