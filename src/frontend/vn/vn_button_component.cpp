/*
 * Turns the mouse position and the pressed flag into a pointer state on the owner object, and
 * shows the matching frame of its picture. The same class writes and reads the button's part of a
 * save line: its own fields are words 6 to 8 and the arguments start at word 9. Where they end is
 * asked of a virtual method, so that a derived class can put fields after them.
 */
#include "frontend/vn/vn_button_component.h"

#include <algorithm>
#include <utility>

#include "core/math/saturating_int.h"
#include "frontend/vn/vn_object.h"
#include "frontend/vn/vn_save_fields.h"
#include "media/renderer/renderer.h"

// Taking the smaller and larger edge lets a negative size work: left 10 with width -4 covers 6 up
// to, but not including, 10. A zero width or height holds no point.
bool PointInRectangle(sf::Vector2f point, const sf::FloatRect& rectangle)
{
    const float right = rectangle.left + rectangle.width;
    const float bottom = rectangle.top + rectangle.height;
    return std::min(rectangle.left, right) <= point.x && point.x < std::max(rectangle.left, right)
           && std::min(rectangle.top, bottom) <= point.y && point.y < std::max(rectangle.top, bottom);
}

VNButtonComponent::VNButtonComponent(std::string action, std::vector<std::string> arguments)
    : action(std::move(action)), arguments(std::move(arguments))
{
    name = "CONTROLLER:CLICKABLE";
    typeWord = "BUTTON";
}

bool VNButtonComponent::Update(float)
{
    unskippable = true;
    VNObject& object = *Object();
    const sf::Texture* picture = object.sprite.getTexture();
    if (!initialised) {
        // The division drops a remainder: a picture 300 wide gives frames of 100, one 100 wide
        // gives frames of 33. A loaded button that was already initialised keeps its saved width.
        frameWidth = picture ? static_cast<int32_t>(picture->getSize().x / 3) : 0;
        initialised = true;
    }
    const InputState& input = gRenderer->input;
    // Cleared before the state is chosen, so the update that sees the release already shows the
    // hovered or normal frame.
    if (input.mouseReleased[0])
        pressed = false;
    const bool over = picture && PointInRectangle(input.GetMousePosition(), object.sprite.getGlobalBounds());
    // While held, the button shows its pressed frame only with the pointer over it; dragged off,
    // it looks normal but stays pressed.
    if (pressed)
        object.pointerState = over ? 2 : 0;
    else
        object.pointerState = over ? 1 : 0;
    if (picture) {
        const int32_t height = ClampedInt32(picture->getSize().y);
        // State 2 with frames of 100 starts at 200. The product is taken in 64 bits so that it
        // cannot overflow before it is clamped.
        object.sprite.setTextureRect({ClampedInt32(int64_t{object.pointerState} * frameWidth), 0, frameWidth, height});
    }
    return true;
}

void VNButtonComponent::SaveFields(SaveWords& words, std::string& layout) const
{
    VNController::SaveFields(words, layout);
    words.insert(words.end(), {action, SaveInteger(frameWidth), SaveFlag(pressed)});
    words.insert(words.end(), arguments.begin(), arguments.end());
    // One form letter per word: two arguments give "tiitt".
    layout += "tii" + std::string(arguments.size(), 't');
}

void VNButtonComponent::ReadFields(const std::vector<std::string>& words)
{
    VNController::ReadFields(words);
    action = words[6];
    frameWidth = ReadWhole(words[7]);
    pressed = ReadWhole(words[8]) != 0;
    const auto end = static_cast<std::ptrdiff_t>(ArgumentsEnd(words));
    // The lower bound of 9 keeps the range from running backwards when the end lies before the
    // first argument.
    arguments.assign(words.begin() + 9, words.begin() + std::max<std::ptrdiff_t>(9, end));
}

std::size_t VNButtonComponent::ArgumentsEnd(const std::vector<std::string>& words) const
{
    return FieldWordCount(words);
}
