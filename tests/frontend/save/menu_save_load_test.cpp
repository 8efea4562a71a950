#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "block_text.h"

#include "core/io/replace_file.h"
#include "core/text/log.h"
#include "entities/entity.h"
#include "entities/player_carry_over.h"
#include "frontend/vn/vn_button_component.h"
#include "frontend/vn/vn_object.h"
#include "media/renderer/renderer.h"
#include "media/texture/texture.h"
#include "support/command_recorder.h"
#include "support/image_bytes.h"
#include "support/script_lines.h"
#include "world/level_states_fixture.h"
#include "world/load_level.h"
#include "world/start_vn_scene.h"

namespace {

constexpr const char* kSlot = "Saves/Slot1.save";

// A running level "Keep.map" with its music, a script table, and the menu opened from the world.
class MenuSaveLoadTest : public LevelStatesTest {
protected:
    void SetUp() override
    {
        LevelStatesTest::SetUp();
        std::filesystem::create_directory("Saves");
        WriteTone("Music/Keep.wav", TestTone{});
        AddLevel("Keep.map").music = "Keep.wav";
        LoadLevel(0, false);
        ASSERT_TRUE(world.map && world.map->built);
        menu.returnTo = &world;
        PlayerDefinitionName = "Player";
        ClearLog();
    }
    void TearDown() override
    {
        PlayerDefinitionName = "Player";
        LevelStatesTest::TearDown();
    }

    Menu& TheMenu() { return *menu.menu; }
    Map& Level() { return *world.map; }

    // The script running when the game is saved: it is in a procedure called from line 4.
    void RunScript(const std::string& name, const std::vector<std::string>& lines)
    {
        engine.scripts[name] = ScriptOfLines(lines);
        Script& script = engine.scripts[name];
        script.entryLine = 1;
        engine.currentScript = name;
        engine.runningLocals = &script.localVariables;
    }

    // The game as the round trip compares it: levels, scripts, values with spaces and quotes.
    void FillGame()
    {
        NextEntityId = 300;
        Level().mapVariables["map.visits"] = "3";
        Level().mapVariables["map.note"] = "say \"hi\" twice";
        engine.globalVariables = {{"global.name", "A B"}, {"global.empty", ""}};
        RunScript("Intro", {"__DUMMY__", "bg Hall", "text \"Hello there\"", "call talk", "halt", "procedure talk",
                            "text more", "end", "label Name 50 60 \"Ann Lee\" 20"});
        Script& intro = engine.scripts["Intro"];
        // The scene's button and click area call these; a missing one would be named in the log.
        intro.procedures = {{"talk", 5}, {"open", 5}, {"look", 5}};
        intro.nextLine = 6;
        intro.callStack = {4};
        intro.localVariables = {{"mood", "very glad"}, {"count", "2"}};
        engine.continueRunning = true;
        engine.waitTimer = 0.5f;
    }

    // A scene over the level built by Intro's lines: the background fading in, a button moving, a
    // click area, a label, a picture whose file is missing and the text of line 2 half typed in its
    // box; the pointer pressed on the button.
    void BuildScene()
    {
        WriteFileBytes(DataFolder + "Scenes/Hall.png", PngBytes(64, 36));
        WriteFileBytes(DataFolder + "Scenes/Door.png", PngBytes(30, 10));
        WriteFileBytes(DataFolder + "HUD/TextBox.png", PngBytes(300, 80));
        CurrentGameState = &vn;
        vn.worldBehind = true;
        Script& intro = engine.scripts["Intro"];
        const int32_t position = intro.nextLine;
        const auto run = [&](int32_t line, const std::string& word, const std::vector<std::string>& arguments) {
            intro.nextLine = line + 1;  // as the script runs its line
            engine.Execute(word, arguments);
        };
        run(1, "image", {"Hall", "Scenes/Hall.png"});
        run(1, "image", {"Door", "Scenes/Door.png"});
        run(1, "image", {"Gone", "Scenes/Gone.png"});
        vn.GetTexture("Gone");  // tried once, kept as an empty entry
        run(1, "bg", {"Hall", "0.5"});
        run(1, "button", {"Door", "100", "200", "open", "left wing", "2"});
        run(1, "move", {"Door", "300", "200", "2"});
        run(1, "carea", {"Spot", "10", "20", "30", "40", "look", "here"});
        run(8, "label", {"Name", "50", "60", "Ann Lee", "20"});
        run(1, "vn", {"1"});
        run(2, "text", {"Hello there", "255", "200", "100"});
        intro.nextLine = position;
        engine.continueRunning = true;
        vn.Update(0.25f);
        vn.typingPosition = 4.5f;
        vn.hovered = vn.pressed = vn.FindObject("Door");
        vn.DeferCommand("give", {});
        vn.DeferCommand("entity", {"Imp", "2", "3"});
    }

    std::string Saved() { return ReadFileBytes(kSlot); }
    std::string Line(const std::string& text, int number)
    {
        std::size_t start = 0;
        for (int i = 1; i < number; ++i)
            start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }
};

TEST_F(MenuSaveLoadTest, SavingTheWorldWritesTheBlocksAndShowsTheMessage)
{
    FillGame();
    engine.scripts.erase("Intro");  // no current script left: block 7 is a lone "end"
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    EXPECT_EQ(
        Saved(),
        "300\nKeep.map\nMusic/Keep.wav\nPlayer\n0\nend\nend\n"
        "3\nmap.index 0\nmap.note \\\"say \\\"hi\\\" twice\"\nmap.visits 3\n2\nglobal.empty \nglobal.name \\\"A B\"\n"
        "0 0 0\n"
        "256 0 256 -90 100 100 128 42 25.2000007629 1 1 0 0 1 970 -1 0 100 1 0 0 0 255 255 255 1 1 256 1 1 0 1 1\n"
        "0\n\n0\n0\n"
        "0\n0\n0\n"
        "0\n0\n0\n0 0 0 1 0.75 1 1 0 0 0 255\n0\n0\ndefault\n1\ndefault\n0\n0\n0\n0\n0\n0\n0\n0\n0\n2\n");
    EXPECT_EQ(Level().statusText, "GAME SAVED");
    EXPECT_EQ(Level().lastStatusText, "");
    EXPECT_FLOAT_EQ(Level().statusTime, 2.0f);
    EXPECT_TRUE(TheMenu().refreshSlotStars);

    // After a new game the player's name is empty, and saving twice keeps only the second game.
    PlayerDefinitionName.clear();
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    EXPECT_EQ(Line(Saved(), 4), "");
    EXPECT_EQ(LogText(), "");
}

TEST_F(MenuSaveLoadTest, ASceneGameComesBackWholeAndSavesTheSameFile)
{
    FillGame();
    // Music of the scene's own choosing: loaded in place of the level's, not started.
    world.music.Play(WriteTone("Music/Other.wav", TestTone{}));
    menu.returnTo = &vn;
    vn.currentScene = "Intro";
    BuildScene();
    ASSERT_EQ(LogText(), "");
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    const std::string first = Saved();
    EXPECT_NE(first.find("\n1\nvnstate\nIntro\ntexture Door Scenes/Door.png\n"), std::string::npos);
    EXPECT_NE(first.find("\nloadedtexture Door\nloadedtexture Gone\nloadedtexture Hall\nobject Hall "),
              std::string::npos);
    EXPECT_NE(first.find("\ndeferred give \ndeferred entity Imp 2 3 \n"
                         "data Hall 0 none 1 2 255 200 100 4.5 Intro Door Door 1\nend\n"),
              std::string::npos);
    EXPECT_NE(first.find("\nscriptstate\nindex 6\nreturn 4\nvariable count 2\nvariable mood \\\"very glad\"\n"
                         "keep\ntimeout 0.5\nend\n"),
              std::string::npos);

    // Another game in its place.
    Level().automapVisible = true;  // gone with a rebuilt level
    Level().mapVariables = {{"map.other", "1"}};
    engine.globalVariables = {{"global.other", "1"}};
    engine.scripts["Intro"].localVariables = {{"mood", "sad"}};
    engine.scripts["Intro"].callStack = {1, 2};
    engine.currentScript.clear();
    engine.continueRunning = false;
    vn.Reset();
    NextEntityId = 5;
    CurrentGameState = &menu;

    ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
    EXPECT_FALSE(Level().automapVisible);
    EXPECT_EQ(Level().player->id, 300u);
    EXPECT_EQ(CurrentGameState, &vn);
    EXPECT_EQ(vn.currentScene, "Intro");
    EXPECT_TRUE(vn.textBoxShown);
    EXPECT_TRUE(vn.worldBehind);
    ASSERT_EQ(vn.objects.size(), 4u);
    EXPECT_EQ(vn.objects[0]->sprite.getTexture(), vn.textures.at("Hall").get());
    EXPECT_EQ(vn.textures.at("Gone"), nullptr);
    EXPECT_NE(vn.objects[1]->GetController("CONTROLLER:CLICKABLE"), nullptr);
    EXPECT_EQ(vn.hovered, vn.objects[1].get());
    EXPECT_EQ(vn.pressed, vn.objects[1].get());
    EXPECT_EQ(vn.fullText, "Hello there");
    EXPECT_EQ(vn.typedText, "Hello there");
    EXPECT_EQ(vn.typingPosition, 4.5f);
    EXPECT_EQ(vn.textColour, sf::Color(255, 200, 100));
    EXPECT_NE(vn.textBoxTexture, nullptr);
    ASSERT_EQ(vn.deferredCommands.size(), 2u);
    EXPECT_TRUE(vn.deferredCommands[0].arguments.empty());
    EXPECT_EQ(vn.deferredCommands[1].arguments, (std::vector<std::string>{"Imp", "2", "3"}));
    EXPECT_EQ(engine.currentScript, "Intro");
    EXPECT_EQ(engine.runningLocals, &engine.scripts["Intro"].localVariables);
    EXPECT_EQ(engine.scripts["Intro"].localVariables.at("mood"), "very glad");
    EXPECT_EQ(engine.scripts["Intro"].callStack, (std::vector<int32_t>{4}));
    EXPECT_TRUE(engine.continueRunning);
    EXPECT_EQ(Level().mapVariables.count("map.other"), 0u);
    EXPECT_EQ(Level().mapVariables.at("map.note"), "say \"hi\" twice");
    EXPECT_EQ(engine.globalVariables.at("global.name"), "A B");
    EXPECT_EQ(world.music.path, DataFolder + "Music/Other.wav");
    EXPECT_FALSE(world.music.IsPlaying());

    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    const std::string second = Saved();
    // All but the first line and the last, the next sound number, which every load raises.
    const auto middle = [](const std::string& text) {
        return text.substr(text.find('\n'), text.rfind('\n', text.size() - 2) - text.find('\n'));
    };
    EXPECT_EQ(middle(second), middle(first));
    EXPECT_NE(second, first);
}

// The world stands still behind a scene: a scene over the level comes back over the level faded in
// and seen from the restored player, as it showed when saved, not over a black frame.
TEST_F(MenuSaveLoadTest, ASceneOverTheLevelComesBackWithTheLevelShowing)
{
    menu.returnTo = &vn;
    for (const bool behind : {true, false}) {
        SCOPED_TRACE(behind ? "over the level" : "on its own");
        CurrentGameState = &vn;
        vn.worldBehind = behind;
        Level().player->position = {200.0f, 0.0f, -300.0f};
        ASSERT_TRUE(TheMenu().SaveGame(kSlot));
        vn.Reset();
        gRenderer->cameraPosition = {0.0f, 0.0f, 0.0f};
        CurrentGameState = &menu;

        ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
        EXPECT_EQ(CurrentGameState, &vn);
        EXPECT_EQ(vn.worldBehind, behind);
        EXPECT_FLOAT_EQ(world.fade, behind ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(gRenderer->cameraPosition[0], behind ? 200.0f : 0.0f);
        EXPECT_FLOAT_EQ(gRenderer->cameraPosition[2], behind ? -300.0f : 0.0f);
    }
}

// Line 5 says whether a scene runs over the level, whatever state the menu was last opened from: the
// menu saves the state it goes back to, anything else the state the game is in, where a scene's
// script (from its first lines on) saves the scene and the level's loop script, which runs each frame
// with the scene state current, saves the level.
TEST_F(MenuSaveLoadTest, TheSceneFlagFollowsTheStateTheGameIsSavedFrom)
{
    engine.scripts["Scene"] = ScriptOfLines({"__DUMMY__", "game save slot 1", "seen = 1", "halt"});
    engine.scripts["Scene"].entryLine = 1;  // the scene's start runs its first line, the save
    engine.scripts["Keep_loop"] = ScriptOfLines({"__DUMMY__", "game save slot 1"}, ScriptKind::Loop);
    const auto inWorld = [&] { CurrentGameState = &world; };
    struct Case {
        const char* what;
        GameState* returnTo;  // the state the menu was last opened from
        std::function<void()> save;
        const char* flag;
    };
    const Case cases[] = {
        {"a key's scene, the menu last opened in the world", &world,
         [&] {
             inWorld();
             StartVNScene("Scene");
         },
         "1"},
        {"a key's scene, the menu never opened", nullptr,
         [&] {
             inWorld();
             StartVNScene("Scene");
         },
         "1"},
        {"the loop script, the menu last opened from a scene", &vn,
         [&] {
             inWorld();
             vn.RunBoundScript("Keep_loop");
         },
         "0"},
        {"the level, the menu last opened from a scene", &vn,
         [&] {
             inWorld();
             TheMenu().SaveGame(kSlot);
         },
         "0"},
        {"the menu opened from a scene", &vn,
         [&] {
             CurrentGameState = &vn;
             vn.worldBehind = true;
             vn.currentScene = "Scene";
             CurrentGameState = &menu;
             TheMenu().SaveGame(kSlot);
         },
         "1"},
        {"the menu opened in the world", &world,
         [&] {
             CurrentGameState = &menu;
             TheMenu().SaveGame(kSlot);
         },
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(kSlot);
        vn.Reset();
        engine.currentScript.clear();
        engine.runningLocals = nullptr;
        engine.scripts["Scene"].nextLine = 0;  // from its start again
        menu.returnTo = c.returnTo;
        c.save();
        const std::string saved = Saved();
        ASSERT_EQ(Line(saved, 5), c.flag) << saved;
        const bool scene = c.flag == std::string("1");
        EXPECT_EQ(Line(saved, 6), scene ? "vnstate" : "end");
        if (scene) {
            EXPECT_EQ(Line(saved, 7), "Scene");
        }
    }
    EXPECT_EQ(LogText(), "");

    // The key's scene saved by its first line comes back over the level and goes on after that line.
    inWorld();
    engine.scripts["Scene"].nextLine = 0;
    StartVNScene("Scene");
    vn.Reset();
    engine.currentScript.clear();
    CurrentGameState = &menu;
    ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
    EXPECT_EQ(CurrentGameState, &vn);
    EXPECT_TRUE(vn.worldBehind);
    EXPECT_EQ(vn.currentScene, "Scene");
    EXPECT_EQ(engine.currentScript, "Scene");
    EXPECT_EQ(engine.scripts["Scene"].nextLine, 2);
    EXPECT_TRUE(engine.continueRunning);
}

// A script may name an object or pass a button words holding blanks; each comes back as one word.
TEST_F(MenuSaveLoadTest, SceneNamesAndButtonWordsWithBlanksComeBackWhole)
{
    FillGame();
    menu.returnTo = &vn;
    vn.currentScene = "Intro";
    WriteFileBytes(DataFolder + "Scenes/Door.png", PngBytes(30, 10));
    CurrentGameState = &vn;
    engine.Execute("image", {"Side Door", "Scenes/Door.png"});
    engine.Execute("button", {"Side Door", "100", "200", "open", "left wing", "2"});
    engine.Execute("move", {"Side Door", "right", "200", "2"});
    vn.hovered = vn.FindObject("Side Door");
    ASSERT_NE(vn.hovered, nullptr);
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    vn.Reset();
    CurrentGameState = &menu;

    ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
    VNObject* door = vn.FindObject("Side Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(vn.hovered, door);
    const auto* button = dynamic_cast<const VNButtonComponent*>(door->GetController("CONTROLLER:CLICKABLE"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->action, "open");
    EXPECT_EQ(button->arguments, (std::vector<std::string>{"left wing", "2"}));
    EXPECT_EQ(LogText(), "");
}

TEST_F(MenuSaveLoadTest, AWorldGameReplaysTheRunningScriptOntoTheRebuiltLevel)
{
    FillGame();
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    // The script that runs as the game is loaded spawned an entity inside a block it skipped.
    RunScript("Loader", {"__DUMMY__", "if 1 == 2 {", "entity Imp 1 1", "}", "print done"});
    CommandRecorder recorder(engine, {"entity", "print"});
    world.music.Play(WriteTone("Music/Other.wav", TestTone{}));
    NextEntityId = 9;
    CurrentGameState = &menu;

    ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
    EXPECT_EQ(recorder.executed, (std::vector<ExecutedCommand>{{"entity", {"Imp", "1", "1"}, 2}}));
    EXPECT_EQ(CurrentGameState, &world);
    EXPECT_EQ(Level().player->id, 300u);
    EXPECT_TRUE(engine.currentScript.empty());
    EXPECT_FALSE(engine.continueRunning);
    EXPECT_TRUE(world.music.IsPlaying());
    EXPECT_EQ(Level().mapVariables.at("map.visits"), "3");
    EXPECT_EQ(engine.globalVariables.at("global.empty"), "");
    EXPECT_EQ(world.music.path, DataFolder + "Music/Keep.wav");
}

// Music and scene pictures are saved inside the data folder: the game loads after the folder moved,
// and an older save, which held the data folder in each path, loads as it did.
TEST_F(MenuSaveLoadTest, ContentPathsFollowTheDataFolderAndOlderSavesStillLoad)
{
    FillGame();
    menu.returnTo = &vn;
    vn.currentScene = "Intro";
    CurrentGameState = &vn;
    WriteTone("Music/Theme.wav", TestTone{});
    WriteFileBytes(DataFolder + "Scenes/Door.png", PngBytes(30, 10));
    engine.Execute("image", {"Door", "Scenes/Door.png"});
    engine.Execute("show", {"Door", "10", "20"});
    engine.Execute("play", {"music", "Music/Theme.wav"});
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    const std::string saved = Saved();
    EXPECT_EQ(Line(saved, 3), "Music/Keep.wav");
    EXPECT_NE(saved.find("\ntexture Door Scenes/Door.png\n"), std::string::npos);
    EXPECT_NE(saved.find("\ndata none 1 Music/Theme.wav "), std::string::npos);

    const std::string home = DataFolder;
    const auto expectLoaded = [&](const char* what) {
        SCOPED_TRACE(what);
        vn.Reset();
        CurrentGameState = &menu;
        ClearLog();
        ASSERT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
        EXPECT_EQ(LogText(), "");
        EXPECT_EQ(world.music.path, DataFolder + "Music/Keep.wav");
        EXPECT_EQ(vn.music.path, DataFolder + "Music/Theme.wav");
        EXPECT_TRUE(vn.music.IsPlaying());
        EXPECT_EQ(vn.images.at("Door"), DataFolder + "Scenes/Door.png");
        ASSERT_NE(vn.FindObject("Door"), nullptr);
        EXPECT_NE(vn.FindObject("Door")->sprite.getTexture(), nullptr);
    };

    std::filesystem::create_directory(home + "Moved");
    for (const char* folder : {"Maps", "Music", "Scenes"})
        std::filesystem::copy(home + folder, home + "Moved/" + folder, std::filesystem::copy_options::recursive);
    DataFolder = home + "Moved/";
    expectLoaded("the data folder moved");
    DataFolder = home;

    std::string older = Replaced(saved, "\nMusic/Keep.wav\n", "\n" + home + "Music/Keep.wav\n");
    older = Replaced(older, " Scenes/Door.png\n", " \\\"" + home + "Scenes/Door.png\"\n");
    older = Replaced(older, " Music/Theme.wav ", " \\\"" + home + "Music/Theme.wav\" ");
    WriteFileBytes(kSlot, older);
    expectLoaded("an older save");
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    EXPECT_EQ(Line(Saved(), 3), "Music/Keep.wav");
    EXPECT_NE(Saved().find("\ntexture Door Scenes/Door.png\n"), std::string::npos);
}

// A map file that no longer builds would leave no level to restore into: the load is refused with
// one line, before anything of the running game changes.
TEST_F(MenuSaveLoadTest, ASaveWhoseMapNoLongerBuildsIsRefusedAndTheGameGoesOn)
{
    FillGame();
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    const std::string mapPath = DataFolder + "Maps/Keep.map";
    const std::string good = ReadFileBytes(mapPath);
    struct Case {
        const char* what;
        std::string bytes;  // the map file; "-" removes it
        std::string problem;
    };
    const Case cases[] = {
        {"emptied", "", "is empty"},
        {"removed", "-", "is missing or cannot be opened"},
        {"shorter than its header", good.substr(0, 3), "refused: "},
    };
    Map* level = &Level();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes == "-")
            std::filesystem::remove(mapPath);
        else
            WriteFileBytes(mapPath, c.bytes);
        ClearLog();
        CurrentGameState = &menu;
        NextEntityId = 77;
        EXPECT_FALSE(TheMenu().LoadGame(kSlot));
        EXPECT_EQ(&Level(), level);
        EXPECT_TRUE(Level().built);
        EXPECT_EQ(CurrentGameState, &menu);
        EXPECT_EQ(NextEntityId, 77u);
        EXPECT_EQ(Level().mapVariables.at("map.visits"), "3");
        EXPECT_EQ(engine.globalVariables.at("global.name"), "A B");
        EXPECT_EQ(engine.currentScript, "Intro");
        const std::string log = LogText();
        EXPECT_EQ(
            log.rfind("Failed to load game from \"Saves/Slot1.save\": its map file \"" + mapPath + "\" " + c.problem,
                      0),
            0u)
            << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
    WriteFileBytes(mapPath, good);
    EXPECT_TRUE(TheMenu().LoadGame(kSlot)) << LogText();
}

TEST_F(MenuSaveLoadTest, ADamagedFileChangesNothing)
{
    FillGame();
    CurrentGameState = &menu;  // the Save page of the menu opened over the scene
    menu.returnTo = &vn;
    vn.currentScene = "Intro";
    ASSERT_TRUE(TheMenu().SaveGame(kSlot));
    const std::string good = Saved();
    const auto replaced = [&](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
    const std::vector<std::string> damaged = {
        good.substr(0, good.find("data ")),          // cut in the scene block
        replaced("end\n3\nmap.", "end\nabc\nmap."),  // no count of the level's variables
        replaced(" none none 0\n", " none\n"),       // a short data line
    };
    Map* level = &Level();
    for (const std::string& text : damaged) {
        WriteFileBytes(kSlot, text);
        ClearLog();
        CurrentGameState = &menu;
        NextEntityId = 77;
        EXPECT_FALSE(TheMenu().LoadGame(kSlot));
        EXPECT_EQ(&Level(), level);
        EXPECT_EQ(CurrentGameState, &menu);
        EXPECT_EQ(NextEntityId, 77u);
        EXPECT_EQ(Level().mapVariables.at("map.visits"), "3");
        EXPECT_EQ(engine.globalVariables.at("global.name"), "A B");
        EXPECT_EQ(engine.currentScript, "Intro");
        const std::string log = LogText();
        EXPECT_EQ(log.rfind("Failed to load game from \"Saves/Slot1.save\": line ", 0), 0u) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
    EXPECT_FALSE(TheMenu().LoadGame(""));
    EXPECT_FALSE(TheMenu().LoadGame("Saves/Missing.save"));
}

TEST_F(MenuSaveLoadTest, AFailedSaveKeepsTheOldFile)
{
    FillGame();  // a file longer than the size limit below
    const std::string old = "an older game\n";
    const std::string failed = "Failed to save game to \"Saves/Slot1.save\"\n";
    // A write that failed says so where "GAME SAVED" shows.
    const auto expectKept = [&](const char* what, const std::string& line, const std::string& status) {
        SCOPED_TRACE(what);
        EXPECT_EQ(ReadFileBytes(kSlot), old);
        EXPECT_EQ(Level().statusText, status);
        EXPECT_FALSE(TheMenu().refreshSlotStars);
        EXPECT_EQ(LogText(), line);
        Level().statusText.clear();
    };

    WriteFileBytes(kSlot, old);
    std::filesystem::create_directory(TemporaryPathFor(kSlot));
    EXPECT_FALSE(TheMenu().SaveGame(kSlot));
    expectKept("the temporary's name is a folder", failed, "The game could not be saved");
    EXPECT_FLOAT_EQ(Level().statusTime, 2.0f);
    std::filesystem::remove(TemporaryPathFor(kSlot));

    ClearLog();
    Level().built = false;
    EXPECT_FALSE(TheMenu().SaveGame(kSlot));
    expectKept("no level built", "Failed to save game to \"Saves/Slot1.save\": no level is built\n", "");
    Level().built = true;

    ClearLog();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};  // the log line fits, the game does not
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(TheMenu().SaveGame(kSlot) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expectKept("the disk is full", failed, "");  // the child's game said it
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(kSlot)));

    ClearLog();
    std::filesystem::remove_all("Saves");
    WriteFileBytes("Saves", "a plain file");
    EXPECT_FALSE(TheMenu().SaveGame(kSlot));
    EXPECT_EQ(ReadFileBytes("Saves"), "a plain file");
    EXPECT_EQ(LogText(), failed);
    EXPECT_EQ(Level().statusText, "The game could not be saved");
}

}  // namespace
