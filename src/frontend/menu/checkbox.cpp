/*
 * Shows menu checkboxes and links their keys to settings, pending window sizes and "db."
 * variables. One table maps the names of boolean settings to members of Settings, and reading,
 * writing and key checking all search it. Draw works out the hover and picks the glyph for the
 * next frame; Update handles a click, flips the state and writes it through WriteCheckboxSetting.
 * The two share the remembered hit rectangle.
 */
#include "frontend/menu/checkbox.h"

#include <SFML/Graphics/Text.hpp>

#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "core/text/word_table.h"
#include "core/vars/numbers.h"
#include "frontend/menu/menu.h"
#include "media/renderer/renderer.h"
#include "script/variables.h"

namespace {
// The values index CheckboxGlyphs, so their order must match that table.
enum Glyph { kOff, kHoverOff, kHoverOn, kOn };

// A pointer to a member lets one entry serve both reading and writing, whichever Settings object
// is current.
struct FlagKey {
    const char* key;
    bool Settings::*flag;
};
// The boolean settings a checkbox may show and flip, by their "Config.ini" names.
constexpr FlagKey kFlagKeys[] = {
    {"vsync", &Settings::vsync},
    {"fullscreen", &Settings::fullscreen},
    {"drawparticles", &Settings::drawparticles},
    {"drawblood", &Settings::drawblood},
    {"modelsinterpolation", &Settings::modelsinterpolation},
    {"textureinterpolation", &Settings::textureinterpolation},
    {"forcemipmaps", &Settings::forcemipmaps},
    {"drawoutlines", &Settings::drawoutlines},
    {"movebob", &Settings::movebob},
    {"weaponbob", &Settings::weaponbob},
    {"weaponrecoil", &Settings::weaponrecoil},
    {"weaponinertia", &Settings::weaponinertia},
    {"stepssound", &Settings::stepssound},
    {"tilt", &Settings::tilt},
    {"perpixellighting", &Settings::perpixellighting},
    {"posteffects", &Settings::posteffects},
    {"bloom", &Settings::bloom},
    {"fxaa", &Settings::fxaa},
    {"texcompression", &Settings::texcompression},
    {"occlusiontest", &Settings::occlusiontest},
    {"invertx", &Settings::invertx},
    {"inverty", &Settings::inverty},
};

// Null when the key names no boolean setting; "width", "height" and "db." keys are handled by the
// callers.
const FlagKey* FindFlagKey(const std::string& key)
{
    return FindByWord(kFlagKeys, key, &FlagKey::key);
}
}  // namespace

std::string GlyphBytes(const sf::String& text)
{
    std::string bytes;
    for (const sf::Uint32 character : text)
        bytes += character <= 0xFF ? static_cast<char>(character) : '?';
    return bytes;
}

sf::String GlyphLabel(const std::string& bytes)
{
    sf::String label;
    for (const char byte : bytes)
        label += static_cast<sf::Uint32>(static_cast<unsigned char>(byte));
    return label;
}

bool IsCheckboxKey(const std::string& key)
{
    return FindFlagKey(key) || key == "width" || key == "height" || key.starts_with("db.");
}

// Covers the boolean settings alone. On false the value is left untouched, so the caller's default
// stands.
bool ReadCheckboxSetting(const std::string& key, bool& value)
{
    const FlagKey* entry = FindFlagKey(key);
    if (!entry || !gSettings)
        return false;
    value = gSettings->*entry->flag;
    return true;
}

// A flag changes in memory at once, but saving it is left to ApplySettings. Without settings
// nothing is written, not even a "db." variable.
void WriteCheckboxSetting(const std::string& key, bool on)
{
    if (!gSettings)
        return;
    if (const FlagKey* entry = FindFlagKey(key)) {
        gSettings->*entry->flag = on;
        // The window keeps its own copy of this flag, which has to follow the setting.
        if (key == "vsync" && gRenderer)
            gRenderer->windowSettings.vsync = on ? 1 : 0;
    } else if (key == "width") {
        // Stores a mark of 1 or 0, not a size in pixels; ApplySettings replaces a value below 1
        // with the current width.
        gSettings->pendingWidth = on ? 1.0f : 0.0f;
    } else if (key == "height") {
        gSettings->pendingHeight = on ? 1.0f : 0.0f;
    } else if (key.starts_with("db.")) {
        SetVariable(nullptr, key, FloatToText(on ? 1.0f : 0.0f, 10));
    }
}

Checkbox::Checkbox(Menu& menu, bool on, float x, float y, std::string key, int32_t page)
    : Element(menu, x, y, std::move(key), page, 0), on(on)
{
    label = GlyphLabel(CheckboxGlyphs[on ? kOn : kOff]);
}

void Checkbox::ShowGlyph(bool hovered)
{
    // The state picks within each pair: a ticked box shows kHoverOn under the pointer and kOn
    // otherwise.
    const Glyph glyph = hovered ? (on ? kHoverOn : kHoverOff) : (on ? kOn : kOff);
    label = GlyphLabel(CheckboxGlyphs[glyph]);
}

void Checkbox::Draw()
{
    if (!OnShownPage())
        return;
    // Drawn before measuring, because the bounds read below depend on where this call leaves the
    // text.
    DrawCentredLabel();
    // Drops this box's own hover first; it is set again below if the pointer is still inside.
    if (HoveredElementId == id)
        HoveredElementId = -1;
    const sf::FloatRect area = areaRemembered ? rememberedArea : text->getGlobalBounds();
    const bool hovered = PointerIn(area);
    if (hovered) {
        HoveredElementId = id;
        rememberedArea = area;
    }
    // Once the pointer leaves, the rectangle is forgotten and the next frame measures the current
    // glyph.
    areaRemembered = hovered;
    // Shown from the next frame on.
    ShowGlyph(hovered);
}

// Treats a call with the pointer inside as a click. It places the text itself, as the text object
// may still hold another label or transform.
void Checkbox::Update()
{
    if (!OnShownPage())
        return;
    text->setOrigin(0.0f, 0.0f);
    text->setScale(1.0f, 1.0f);
    text->setString(label);
    text->setPosition(ScreenPosition());
    const sf::FloatRect global = text->getGlobalBounds();
    const sf::FloatRect local = text->getLocalBounds();
    // Without a remembered rectangle, the bounds are shifted to centre them: a glyph 30 wide whose
    // left edge measures 100 gets a hit area from 85 to 115.
    const sf::FloatRect area = areaRemembered
                                   ? rememberedArea
                                   : sf::FloatRect(global.left - local.width / 2.0f, global.top - local.height / 2.0f,
                                                   global.width, global.height);
    if (!PointerIn(area)) {
        areaRemembered = false;
        return;
    }
    rememberedArea = area;
    areaRemembered = true;
    // Flipped before the glyph is chosen and the setting written, since both use the new state.
    on = !on;
    ShowGlyph(true);
    MenuSoundRequest = 1;
    WriteCheckboxSetting(action, on);
}
