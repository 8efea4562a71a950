// A plain menu text: its left edge at x, its middle at y; it never hovers and ignores clicks.
#pragma once

#include "frontend/menu/element.h"

class Text : public Element {
public:
    Text(Menu& menu, const sf::String& label, float x, float y, int32_t page);

    void Draw() override;
};
