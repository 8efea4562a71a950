// A script's 0/0 must never make a game unloadable: the commands that keep a number refuse one that
// is not finite, the writer keeps 0 in its place, and a file that holds one all the same loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/map_info.h"
#include "frontend/menu/menu_commands.h"
#include "frontend/save/save_level_fixture.h"
#include "frontend/vn/vn_carea_component.h"
#include "frontend/vn/vn_label_component.h"
#include "frontend/vn/vn_move_component.h"
#include "frontend/vn/vn_object.h"
#include "script/script_engine.h"
#include "support/image_bytes.h"
#include "support/script_lines.h"

namespace {

// A number the game keeps and saves, the command that sets it ("V" stands for the value) and the
// word of the file that holds it, as the writer and the reader name it.
struct KeptNumber {
    const char* name;
    std::vector<std::string> command;
    std::function<float&()> value;
    std::string writtenAs;
    std::string readAs;
};

class NonFiniteNumbersTest : public SaveLevelTest {
protected:
    void SetUp() override
    {
        SaveLevelTest::SetUp();
        WriteFileBytes(DataFolder + "HUD/Bar.png", PngBytes(8, 8));
        Start();
        // Each number exists before the test touches it.
        engine.Execute("hud", {"image", "Bar", "0.25", "0.5", "1", "HUD/Bar.png"});
        engine.Execute("hud", {"text", "Hint", "hello", "12"});
        Level().mapVariables["map.mark"] = "kept";
        ClearLog();
    }

    std::vector<KeptNumber> KeptNumbers()
    {
        return {
            {"HUD image place",
             {"hud", "image", "Bar", "V", "0.5", "1", "HUD/Bar.png"},
             [this]() -> float& { return store->hudImages.at("Bar").x; },
             "word 2 of HUD image \"Bar\"",
             "word 2 of HUD image 1 of 1"},
            {"HUD text size",
             {"hud", "text", "Hint", "hello", "V"},
             [this]() -> float& { return store->hudTexts.at("Hint").size; },
             "word 3 of HUD text \"Hint\"",
             "word 3 of HUD text 1 of 1"},
            {"player zoom",
             {"player", "zoom", "V"},
             [this]() -> float& { return Level().player->zoom; },
             "word 20 of the player line",
             "word 20 of the player line"},
            {"player jump height",
             {"player", "jumpheight", "V"},
             [this]() -> float& { return Level().player->jumpSpeed; },
             "word 28 of the player line",
             "word 28 of the player line"},
            {"sun colour",
             {"light", "sun", "colour", "V", "1", "1"},
             [this]() -> float& { return Level().mapInfo->sunLight.diffuse[0]; },
             "word 1 of the sun and ambient light",
             "word 1 of the sun and ambient light"},
            {"sun direction",
             {"light", "sun", "direction", "V", "1", "1"},
             [this]() -> float& { return Level().mapInfo->sunLight.position[0]; },
             "word 5 of the sun and ambient light",
             "word 5 of the sun and ambient light"},
            {"HUD image rotation",
             {"hud", "rotate", "Bar", "V"},
             [this]() -> float& { return store->hudImages.at("Bar").rotation; },
             "word 9 of HUD image \"Bar\"",
             "word 9 of HUD image 1 of 1"},
            {"camera speed",
             {"player", "camspeed", "V", "2"},
             []() -> float& { return gSettings->lookSpeedX; },
             "word 19 of the player line",
             "word 19 of the player line"},
            {"flashlight range",
             {"flashlight", "range", "V"},
             [this]() -> float& { return Level().player->flashlightRange; },
             "word 26 of the player line",
             "word 26 of the player line"},
        };
    }

    int32_t Run(const KeptNumber& number, const std::string& value)
    {
        std::vector<std::string> arguments(number.command.begin() + 1, number.command.end());
        for (std::string& word : arguments)
            if (word == "V")
                word = value;
        return engine.Execute(number.command[0], arguments);
    }

    // A menu of its own, as a new run would load the file with.
    bool LoadInFreshMenu()
    {
        menu.menu = std::make_unique<Menu>();
        CurrentGameState = &menu;
        return TheMenu().LoadGame(kSlot);
    }

    void ExpectGameBack()
    {
        EXPECT_EQ(CurrentGameState, &world);
        ASSERT_TRUE(world.map && world.map->built);
        EXPECT_EQ(Level().mapVariables["map.mark"], "kept");
    }
};

const char* const kNotFinite[] = {"nan", "inf", "-inf"};

// The text with its one word `from` made `to`, and the number of its line (0: no such word).
std::pair<std::string, int> WithWordReplaced(const std::string& text, const std::string& from, const std::string& to)
{
    std::string result;
    int found = 0;
    int number = 0;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        ++number;
        std::string line = text.substr(start, end - start);
        const std::string padded = " " + line + " ";
        if (const std::size_t at = padded.find(" " + from + " "); at != std::string::npos) {
            line.replace(at, from.size(), to);
            found = found ? -1 : number;
        }
        result += line + "\n";
    }
    return {result, found};
}

TEST_F(NonFiniteNumbersTest, TheCommandsRefuseANumberThatIsNotFinite)
{
    for (const KeptNumber& number : KeptNumbers()) {
        for (const char* text : kNotFinite) {
            SCOPED_TRACE(std::string(number.name) + " " + text);
            ASSERT_EQ(Run(number, "3"), 1);
            ClearLog();
            Run(number, text);
            EXPECT_EQ(number.value(), 3.0f);
            std::string words = number.command[0] + " " + number.command[1];
            if (number.command[0] == "light")
                words += " " + number.command[2];
            EXPECT_EQ(LogText(), "[Script Error] .script : Invalid number specified with '" + words + "' command\n");
        }
    }
}

TEST_F(NonFiniteNumbersTest, TheWriterKeepsZeroAndTheGameLoadsInAFreshMenu)
{
    for (const KeptNumber& number : KeptNumbers()) {
        for (const char* text : kNotFinite) {
            SCOPED_TRACE(std::string(number.name) + " " + text);
            number.value() = std::strtof(text, nullptr);  // as the game's own arithmetic left it
            ASSERT_TRUE(TheMenu().SaveGame(kSlot));
            EXPECT_EQ(LogText(),
                      "Saved game: " + number.writtenAs + " is \"" + text + "\", no finite number; 0 is saved\n");
            number.value() = 5.0f;

            ClearLog();
            ASSERT_TRUE(LoadInFreshMenu()) << LogText();
            EXPECT_EQ(LogText(), "");
            ExpectGameBack();
            EXPECT_EQ(number.value(), 0.0f);
            ClearLog();
        }
    }
}

// The number words of every command the script engine registers, "#" standing for each: a form per
// way of writing the command. A command the table does not name fails the test below, so that a new
// command says here which of its words are numbers. Words the commands read as texts (names, paths,
// variables) are not numbers here.
const std::map<std::string, std::vector<std::string>> kNumberWords = {
    {"print", {}},
    {"call", {}},  // its words become the procedure's variables, as texts
    {"end", {}},
    {"bind", {}},
    {"cheat", {}},
    {"unbind", {}},
    {"pause", {}},
    {"halt", {}},
    {"if", {}},  // compares, keeps nothing; it steers the running script's lines
    {"}", {}},
    {"map", {"goto #"}},
    {"image", {}},
    {"sound", {}},
    {"show", {"P # # #"}},
    {"hide", {"P #"}},
    {"bg", {"P #"}},
    {"play", {"sound S # #", "music Music/None.ogg # #"}},
    {"stop", {}},
    {"text", {"hi # # # #"}},
    {"status", {"hi #"}},
    {"font", {"#"}},
    {"give", {"weapon #", "ammo # #", "key #"}},
    {"take", {"weapon #", "ammo #", "key #"}},
    {"vn", {"#"}},
    {"auto", {"#"}},
    {"timeout", {"#"}},
    {"player",
     {"hurt #",
      "heal #",
      "speed #",
      "bobspeed #",
      "jumpheight #",
      "zoom #",
      "camspeed # #",
      "position # # # #",
      "teleport # # #",
      "move # # #",
      "rotation # #",
      "weapon set #",
      "weapon draw #",
      "canjump #",
      "cancrouch #",
      "pick #",
      "height walk #",
      "height crouch #",
      "walkheight #",
      "crouchheight #",
      "sethp #",
      "setmaxhp #",
      "givearmour #",
      "takearmour #",
      "setarmour #",
      "setmaxarmour #",
      "retro #",
      "turn #",
      "steps #",
      "velocity add # # #",
      "velocity set # # #",
      "check key # v",
      "check weapon # v"}},
    {"gravity", {"#"}},
    {"entity",
     {"move # # # # # #", "delete # # #", "spawnat Thing # # # #", "spawn tile Thing # # # #",
      "spawn unit Thing # # # #", "spawn precise Thing # # # #", "spawn relative Thing # # # #", "spawn Thing # # #",
      "spawnatpos Thing # # #", "spawnatpos Thing # # # # # # # # #"}},
    {"door", {"open # # # #", "close # # #", "lock # # #", "unlock # # #"}},
    {"shader", {"float u #", "int u #", "bool u #", "vec2 u # #", "vec3 u # # #", "vec4 u # # # #"}},
    {"move", {"P # # #"}},
    {"button", {"B # # talk"}},
    {"carea", {"A # # # # talk"}},
    {"label", {"L # # hi # # # #"}},
    {"front", {}},
    {"back", {}},
    {"preload", {}},
    {"cursor", {"#"}},
    {"crosshair", {}},
    {"game", {"shadowminalpha #"}},
    {"light",
     {"create # # # # # # #", "move # # # # # #", "offset # # # # # #", "status on # # #", "sun colour # # # #",
      "sun direction # # #", "ambient # # # #"}},
    {"sequence", {}},
    {"keeptrigger", {}},
    {"weapon",
     {"maxammo # #", "magsize 1 #", "damage 1 #", "firerate 1 #", "bullets 1 #", "reloadspeed 1 #",
      "projectilespeed 1 #", "explosion 1 #", "recoil 1 #", "spread 1 #", "recoilrecovery 1 #", "range 1 #"}},
    {"hud",
     {"image Bar # # # HUD/Bar.png #", "mask Bar # # # HUD/Bar.png #", "rotate Bar #", "scale Bar # #",
      "origin Bar # #", "text Hint hi # # # # # # #", "active #"}},
    {"flashlight", {"state #", "lock #", "range #", "radius #", "colour # # #"}},
    {"skybox", {}},
    {"fog", {"colour # # #", "distance #"}},
    {"settings", {"set scale #", "set timescale #", "check scale v"}},
    {"quit", {}},  // ends the process
    {"steam", {"stat set Count #", "stat increment Count #"}},
    {"tile", {"check texture # # # v"}},
    {"mbutton", {"Go # # return #"}},
    {"mtext", {"Hi # # #"}},
    {"minput", {"Key # # use #"}},
    {"mcheckbox", {"# # global.box # #"}},
    {"mrange", {"# # global.slide # # # # #"}},
    {"mcolor", {"# # #"}},
    {"mcheckboxstyle", {}},
};

// Each form once per number word: that word `value`, the others 1.
std::vector<std::vector<std::string>> FormsWith(const std::string& form, const std::string& value)
{
    std::vector<std::string> words;
    std::istringstream in(form);
    for (std::string word; in >> word;)
        words.push_back(word);
    std::vector<std::vector<std::string>> forms;
    for (std::size_t slot = 0; slot < words.size(); ++slot) {
        if (words[slot] != "#")
            continue;
        std::vector<std::string> filled = words;
        for (std::size_t i = 0; i < filled.size(); ++i)
            if (filled[i] == "#")
                filled[i] = i == slot ? value : "1";
        forms.push_back(filled);
    }
    return forms;
}

class EveryCommandNumberTest : public NonFiniteNumbersTest {
protected:
    void SetUp() override
    {
        speedFactor_ = PlayerStartValues.speedFactor;
        NonFiniteNumbersTest::SetUp();
        store->weapons.push_back(std::make_unique<WeaponInfo>());
        WriteFileBytes(DataFolder + "Scenes/P.png", PngBytes(30, 10));
        WriteFileBytes(DataFolder + "HUD/TextBox.png", PngBytes(300, 80));
        // The scene's script: its procedure answers the button and the click area.
        engine.scripts["Scene"] = ScriptOfLines({"__DUMMY__", "text hi", "halt", "procedure talk", "end"});
        engine.scripts["Scene"].procedures = {{"talk", 4}};
    }
    void TearDown() override
    {
        NonFiniteNumbersTest::TearDown();
        PlayerStartValues.speedFactor = speedFactor_;
    }

    // A scene over the level with a picture, a button, a click area and a label; or the world.
    void Enter(bool scene)
    {
        // The menu commands act on the menu of the moment: each load makes a new one.
        RegisterMenuCommands(engine, TheMenu());
        vn.Reset();
        engine.currentScript.clear();
        engine.runningLocals = nullptr;
        CurrentGameState = &world;
        menu.returnTo = &world;
        if (!scene)
            return;
        CurrentGameState = &vn;
        engine.currentScript = vn.currentScene = "Scene";
        engine.runningLocals = &engine.scripts["Scene"].localVariables;
        engine.scripts["Scene"].nextLine = 2;
        for (const auto& [word, arguments] :
             std::vector<std::pair<std::string, std::vector<std::string>>>{{"image", {"P", "Scenes/P.png"}},
                                                                           {"image", {"B", "Scenes/P.png"}},
                                                                           {"show", {"P", "10", "20"}},
                                                                           {"button", {"B", "30", "40", "talk"}},
                                                                           {"carea", {"A", "1", "2", "3", "4", "talk"}},
                                                                           {"label", {"L", "5", "6", "hi"}}})
            ASSERT_EQ(engine.Execute(word, arguments), 1) << word << LogText();
    }

private:
    float speedFactor_ = 1.0f;
};

// Every command the script engine registers says in the table which of its words are numbers.
TEST_F(EveryCommandNumberTest, EveryRegisteredCommandIsInTheTableOfNumberWords)
{
    for (const auto& [word, handler] : engine.commands)
        EXPECT_TRUE(kNumberWords.contains(word)) << "\"" << word << "\" is not in the table of number words";
}

// One way of writing a command, with "#" for each number word.
struct CommandForm {
    std::string command;
    std::string form;
};

void PrintTo(const CommandForm& form, std::ostream* out)
{
    *out << form.command << " " << form.form;
}

std::vector<CommandForm> EveryCommandForm()
{
    std::vector<CommandForm> forms;
    for (const auto& [command, commandForms] : kNumberWords)
        for (const std::string& form : commandForms)
            forms.push_back({command, form});
    return forms;
}

// "player position # # # #" is named "player_position_N_N_N_N".
std::string FormName(const ::testing::TestParamInfo<CommandForm>& info)
{
    std::string name = info.param.command + " " + info.param.form;
    for (char& c : name)
        if (c == '#')
            c = 'N';
        else if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Each form a case of its own: together they take minutes under the sanitizers, which a single test
// would spend on one shard.
class EveryCommandFormTest : public EveryCommandNumberTest, public ::testing::WithParamInterface<CommandForm> {};

// A script's 0/0 given to any command, in a scene over the level or in the world, never reaches a
// saved game: the command refuses it or keeps no such number, the writer has nothing to keep as 0,
// and the game loads in a new menu.
TEST_P(EveryCommandFormTest, NoNumberItIsGivenMakesASaveUnloadable)
{
    const std::string& word = GetParam().command;
    for (const char* value : kNotFinite)
        for (const std::vector<std::string>& words : FormsWith(GetParam().form, value))
            for (const bool scene : {false, true}) {
                std::string line = word;
                for (const std::string& w : words)
                    line += " " + w;
                SCOPED_TRACE(line + (scene ? " in a scene" : " in the world"));
                Enter(scene);
                // The menu's commands join as the scene is entered.
                ASSERT_TRUE(engine.commands.contains(word)) << "\"" << word << "\" is not a command";
                std::vector<std::string> arguments = words;
                engine.Execute(word, arguments);
                // A frame of the scene or of the world: what the numbers drive (the typing, a
                // move, a velocity) moves on.
                if (CurrentGameState == &vn) {
                    vn.Update(0.1f);
                    vn.LateUpdate(0.1f);
                } else if (CurrentGameState == &world && world.map) {
                    world.Update(0.1f);
                }
                // "map goto" ends the scene: the game is saved in the world then.
                GameState* const saved = CurrentGameState;
                ClearLog();
                ASSERT_TRUE(TheMenu().SaveGame(kSlot));
                EXPECT_EQ(LogText().find("no finite number"), std::string::npos) << LogText();
                ClearLog();
                ASSERT_TRUE(LoadInFreshMenu()) << LogText();
                EXPECT_EQ(LogText().find("no finite number"), std::string::npos) << LogText();
                EXPECT_EQ(CurrentGameState, saved);
                ASSERT_TRUE(world.map && world.map->built);
            }
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, EveryCommandFormTest, ::testing::ValuesIn(EveryCommandForm()), FormName);

// A scene's numbers go through the save's writer too: one the game's arithmetic left not finite is
// written 0 with its line, and the scene comes back.
TEST_F(EveryCommandNumberTest, ASceneKeepsZeroForANumberThatIsNotFinite)
{
    Enter(true);
    ASSERT_EQ(engine.Execute("move", {"P", "100", "200", "2"}), 1);
    vn.Update(0.1f);  // the move takes its target
    const float nan = std::strtof("nan", nullptr);
    vn.FindObject("L")->x = nan;
    auto* label = dynamic_cast<VNLabelComponent*>(vn.FindObject("L")->GetController("CONTROLLER:LABEL"));
    auto* area = dynamic_cast<VNCAreaComponent*>(vn.FindObject("A")->GetController("CONTROLLER:CLICKABLE"));
    auto* move = dynamic_cast<VNMoveComponent*>(vn.FindObject("P")->GetController("CONTROLLER:MOVE"));
    ASSERT_TRUE(label && area && move);
    label->text.setScale(nan, 1.0f);
    area->width = -std::strtof("inf", nullptr);
    move->targetX = nan;
    vn.typingPosition = std::strtof("inf", nullptr);
    engine.waitTimer = nan;
    ClearLog();
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    // In the order of the scene's objects (P, B, A, L), each object's line before its components'.
    EXPECT_EQ(LogText(),
              "Saved game: word 18 of the MOVE component of scene object \"P\" is \"nan\", no finite number; 0 is "
              "saved\n"
              "Saved game: word 12 of the CAREA component of scene object \"A\" is \"-inf\", no finite number; 0 "
              "is saved\n"
              "Saved game: word 3 of scene object \"L\" is \"nan\", no finite number; 0 is saved\n"
              "Saved game: word 13 of the LABEL component of scene object \"L\" is \"nan\", no finite number; 0 is "
              "saved\n"
              "Saved game: word 10 of the scene's data line is \"inf\", no finite number; 0 is saved\n"
              "Saved game: word 2 of the script's timeout line is \"nan\", no finite number; 0 is saved\n");

    ClearLog();
    ASSERT_TRUE(LoadInFreshMenu()) << LogText();
    EXPECT_EQ(LogText(), "");
    ASSERT_EQ(CurrentGameState, &vn);
    ASSERT_NE(vn.FindObject("L"), nullptr);
    EXPECT_EQ(vn.FindObject("L")->x, 0.0f);
    EXPECT_EQ(vn.typingPosition, 0.0f);
    EXPECT_EQ(engine.waitTimer, 0.0f);
}

// Files written before the writer kept 0 hold the number as the stream printed it.
TEST_F(NonFiniteNumbersTest, AnOlderFileWithNanLoadsWithALineInTheLog)
{
    for (const KeptNumber& number : KeptNumbers()) {
        SCOPED_TRACE(number.name);
        ASSERT_EQ(Run(number, "4321"), 1);
        ASSERT_TRUE(TheMenu().SaveGame(kSlot));
        const auto [older, line] = WithWordReplaced(Saved(), "4321", "-nan");
        ASSERT_GT(line, 0) << Saved();
        WriteFileBytes(kSlot, older);

        ClearLog();
        ASSERT_TRUE(LoadInFreshMenu()) << LogText();
        EXPECT_EQ(LogText(), "Saved game \"" + std::string(kSlot) + "\": line " + std::to_string(line) + ": "
                                 + number.readAs + " holds \"-nan\", no finite number; 0 is used\n");
        ExpectGameBack();
        EXPECT_EQ(number.value(), 0.0f);
    }
}

}  // namespace
