// A menu checkbox: one of the four glyphs of CheckboxGlyphs (off, hovered off, hovered on, on),
// centred on its place; a click flips it and writes its key's setting or "db." variable at once.
#pragma once

#include <string>

#include "frontend/menu/element.h"

class Checkbox : public Element {
public:
    Checkbox(Menu& menu, bool on, float x, float y, std::string key, int32_t page);

    void Draw() override;
    void Update() override;

    bool on;
    // The rectangle of the first hovered frame stays the hit rectangle while the pointer stays in
    // it, so a wider or narrower hover glyph does not make the hover flicker.
    sf::FloatRect rememberedArea;
    bool areaRemembered = false;

private:
    // The glyph for the state, the hover glyph while hovered.
    void ShowGlyph(bool hovered);
};

// Whether a click on a checkbox of that key writes anything (WriteCheckboxSetting).
bool IsCheckboxKey(const std::string& key);
// Whether "mcheckbox" reads the key's setting, and its value then.
bool ReadCheckboxSetting(const std::string& key, bool& value);
// What a click writes for the key: a setting (vsync also to the window), the pending window width
// or height (1 or 0), or a "db." variable ("1" or "0", "Saves/db.txt" rewritten); any other key
// nothing.
void WriteCheckboxSetting(const std::string& key, bool on);

// A glyph as the checkboxes keep it: characters above 255 become "?".
std::string GlyphBytes(const sf::String& text);
// The glyph's bytes, each widened to a character.
sf::String GlyphLabel(const std::string& bytes);
