// A game saved in the level and one saved by a scene over it, loaded from each place a game can ask
// for a load: the menu's Load page, F9, the console, a key's script and the level's loop script.
// The level comes back and its loop script runs on; the scene comes back, goes on after its save
// line, and once it ends the loop script runs again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "app/played_level_fixture.h"
#include "frontend/menu/menu.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/start_vn_scene.h"

namespace {

enum class Route { LoadPage, QuickLoadKey, Console, KeyScript, LoopScript };
enum class Saved { InTheLevel, ByAScene };

constexpr const char* kQuickSlot = "Saves/SlotQuick.save";

class LoadRoutesTest : public PlayedLevelTest, public ::testing::WithParamInterface<std::tuple<Route, Saved>> {
protected:
    void SetUp() override
    {
        PlayedLevelTest::SetUp();
        Start();
        AddScript("Scene", "game save quick\nglobal.after+=1\ntext \"go on\"\n");
        AddScript("LoadKey", "game load quick\n");
        AddScript("Keep_loop", "global.loops+=1\nif $global.load == 1 {\ngame load quick\n}\n", ScriptKind::Loop);
        engine.keyBindings[sf::Keyboard::F2] = "LoadKey";
    }

    void Load(Route route)
    {
        switch (route) {
            case Route::LoadPage:
                OpenMenu();
                TheMenu().selectedSavePath = kQuickSlot;
                menu.transitionTarget = 3;  // the fade-out is over
                menu.OnTransition();
                break;
            case Route::QuickLoadKey:
                Press(sf::Keyboard::F9);
                break;
            case Route::Console:
                ConsoleCommand(";game load quick");
                break;
            case Route::KeyScript:
                Press(sf::Keyboard::F2);
                break;
            case Route::LoopScript:
                engine.globalVariables["global.load"] = "1";
                Frame();
                break;
        }
    }

    // The loop script counts its runs: they go on over the next second.
    bool LoopScriptRuns()
    {
        const std::string before = Global("loops");
        Frames(25);
        return Global("loops") != before;
    }
};

TEST_P(LoadRoutesTest, TheSavedGameComesBackAndGoesOn)
{
    const auto [route, saved] = GetParam();
    Level().mapVariables["map.mark"] = "saved";
    if (saved == Saved::InTheLevel) {
        ASSERT_TRUE(TheMenu().SaveGame(kQuickSlot));
    } else {
        StartVNScene("Scene");
        Frame();
        ASSERT_TRUE(std::filesystem::exists(kQuickSlot));
        ASSERT_EQ(Global("after"), "1");
        ASSERT_TRUE(PlayedToTheLevel());
    }
    Level().mapVariables["map.mark"] = "changed";
    engine.globalVariables["global.after"] = "changed";
    Frames(10);  // past the rest that a level start and a scene's return give
    ClearLog();

    Load(route);
    Frames(2);
    EXPECT_EQ(Level().mapVariables["map.mark"], "saved") << LogText();
    if (saved == Saved::ByAScene) {
        ASSERT_EQ(CurrentGameState, &vn) << LogText();
        EXPECT_EQ(vn.currentScene, "Scene");
        EXPECT_TRUE(vn.worldBehind);
        // The line after the save ran once, in the loaded game.
        EXPECT_EQ(Global("after"), "1");
        EXPECT_EQ(vn.fullText.toAnsiString(), "go on");
        ASSERT_TRUE(PlayedToTheLevel());
    }
    EXPECT_EQ(CurrentGameState, &world);
    EXPECT_TRUE(LoopScriptRuns());
    EXPECT_EQ(LogText().find("Failed"), std::string::npos) << LogText();
}

std::string RouteName(const ::testing::TestParamInfo<std::tuple<Route, Saved>>& info)
{
    static const char* const kRoutes[] = {"LoadPage", "QuickLoadKey", "Console", "KeyScript", "LoopScript"};
    static const char* const kSaves[] = {"InTheLevel", "ByAScene"};
    return std::string(kRoutes[static_cast<int>(std::get<0>(info.param))]) + "_"
           + kSaves[static_cast<int>(std::get<1>(info.param))];
}

// The key or click that asks for the load is still down as the loaded scene waits on its text, and
// stays down past the input's rest after the load: it is the same press, not the player's answer.
class HeldLoadInputTest : public LoadRoutesTest {
protected:
    // The button or key that asks for the load on the route.
    void Hold(Route route, bool down)
    {
        std::set<int>& held = route == Route::LoadPage ? keys.buttonsDown : keys.keysDown;
        const int code = route == Route::LoadPage       ? static_cast<int>(sf::Mouse::Left)
                         : route == Route::QuickLoadKey ? static_cast<int>(sf::Keyboard::F9)
                         : route == Route::Console      ? static_cast<int>(sf::Keyboard::Enter)
                                                        : static_cast<int>(sf::Keyboard::F2);
        if (down)
            held.insert(code);
        else
            held.erase(code);
    }
};

TEST_P(HeldLoadInputTest, TheLoadedSceneWaitsForAPressOfItsOwn)
{
    const Route route = std::get<0>(GetParam());
    // Typed whole in a frame: a press read later could only end the scene, never just finish typing.
    AddScript("Scene", "game save quick\nglobal.after+=1\ntext \"go on\" 255 255 255 1000\n");
    StartVNScene("Scene");
    Frame();
    ASSERT_TRUE(PlayedToTheLevel());
    engine.globalVariables["global.after"] = "changed";
    Frames(10);
    ClearLog();

    if (route == Route::LoadPage)
        OpenMenu();
    Hold(route, true);
    Frame();  // F9 and the key's script load here
    if (route == Route::LoadPage) {
        TheMenu().selectedSavePath = kQuickSlot;
        menu.transitionTarget = 3;  // the fade-out is over
        menu.OnTransition();
    } else if (route == Route::Console) {
        ConsoleCommand(";game load quick");
    }
    ASSERT_EQ(CurrentGameState, &vn) << LogText();
    Frames(10);  // held well past the rest the load gives the input
    Hold(route, false);
    Frames(2);
    ASSERT_EQ(CurrentGameState, &vn) << "the held press answered the loaded scene";
    EXPECT_EQ(vn.fullText.toAnsiString(), "go on");
    EXPECT_EQ(Global("after"), "1");
    Press(sf::Keyboard::Space);
    EXPECT_EQ(CurrentGameState, &world) << "a new press did not answer the loaded scene";
}

INSTANTIATE_TEST_SUITE_P(Routes, HeldLoadInputTest,
                         ::testing::Combine(::testing::Values(Route::LoadPage, Route::QuickLoadKey, Route::Console,
                                                              Route::KeyScript),
                                            ::testing::Values(Saved::ByAScene)),
                         RouteName);

INSTANTIATE_TEST_SUITE_P(Routes, LoadRoutesTest,
                         ::testing::Combine(::testing::Values(Route::LoadPage, Route::QuickLoadKey, Route::Console,
                                                              Route::KeyScript, Route::LoopScript),
                                            ::testing::Values(Saved::InTheLevel, Saved::ByAScene)),
                         RouteName);

}  // namespace
