/*
 * Computes a script value that is one function call and hands the answer back as text. The table
 * at the top pairs each name with a small function, and EvaluateValueFunction takes the first name
 * the value starts with, turns the words inside the brackets into numbers and formats the outcome.
 * The functions all take the same three-number array, so each reads just the places it needs.
 */
#include "script/value_functions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/math/random_percent.h"
#include "core/text/tokenize.h"
#include "core/vars/numbers.h"
#include "script/evaluate_number.h"

namespace {

using Arguments = std::array<float, 3>;

struct ValueFunction {
    const char* name;
    float (*compute)(const Arguments& a);
};

float Random(const Arguments& a)
{
    // With r = 50, RANDOM(1,10) gives floor(1 + 50 * 9 * 0.01) = floor(5.5) = 5; the upper bound
    // itself comes out only when r reaches 100.
    const float r = static_cast<float>(RandomPercent());
    return std::floor(a[0] + r * (a[1] - a[0]) * 0.01f);
}

// Tried in this order; a name is matched at the start of the value, case-sensitively.
constexpr ValueFunction kFunctions[] = {
    {"RANDOM(", Random},
    {"SIN(", [](const Arguments& a) { return std::sin(a[0]); }},
    {"COS(", [](const Arguments& a) { return std::cos(a[0]); }},
    {"TAN(", [](const Arguments& a) { return std::tan(a[0]); }},
    {"ASIN(", [](const Arguments& a) { return std::asin(a[0]); }},
    {"ACOS(", [](const Arguments& a) { return std::acos(a[0]); }},
    {"ATAN(", [](const Arguments& a) { return std::atan(a[0]); }},
    {"ATAN2(", [](const Arguments& a) { return std::atan2(a[0], a[1]); }},
    {"POWER(", [](const Arguments& a) { return std::pow(a[0], a[1]); }},
    {"SQRT(", [](const Arguments& a) { return std::sqrt(a[0]); }},
    {"ABS(", [](const Arguments& a) { return std::fabs(a[0]); }},
    {"FLOOR(", [](const Arguments& a) { return std::floor(a[0]); }},
    {"CEIL(", [](const Arguments& a) { return std::ceil(a[0]); }},
    {"CLAMP(", [](const Arguments& a) { return std::min(std::max(a[1], a[0]), a[2]); }},
    {"MIN(", [](const Arguments& a) { return std::min(a[0], a[1]); }},
    {"MAX(", [](const Arguments& a) { return std::max(a[0], a[1]); }},
    {"ROUND(", [](const Arguments& a) { return std::round(a[0]); }},
};

}  // namespace

bool EvaluateValueFunction(const std::string& value, VariableTable* locals, std::string& result)
{
    // Every name starts with an upper-case letter; most values are plain texts.
    if (value.empty() || value[0] < 'A' || value[0] > 'Z')
        return false;
    for (const ValueFunction& function : kFunctions) {
        const std::string_view name(function.name);
        // The name includes its "(", so "ATAN(" cannot match a value that starts with "ATAN2(".
        if (value.compare(0, name.size(), name) != 0)
            continue;
        std::string inside = value.substr(name.size());
        if (!inside.empty())
            inside.pop_back();  // the closing ")"
        int count = 0;
        const Tokens words = Tokenize(inside, ',', count);
        Arguments arguments{};
        // Words past the third are ignored and unfilled places stay 0, which also holds for an
        // upper limit: CLAMP(5,1) gives min(max(1, 5), 0) = 0.
        for (int i = 0; i < static_cast<int>(arguments.size()) && i < count; ++i)
            arguments[static_cast<size_t>(i)] = EvaluateNumber(locals, words[i]);
        result = FloatToText(function.compute(arguments), 10);
        return true;
    }
    return false;
}
