#pragma once
// Makes its object a clickable button: the picture is a row of three equal frames (normal,
// hovered, pressed), and the scene runs "call" with the action and arguments on a click.
#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/vn/vn_controller.h"

// The point lies in the rectangle, left and top edges in, right and bottom edges out, whichever
// way the width and height point.
bool PointInRectangle(sf::Vector2f point, const sf::FloatRect& rectangle);

class VNButtonComponent : public VNController {
public:
    VNButtonComponent(std::string action, std::vector<std::string> arguments);

    // Measures the frame at the first update, clears pressed when the left button was released,
    // sets the owner's pointer state from the bounds it was last drawn at, shows that frame. An
    // object without a picture is never hovered.
    bool Update(float dt) override;
    void Finish() override {}  // a button is never skipped

    std::string action;
    int32_t frameWidth = 0;
    bool pressed = false;  // set by the scene when the left button goes down on the hovered object
    std::vector<std::string> arguments;

protected:
    void ReadFields(const std::vector<std::string>& words) override;
    // The action, the frame width, the pressed flag and the arguments.
    void SaveFields(SaveWords& words, std::string& layout) const override;
    // Where the arguments end among the words of a save line.
    virtual std::size_t ArgumentsEnd(const std::vector<std::string>& words) const;
};
