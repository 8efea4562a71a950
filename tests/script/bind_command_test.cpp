/*
 * Runs the "bind" script command and checks the key table, the loaded scripts and the log it
 * leaves behind. Bind hands the words after the command name to the engine, which returns 1 for
 * good and bad input alike, so the tests tell success from failure by the engine's state and the
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_fixture.h"

namespace {

class BindCommandTest : public ScriptFixture {
protected:
    void SetUp() override
    {
        WriteScript("Help", "print help\n");
        WriteScript("Other", "print other\n");
        // A real file for the "../../x" case, so that a refusal there does not merely come from a
        // missing file.
        WriteFileBytes("x.script", "print outside\n");
    }
    int32_t Bind(std::vector<std::string> arguments) { return engine.Execute("bind", std::move(arguments)); }

    // Key number stored for "f1"; "f2" is the next one, 86.
    static constexpr int kF1 = 85;
};

TEST_F(BindCommandTest, TheScriptNameLosesItsExtensionInAnyCaseAndIsLoadedOnceAsAnOtherScript)
{
    for (const char* name : {"Help", "Help.script", "Help.SCRIPT"}) {
        // A binding or script left from the last name would let this one pass without doing
        // anything.
        engine.keyBindings.clear();
        engine.scripts.clear();
        engine.continueRunning = false;
        EXPECT_EQ(Bind({"f1", name}), 1) << name;
        EXPECT_TRUE(engine.continueRunning);
        EXPECT_EQ(engine.keyBindings, (std::map<int32_t, std::string>{{kF1, "Help"}})) << name;
        ASSERT_TRUE(engine.HasScript("Help")) << name;
        EXPECT_EQ(engine.scripts.at("Help").kind, ScriptKind::Other);
    }
    // A bound key keeps its script; the other script is still loaded.
    Bind({"f1", "Other"});
    EXPECT_EQ(engine.keyBindings.at(kF1), "Help");
    EXPECT_TRUE(engine.HasScript("Other"));
    // An already loaded script is bound as it stands.
    engine.scripts.at("Other").nextLine = 5;
    Bind({"f2", "Other"});
    EXPECT_EQ(engine.keyBindings.at(kF1 + 1), "Other");
    // Loading the script again would have lost the 5.
    EXPECT_EQ(engine.scripts.at("Other").nextLine, 5);
    EXPECT_EQ(LogText(), "");
}

TEST_F(BindCommandTest, KeyNamesAreExactAndAScriptThatDoesNotLoadBindsNothing)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"F1", "Help"}, "Invalid key name specified with 'bind' command"},
        {{"Foo", "Help"}, "Invalid key name specified with 'bind' command"},
        {{"f2", "Missing"}, "Could not find script name specified with 'bind' command"},
        {{"f2", "../../x"}, "Could not find script name specified with 'bind' command"},
        {{"f2"}, "Not enough parameters specified with 'bind' command"},
    };
    std::string log;
    for (const auto& [arguments, message] : cases) {
        ClearLog();
        EXPECT_EQ(Bind(arguments), 1);
        // Searched for, not compared whole, because the "../../x" case logs a refusal as well.
        EXPECT_NE(LogText().find("[Script Error] .script : " + message + "\n"), std::string::npos) << LogText();
        log += LogText();
    }
    EXPECT_NE(log.find("Refused"), std::string::npos) << "the path leaving the data folder";
    EXPECT_TRUE(engine.keyBindings.empty());
    EXPECT_TRUE(engine.scripts.empty());
}

}  // namespace
