/*
 * Moves the menu on by one update. Until the menu is built, Update steps the credits and then runs
 * Build; after that it renews the slot stars, counts down the status line, advances the page's
 * clip and plays sounds. The sounds follow the globals HoveredElementId and MenuSoundRequest,
 * through which the elements report the pointer and clicks.
 */
#include "frontend/menu/button.h"
#include "frontend/menu/menu.h"
#include "media/sound/sound_manager.h"

int32_t LastHoveredElementId = -1;

namespace {
void PlayMenuSound(Sound* sound)
{
    if (sound)
        PlaySounds(sound, false, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 256.0f, 0.5f, 0, 0.9f);
}
}  // namespace

void Menu::Update(float dt)
{
    if (built) {
        UpdateBuilt(dt);
        return;
    }
    if (titlesShown)
        credits.Skip();
    // With no pictures or clips to play, Build runs in the first update.
    if (credits.Step(dt))
        return;
    Build();
}

void Menu::UpdateBuilt(float dt)
{
    if (refreshSlotStars)
        RenewSlotStars();
    if (statusTime > 0.0f) {
        statusTime -= dt;
        // With 0.01 s left and a dt of 0.016 the line goes in this update.
        if (statusTime <= 0.0f) {
            statusTime = 0.0f;
            statusText.clear();
        }
    }
    AdvanceShownClip(dt);
    // Entering an element sounds, leaving does not: -1 to 5 and 5 to 7 play, 5 to -1 is silent.
    if (HoveredElementId != LastHoveredElementId && HoveredElementId != -1)
        PlayMenuSound(hoverSound);
    LastHoveredElementId = HoveredElementId;
    PlayRequestedSounds();
}

void Menu::ShowStatus(const sf::String& line)
{
    statusText = line;
    statusTime = 2.0f;  // as long as the level shows "GAME SAVED"
}

void Menu::RenewSlotStars()
{
    for (const std::unique_ptr<Element>& element : elements) {
        // Only buttons have kind 1. A label that already has a star is skipped, so it is not
        // starred again.
        if (element->kind != 1 || element->label.find("*") != sf::String::InvalidPos)
            continue;
        element->label = StarredWhenSaved(element->label, SlotFilesOf(element->action));
    }
    refreshSlotStars = false;
}

PageArt* Menu::ArtOfPage()
{
    switch (page) {
        case 0:
            // Page 0 is the pause menu with a level loaded and the main menu without one.
            return LevelLoaded() ? &gameArt.Loaded() : &mainArt.Loaded();
        case 1:
            return &saveArt.Loaded();
        case 2:
            return &loadArt.Loaded();
        case 3:
        case 4:
        case 5:
        case 6:
        case 32:
        case 62:
            return &settingsArt.Loaded();
        default:
            return nullptr;
    }
}

void Menu::AdvanceShownClip(float dt)
{
    PageArt* art = ArtOfPage();
    if (!art)
        return;
    // A page without a background of its own shows the main one under the shade.
    if (!art->picture)
        art = &mainArt.Loaded();
    art->Advance(dt);
}

void Menu::PlayRequestedSounds()
{
    if (MenuSoundRequest == 0)
        return;
    PlayMenuSound(MenuSoundRequest == 1 ? clickSound : limitSound);
    // Reset so that one request sounds once.
    MenuSoundRequest = 0;
}
