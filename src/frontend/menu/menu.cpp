/*
 * Sets the menu up and takes it down. Init resets the flags, names the page art, starts the music,
 * prepares the font and shared text, registers the script commands and loads the credits and
 * sounds. It makes no elements: those come from Build, which Update calls once the credits are
 * done.
 */
#include "frontend/menu/menu.h"

#include <SFML/Graphics/Font.hpp>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "frontend/menu/element.h"
#include "frontend/menu/menu_commands.h"
#include "media/assets/loaders.h"
#include "media/sound/sound_manager.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/load_level.h"
#include "world/map.h"

namespace {
// At the reference width of 1280; the text scales with the window's width.
constexpr float kCharacterSize = 28.0f;
}  // namespace

Menu::Menu() = default;

Menu::~Menu()
{
    // The elements hold a reference to this menu and a pointer to its text, so they go first,
    // while both still exist.
    elements.clear();
    ReleaseSound(hoverSound);
    ReleaseSound(clickSound);
    ReleaseSound(limitSound);
}

bool LevelLoaded()
{
    return WorldState && WorldState->map;
}

void Menu::LoadMap(int32_t level, int32_t, bool startScripts)
{
    LoadLevel(level, startScripts);
}

void Menu::Init()
{
    refreshSlotStars = false;
    capturingKey = false;
    titlesShown = false;
    MenuShade();

    mainArt.Name("Main");
    gameArt.Name("Game");
    loadArt.Name("Load");
    saveArt.Name("Save");
    settingsArt.Name("Settings");

    if (MenuState) {
        MenuState->music.Play(DataFolder + "Music/Menu.ogg");
        if (!MenuState->music.Exists())
            MenuState->music.Play(DataFolder + "Music/Menu.mp3");
        MenuState->music.Start(1.0f, 0.5f);
    }
    page = 0;

    font = std::make_unique<sf::Font>();
    LoadFont(*font, fontBytes, DataFolder + "Fonts/Menu.ttf");
    textColour = sf::Color(255, 255, 255, 255);
    // sf::Text keeps only a pointer to the font, so the font must live as long as the text uses
    // it.
    text.setFont(*font);
    SetTextSize();

    if (gScriptEngine)
        RegisterMenuCommands(*gScriptEngine, *this);

    // While this is false, Update steps the credits and then runs Build.
    built = false;
    credits = Credits();
    credits.Load();

    hoverSound = LoadSound(DataFolder + "Menu/Hover.wav");
    clickSound = LoadSound(DataFolder + "Menu/Click.wav");
    limitSound = LoadSound(DataFolder + "Menu/Limit.wav");
    if (!limitSound)
        limitSound = clickSound;
}

void Menu::SetTextSize()
{
    const float scale = gSettings ? gSettings->uiScaleX : 1.0f;
    // The cast to int drops the fraction: a scale of 0.8 gives 22.4, so size 22.
    text.setCharacterSize(static_cast<unsigned>(static_cast<int>(kCharacterSize * scale)));
}
