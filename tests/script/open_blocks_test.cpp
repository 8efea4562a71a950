#include <string>

#include "core/text/log.h"
#include "script_fixture.h"
#include "support/files.h"

namespace {

class OpenBlocksTest : public ScriptFixture {};

// What a file leaves open is named at its load, with the line that opened it; a closed file is silent.
TEST_F(OpenBlocksTest, ABlockOrProcedureLeftOpenIsNamedWithTheLineThatOpenedIt)
{
    const std::string block = "the block opened here has no closing '}'; skipping it skips the rest of the script";
    const struct {
        const char* name;
        const char* text;
        std::string log;  // after "[Script Error] T.script "
    } cases[] = {
        {"if without }", "x=1\nif 1 == 1 {\nx=2\n", "Line 2: " + block},
        {"comments count as lines", "// a\n\n// b\nif $a < 2 {\n", "Line 4: " + block},
        {"{ on its own line", "if 1 == 1\n{\nx=2\n", "Line 2: " + block},
        {"the outer one of two", "if a == a {\nif b == b {\n}\n", "Line 1: " + block},
        {"an else left open", "if 1 == 2 {\nx=1\n} else {\nx=2\n", "Line 3: " + block},
        {"}} closes two", "if a == a {\nif b == b {\n}}\n", ""},
        {"else and nesting closed", "if a == b {\n} else {\nif c == c {\n}\n}\n", ""},
        {"a stray } opens nothing", "}\nif a == a {\n}\n", ""},
        {"procedure without end", "x=1\nprocedure Greet\nprint hi\n",
         "Line 2: procedure 'Greet' has no 'end'; its lines run as the script's own"},
        {"procedure without end before the next", "procedure Greet\nprint hi\nprocedure Bye\nend\n",
         "Line 1: procedure 'Greet' has no 'end' before procedure 'Bye'; a call to it runs on into 'Bye'"},
        {"procedures closed", "procedure A\nend\nprocedure B\nif a == a {\n}\nend\nx=1\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        WriteScript("T", c.text);
        ASSERT_TRUE(LoadScript("T"));
        EXPECT_EQ(LogText(), c.log.empty() ? "" : "[Script Error] T.script " + c.log + "\n");
    }
}

// The engine keeps running such a script as before: without a closed procedure it starts at its
// first line. An included file names itself, and a script loaded again is not named again.
TEST_F(OpenBlocksTest, TheScriptStillLoadsAsBeforeAndAnIncludedFileIsNamedOnce)
{
    WriteScript("Main", "procedure Greet\nprint hi\n#Parts/Inc.script\n");
    WriteScript("Parts/Inc", "x=1\n\nif $x == 1 {\n");
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(LoadScript("Main"));
        EXPECT_EQ(engine.scripts.at("Main").entryLine, 0);
    }
    EXPECT_EQ(LogText(),
              "[Script Error] Parts/Inc.script Line 3: the block opened here has no closing '}'; skipping it skips "
              "the rest of the script\n"
              "[Script Error] Main.script Line 1: procedure 'Greet' has no 'end'; its lines run as the script's own\n");
}

}  // namespace
