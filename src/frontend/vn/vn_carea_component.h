#pragma once
// An invisible clickable rectangle in window pixels: hovered or not, never drawn pressed, and
// its object's picture is left alone.
#include "frontend/vn/vn_button_component.h"

class VNCAreaComponent : public VNButtonComponent {
public:
    VNCAreaComponent(float x, float y, float width, float height, std::string action,
                     std::vector<std::string> arguments);

    bool Update(float dt) override;

    float x;
    float y;
    float width;
    float height;

protected:
    // The rectangle is the last four fields of the line.
    void ReadFields(const std::vector<std::string>& words) override;
    // The button's fields and arguments, then the rectangle.
    void SaveFields(SaveWords& words, std::string& layout) const override;
    std::size_t ArgumentsEnd(const std::vector<std::string>& words) const override;
};
