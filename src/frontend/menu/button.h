// A menu button: a label that hovers, sounds and acts on a click. Slot buttons carry stars while
// their save file exists, and key-binding buttons ("input|" and a binding) show the bound key.
#pragma once

#include <string>
#include <vector>

#include "frontend/menu/element.h"

class Button : public Element {
public:
    Button(Menu& menu, const sf::String& label, float x, float y, std::string action, int32_t page);

    void Draw() override;
    void Update() override;

    bool enabled = true;
    int32_t centred = 0;  // 1: the label is centred on x

private:
    // "save" and "return" mean nothing while no level runs: neither drawn nor clicked then.
    bool Hidden() const;
    // Puts the label at its place with the text's origin at (0, 0) and measures it: the hit
    // rectangle is the text as drawn at scale 1.
    sf::FloatRect MeasureHitArea();
};

// The save files whose existence stars a slot button with this action, in the order the tests
// run ("Saves/Slot" + the action's last character + ".save", "Saves/SlotQuick.save",
// "Saves/SlotAuto.save").
std::vector<std::string> SlotFilesOf(const std::string& action);
// "*" + label + "*" when any of the files exists (on disk, asked afresh).
sf::String StarredWhenSaved(const sf::String& label, const std::vector<std::string>& files);
