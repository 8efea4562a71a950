/*
 * Draws a number between two arrows and steps it on a click. Draw places the arrows and records
 * the hover in HoveredElementId; Update steps the value, cuts it to the shown precision, formats
 * the label, requests a sound and writes the value, in that order. ArrowArea serves both drawing
 * and clicking, so the place that reacts is the place that was drawn.
 */
#include "frontend/menu/range.h"

#include <SFML/Graphics/Text.hpp>

#include <cmath>
#include <cstdio>

#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "frontend/menu/menu.h"

namespace {
constexpr float kHoverScale = 1.15f;
constexpr float kHoverOrigin = 0.0375f;
// The arrows' distances from the value's middle, in reference units.
constexpr float kLeftArrowOffset = 52.0f;
constexpr float kRightArrowOffset = 38.0f;
// A label never takes more characters than this.
constexpr std::size_t kLabelLimit = 9;
// A change smaller than this counts as none: the limit sound plays.
constexpr float kNoChange = 0.001f;

float ScaleX()
{
    return gSettings ? gSettings->uiScaleX : 1.0f;
}
}  // namespace

Range::Range(Menu& menu, float value, float minimum, float maximum, float step, float x, float y, std::string key,
             int32_t page)
    : Element(menu, x, y, std::move(key), page, 0), value(value), minimum(minimum), maximum(maximum), step(step)
{
    label = FloatToText(value, 10);
}

bool Range::FineSteps() const
{
    return action == "bloomintensity" && step > value;
}

sf::FloatRect Range::ArrowArea(Arrow arrow)
{
    // The text object is shared and keeps the origin and scale of its last user, so both are reset
    // before the bounds are measured.
    text->setOrigin(0.0f, 0.0f);
    text->setScale(1.0f, 1.0f);
    text->setString(arrow == Arrow::Left ? "<" : ">");
    text->setPosition(ScreenPosition());
    const sf::FloatRect global = text->getGlobalBounds();
    const sf::FloatRect local = text->getLocalBounds();
    // With arrowGap 78 and a scale of 1, the arrows stand 130 to the left and 116 to the right.
    const float offset =
        (arrow == Arrow::Left ? -(kLeftArrowOffset + arrowGap) : kRightArrowOffset + arrowGap) * ScaleX();
    return {global.left + offset, global.top - local.height / 2.0f, global.width, global.height};
}

void Range::DrawArrow(Arrow arrow)
{
    // ArrowArea also loads the arrow's character into the shared text, so it has to run before the
    // height is read.
    const sf::FloatRect area = ArrowArea(arrow);
    const float height = text->getLocalBounds().height;
    // Only the left arrow lets go of the hover: the right one follows it in the same frame.
    if (arrow == Arrow::Left && HoveredElementId == id)
        HoveredElementId = -1;
    float scale = 1.0f;
    sf::Vector2f origin(0.0f, 0.0f);
    if (PointerIn(area)) {
        HoveredElementId = id;
        scale = kHoverScale;
        origin = {kHoverOrigin * area.width, kHoverOrigin * area.height};
    }
    text->setOrigin(origin);
    text->setScale(scale, scale);
    const float offset =
        (arrow == Arrow::Left ? -(kLeftArrowOffset + arrowGap) : kRightArrowOffset + arrowGap) * ScaleX();
    // Lifts the arrow by half its height at scale 1 and by 0.65 of it at 1.15.
    const sf::Vector2f place = ScreenPosition() + sf::Vector2f(offset, -(scale * height - height / 2.0f));
    DrawShadowed(place, place + sf::Vector2f(1.0f, 1.0f));
}

void Range::Draw()
{
    if (!OnShownPage())
        return;
    DrawArrow(Arrow::Left);
    DrawArrow(Arrow::Right);
    DrawCentredLabel();
}

void Range::Step()
{
    if (PointerIn(ArrowArea(Arrow::Left))) {
        // At exactly one step the two directions differ: from 0.1 with step 0.1, left goes down to
        // 0.09 but right goes up to 0.2.
        value -= action == "bloomintensity" && step >= value ? step * 0.1f : step;
        if (value < minimum)
            value = minimum;
    }
    if (PointerIn(ArrowArea(Arrow::Right))) {
        value += FineSteps() ? step * 0.1f : step;
        if (value > maximum)
            value = maximum;
    }
}

void Range::CutToPrecision()
{
    if (FineSteps()) {
        // The factor 101 makes up for float error: a value just under 0.09 gives about 9.09 and
        // stays 9 hundredths, where 100 could floor it to 8. Below 0.1 the surplus is under a
        // tenth of a hundredth.
        value = std::floor(value * 101.0f) * 0.01f;
        return;
    }
    // Towards zero: floor for a positive value, ceiling for a negative one.
    value = std::trunc(value * 10.0f) * 0.1f;
}

void Range::FormatLabel()
{
    char buffer[64];
    const char* format = std::trunc(value) == value ? "%.0f" : (FineSteps() ? "%.2f" : "%.1f");
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    std::string shown = buffer;
    if (shown.size() > kLabelLimit)
        shown.resize(kLabelLimit);
    label = shown;
}

void Range::Update()
{
    if (!OnShownPage())
        return;
    const float old = value;
    Step();
    CutToPrecision();
    FormatLabel();
    // Compared before WriteValue, which may itself move the value of a "resolution" range.
    if (HoveredElementId == id)
        MenuSoundRequest = std::fabs(value - old) < kNoChange ? 2 : 1;
    WriteValue();
}
