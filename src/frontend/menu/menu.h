// The one menu behind the main menu, the pause menu and the save, load and settings pages. It has
// no layout of its own: after the credits the menu script "Scripts/Menu.script" makes its elements.
// It runs only while the menu state is current; main thread only.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/pack/pack_buffer.h"
#include "frontend/menu/credits.h"
#include "frontend/menu/page_art.h"

namespace sf {
class Font;
}
class Element;
class Sound;

// The status line of a save that could not be written, where "GAME SAVED" shows.
inline constexpr const char* kGameNotSaved = "The game could not be saved";

class Menu {
public:
    Menu();
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Names the pages' art (read when a page is first shown), loads the music, font, sounds and credits
    // and registers the menu's script commands.
    void Init();
    // The credits, then the build from the menu script, then per frame: the slot stars, the shown
    // page's clip and the hover and click sounds. dt unscaled.
    void Update(float dt);
    // The credits or the page's background, the elements (each handed the frame's click right after
    // it draws) and the key capture.
    void Draw();

    // Runs "Scripts/Menu.script" as the menu script "__menu" to its end, inside this call.
    void Build();
    // The shared text's character size: 28 at the reference width, truncated.
    void SetTextSize();

    // Writes the running game to the file at path, whole or not at all: false (the old file kept)
    // for an empty path, no built level or a failed write. Shows "GAME SAVED" and renews the slot
    // stars on success, kGameNotSaved in the level's status line when the write failed.
    bool SaveGame(std::string path);
    // Loads the game saved at path. The whole file is checked first: an empty path, a file that
    // cannot be read or a damaged one gives false with nothing changed (and a log line for damage).
    bool LoadGame(std::string path);

    // Replaces the world's level (LoadLevel).
    static void LoadMap(int32_t level, int32_t unused, bool startScripts);

    // Shows the line at the heads-up display's status place for a few seconds: the pages draw no
    // level behind them, whose status line would say it.
    void ShowStatus(const sf::String& line);

    sf::Color textColour = sf::Color::Black;
    sf::Text text;  // every element draws through it
    std::unique_ptr<sf::Font> font;
    PackBuffer fontBytes;                            // the font file's bytes when it came from the pack
    std::vector<std::unique_ptr<Element>> elements;  // drawing and click order
    int32_t page = 0;                                // 0 is the main page
    bool built = false;
    bool refreshSlotStars = false;  // a save was written: the next update renews the stars
    bool capturingKey = false;      // a binding button waits for a key
    std::string selectedSavePath;   // what the menu state's load transition reads
    // The display's full-screen modes, lowest first: filled by the first "resolution" range.
    std::vector<sf::VideoMode> displayModes;
    std::string lastSavePath;       // the path the latest SaveGame was given
    std::string lastLoadPath;       // the path the latest LoadGame was given
    bool titlesShown = false;       // skip the credits ("-map")
    sf::String statusText;          // ShowStatus's line, drawn over the page
    float statusTime = 0.0f;        // seconds left for statusText

    Sound* hoverSound = nullptr;
    Sound* clickSound = nullptr;
    Sound* limitSound = nullptr;  // the click sound when "Menu/Limit.wav" is missing

    PageArt mainArt;  // its background is MenuShadeTexture when it has neither picture nor clip
    PageArt gameArt;
    PageArt loadArt;
    PageArt saveArt;
    PageArt settingsArt;
    Credits credits;

private:
    void UpdateBuilt(float dt);
    void RenewSlotStars();
    void AdvanceShownClip(float dt);
    void PlayRequestedSounds();
    void DrawBackground();
    void DrawElements();
    void DrawStatus();
    void CaptureKey();
    // The art a page shows, read the first time: null for the pages without a background of their own.
    PageArt* ArtOfPage();
};

extern int32_t LastHoveredElementId;     // HoveredElementId at the last menu update
extern std::string CapturedBindingName;  // the binding the next captured key goes to

// Whether a level is loaded (the world holds a map).
bool LevelLoaded();
