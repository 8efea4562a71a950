#pragma once
// Numbers of the definition files, read from the leading text of a word the way the C
// conversions do (leading spaces, sign, digits, for floats also a point and an exponent).
// A damaged file never stops start-up: a word that holds no number gives 0, a whole number
// beyond 32 bits is clamped, and a float that is not finite (nan, inf, or beyond the float
// range) gives 0. Each of these, an integer word that goes on as a fraction or exponent
// ("2.5", "1e308": the integer before the point is read), and a value outside the field's
// usual range (kept) add one line to the log naming the file, the line and the field.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "definitions/common/content_problems.h"

// The values a field is meant to hold, both ends included; a value outside is logged.
struct NumberRange {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

struct NumberField {
    ContentProblems& problems;  // the file, at the line being read
    std::string name;           // the field as the log names it: "level 2 amount", "hp x"
    NumberRange range = {};
    // What a value outside the range leads to, for the log line.
    std::string_view outside = "taken as it is";
};

float WordToFloat(std::string_view word, const NumberField& field);
int32_t WordToInt(std::string_view word, const NumberField& field);
// The low eight bits of a float truncated to an integer, as the colour lines take them; a
// value outside 0 to 255 is logged with the byte it gives.
uint8_t WordToColourByte(std::string_view word, const NumberField& field);
