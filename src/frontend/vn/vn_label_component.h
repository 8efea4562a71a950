#pragma once
// Draws a text with a black shadow at its object's place; the text fades with the object, the
// shadow does not.
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cstdint>

#include "frontend/vn/vn_controller.h"

// Glyphs far beyond the screen's height take seconds and gigabytes to render on every draw (the
// font's texture cannot hold them): a saved label above this size is refused, and the script
// commands hold the sizes of labels and of the text box to it, as the HUD does its texts.
inline constexpr int32_t kMaxLabelCharacterSize = 2048;

class VNLabelComponent : public VNController {
public:
    // In the cutscene font (none while the asset store has none).
    VNLabelComponent(sf::Vector2f scale, const sf::String& text, uint32_t characterSize, sf::Color colour);

    bool Update(float dt) override;
    // At the owner's stored place (not scaled to the window): the text opaque black 2 pixels right
    // and down, then in its colour with the owner's alpha.
    bool Draw() override;
    void Finish() override {}  // a label is never skipped

    int32_t scriptLine = -1;  // index of the script line that made the label, -1 for none
    sf::Text text;
    sf::Color colour;
    int32_t reserved = 0;  // kept in the save line, never used

protected:
    // Also makes the owner opaque white and, for a label made by a script line, decodes the text
    // again from word 4 of that line of the current script; a line not found leaves the text as it is.
    void ReadFields(const std::vector<std::string>& words) override;
    // No text and no alpha: a loaded label takes its text again from the script line that made it.
    void SaveFields(SaveWords& words, std::string& layout) const override;
};
