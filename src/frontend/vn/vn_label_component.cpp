/*
 * Draws a text at its object's position and saves how it looks, but not what it says. The save
 * line holds the index of the script line that made the label, and loading fetches the text
 * through LabelTextWord. The current script must therefore be in place before such a line is read.
 */
#include "frontend/vn/vn_label_component.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include "core/text/raster_size.h"
#include "definitions/store/game_resources.h"
#include "frontend/display_text.h"
#include "frontend/vn/label_script_text.h"
#include "frontend/vn/vn_object.h"
#include "frontend/vn/vn_save_fields.h"
#include "media/renderer/renderer.h"

VNLabelComponent::VNLabelComponent(sf::Vector2f scale, const sf::String& string, uint32_t characterSize,
                                   sf::Color colour)
    : colour(colour)
{
    name = "CONTROLLER:LABEL";
    typeWord = "LABEL";
    text.setString(string);
    // The text keeps a pointer to the font, not a copy, so the font must outlive the label.
    if (gGameResources && gGameResources->cutsceneFont)
        text.setFont(*gGameResources->cutsceneFont);
    text.setCharacterSize(characterSize);
    text.setScale(scale);
}

bool VNLabelComponent::Update(float)
{
    unskippable = true;
    return true;
}

bool VNLabelComponent::Draw()
{
    const VNObject& object = *Object();
    sf::RenderWindow& window = *gRenderer->window;
    // A named object, so that it lives until both draws are done.
    const RasterSizedText sized(text);
    // The shadow is drawn first so that the coloured text covers it.
    text.setPosition(object.x + 2.0f, object.y + 2.0f);
    text.setFillColor(sf::Color::Black);
    window.draw(text);
    text.setPosition(object.x, object.y);
    // The alpha comes from the object's sprite, which is how a fade component on the same object
    // fades the text. The alpha of the label's own colour is not used.
    text.setFillColor(sf::Color(colour.r, colour.g, colour.b, object.sprite.getColor().a));
    window.draw(text);
    return true;
}

void VNLabelComponent::SaveFields(SaveWords& words, std::string& layout) const
{
    VNController::SaveFields(words, layout);
    // These eight words are read back as words 6 to 13, so order, form letters and indices must
    // change together.
    words.insert(words.end(), {SaveInteger(scriptLine), SaveInteger(colour.r), SaveInteger(colour.g),
                               SaveInteger(colour.b), SaveInteger(reserved), SaveInteger(text.getCharacterSize()),
                               SaveNumber(text.getScale().x), SaveNumber(text.getScale().y)});
    layout += "iiiiiiff";
}

void VNLabelComponent::ReadFields(const std::vector<std::string>& words)
{
    VNController::ReadFields(words);
    scriptLine = ReadWhole(words[6]);
    // The cast keeps the low byte: a saved 300 becomes 44.
    colour.r = static_cast<uint8_t>(ReadWhole(words[7]));
    colour.g = static_cast<uint8_t>(ReadWhole(words[8]));
    colour.b = static_cast<uint8_t>(ReadWhole(words[9]));
    reserved = ReadWhole(words[10]);
    text.setCharacterSize(static_cast<uint32_t>(ReadWhole(words[11])));
    text.setScale(ReadDecimal(words[12]), ReadDecimal(words[13]));
    // The owner is null when the line is read before the component is attached; the sprite is then
    // left alone.
    if (VNObject* object = Object())
        object->sprite.setColor(sf::Color::White);
    // With -1 there is no script line to ask, and the text given at construction stays.
    if (scriptLine == -1)
        return;
    if (const std::optional<std::string> word = LabelTextWord(scriptLine))
        text.setString(DecodeUtf8Text(*word));
}
