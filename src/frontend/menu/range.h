// A menu range: a number between the arrows "<" and ">", centred on its place, stepped by a click
// on an arrow within its bounds and written at once to its key's setting, live value or "db."
// variable. A "resolution" range steps through the display's modes and shows the chosen size.
#pragma once

#include <string>

#include "frontend/menu/element.h"

class Range : public Element {
public:
    Range(Menu& menu, float value, float minimum, float maximum, float step, float x, float y, std::string key,
          int32_t page);

    void Draw() override;
    // On any click on its page: an arrow under the pointer steps the value; then the value is cut
    // to its shown precision, labelled and written, arrow or not.
    void Update() override;

    float value;
    float minimum;
    float maximum;
    float step;
    float arrowGap = 0.0f;  // reference units added to both arrows' distance from x

private:
    enum class Arrow { Left, Right };
    // The arrow's hit rectangle, the shared text holding the arrow at (x, y) with origin (0, 0).
    sf::FloatRect ArrowArea(Arrow arrow);
    void DrawArrow(Arrow arrow);
    void Step();
    void CutToPrecision();
    void FormatLabel();
    // "bloomintensity" below one step moves by a tenth of it and shows two decimals.
    bool FineSteps() const;
    // Writes the value to what the key names (range_values.cpp); "resolution" also relabels.
    void WriteValue();
    void WriteResolution();
};

// Whether a range of that key has bounds and a value to write: a setting, "resolution", a "db."
// variable (range_command.cpp).
bool IsRangeKey(const std::string& key);
