/*
 * Tests the mouse against a rectangle of its own instead of the owner's picture, and sets the
 * owner's pointer state to 0 or 1. Its save line is the button's with the rectangle added after
 * the arguments; as their number varies, the rectangle is found by counting back from the end.
 */
#include "frontend/vn/vn_carea_component.h"

#include <utility>

#include "frontend/vn/vn_object.h"
#include "frontend/vn/vn_save_fields.h"
#include "media/renderer/renderer.h"

VNCAreaComponent::VNCAreaComponent(float x, float y, float width, float height, std::string action,
                                   std::vector<std::string> arguments)
    : VNButtonComponent(std::move(action), std::move(arguments)), x(x), y(y), width(width), height(height)
{
    // The name stays the button's, so in a save line the type word tells the two classes apart.
    typeWord = "CAREA";
}

bool VNCAreaComponent::Update(float)
{
    unskippable = true;
    Object()->pointerState = PointInRectangle(gRenderer->input.GetMousePosition(), {x, y, width, height}) ? 1 : 0;
    return true;
}

void VNCAreaComponent::SaveFields(SaveWords& words, std::string& layout) const
{
    VNButtonComponent::SaveFields(words, layout);
    words.insert(words.end(), {SaveNumber(x), SaveNumber(y), SaveNumber(width), SaveNumber(height)});
    layout += "ffff";
}

void VNCAreaComponent::ReadFields(const std::vector<std::string>& words)
{
    VNButtonComponent::ReadFields(words);
    // With two arguments the field count is 15: words 9 and 10 are the arguments, 11 to 14 the
    // rectangle.
    const std::size_t end = FieldWordCount(words);
    x = ReadDecimal(words[end - 4]);
    y = ReadDecimal(words[end - 3]);
    width = ReadDecimal(words[end - 2]);
    height = ReadDecimal(words[end - 1]);
}

// Called from the button's ReadFields; without the 4 taken off, the rectangle's numbers would be
// read as arguments too.
std::size_t VNCAreaComponent::ArgumentsEnd(const std::vector<std::string>& words) const
{
    return FieldWordCount(words) - 4;
}
