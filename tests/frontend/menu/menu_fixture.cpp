/*
 * Sets up and takes down the window, sound, input and menu globals for each menu test, and
 * provides the helpers that write data files, step frames and read the window back. SetUp points
 * globals at members of the fixture, so TearDown has to detach them before those members are
 * destroyed. Tests write their files first, then call Init and step frames; BuildFrom does all of
 * that for a menu script.
 */
#include "menu_fixture.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <filesystem>

#include "core/pack/data_pack.h"
#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "media/renderer/renderer.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "world/map.h"

void MenuTest::SetUp()
{
    SoundSystemTest::SetUp();
    OpenLevelStates(1280, 720);
    Input().devices = &devices;
    Input().blockTimer = 0.0f;
    MenuState = &menuState;
    CurrentGameState = &menuState;
    // These globals outlive a test, so ids, hover, click and capture start afresh here; otherwise
    // one test's leftovers could reach the next.
    NextElementId = 0;
    HoveredElementId = -1;
    LastHoveredElementId = -1;
    MenuSoundRequest = 0;
    ClickedButton = nullptr;
    CapturedBindingName.clear();
    CheckboxGlyphs = {"[ ]", "[.]", "[*]", "[*]"};
    QuitRequested = false;
}

void MenuTest::TearDown()
{
    QuitRequested = false;
    // The fake devices die with the fixture, so the input state is handed back the system ones.
    // This precedes CloseLevelStates because Input() goes through gRenderer.
    Input().devices = &SystemInputDevices();
    menuState.menu.reset();
    menuState.music.Release();  // before the sound system closes
    MenuState = nullptr;
    CloseLevelStates();
    SoundSystemTest::TearDown();
}

InputState& MenuTest::Input()
{
    return gRenderer->input;
}

void MenuTest::WriteFontAndSounds()
{
    std::filesystem::create_directories(DataFolder + "Fonts");
    std::filesystem::copy_file(STOREY_TEST_FONT, DataFolder + "Fonts/Menu.ttf");
    WriteTone("Menu/Hover.wav", TestTone{});
    WriteTone("Menu/Click.wav", TestTone{});
}

void MenuTest::WritePicture(const std::string& path, sf::Color colour)
{
    WriteFileBytes(DataFolder + path, PngBytes(4, 4, colour));
}

void MenuTest::Frame(float dt)
{
    // Input is updated first so that the menu acts on this frame's keys and pointer, and drawing
    // last so that Shown sees the result.
    Input().Update(dt);
    TheMenu().Update(dt);
    TheMenu().Draw();
}

void MenuTest::PointAt(sf::Vector2f where)
{
    Input().virtualCursor = where;
}

sf::Image MenuTest::Shown()
{
    sf::RenderWindow& window = *gRenderer->window;
    sf::Texture shown;
    // The texture must be as large as the window before the window's pixels can be copied into it.
    shown.create(window.getSize().x, window.getSize().y);
    shown.update(window);
    return shown.copyToImage();
}

void MenuTest::LoadALevel()
{
    world.map = std::make_unique<Map>();
}

void MenuTest::BuildFrom(const std::string& script)
{
    WriteFileBytes(DataFolder + "Scripts/Menu.script", script);
    TheMenu().Init();
    TheMenu().Update(kFrame);
    // A failed ASSERT leaves only this helper; the calling test carries on. The single update
    // suffices only while no credits are in the data folder.
    ASSERT_TRUE(TheMenu().built);
}

void MenuTest::Click()
{
    devices.buttonsDown.insert(0);
    Frame();
    devices.buttonsDown.clear();
    Frame();
}

sf::FloatRect MenuTest::Measured(const Button& button)
{
    // Needs a built menu, since it measures with the menu's own font and character size. A centred
    // button of width 100 has its left edge moved by 50, and the top moves up by half the text's
    // height.
    sf::Text probe(button.label, *TheMenu().font, TheMenu().text.getCharacterSize());
    probe.setPosition(button.x * gSettings->uiScaleX, button.y * gSettings->uiScaleY);
    const sf::FloatRect global = probe.getGlobalBounds();
    const float c = button.centred == 1 ? global.width / 2.0f : 0.0f;
    return {global.left - c, global.top - probe.getLocalBounds().height / 2.0f, global.width, global.height};
}
