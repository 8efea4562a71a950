/*
 * Turns words of content files into floats, integers and colour bytes, and reports doubtful ones
 * through the field's ContentProblems, under the line last set there. The caller gets a value in
 * every case: 0 when there is no usable number, else the number, its clamped or cut form. A number
 * merely outside field.range is reported but returned unchanged.
 */
#include "definitions/common/word_numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/text/log.h"

namespace {

std::string RangeText(const NumberRange& range)
{
    char low[32], high[32];
    std::snprintf(low, sizeof low, "%g", range.low);
    std::snprintf(high, sizeof high, "%g", range.high);
    // An infinite bound is no limit, so the value must have broken the other one: 0 to infinity
    // gives "below 0".
    if (std::isinf(range.high))
        return std::string("below ") + low;
    if (std::isinf(range.low))
        return std::string("above ") + high;
    return std::string("outside ") + low + " to " + high;
}

void Report(const NumberField& field, std::string_view word, std::string_view problem)
{
    field.problems.AtThisLine(std::string(field.name) + ": \"" + EscapedForLog(word) + "\" " + std::string(problem));
}

// Reports a value outside the field's range; true when it did.
bool ReportOutside(const NumberField& field, std::string_view word, double value, std::string_view outcome)
{
    if (value >= field.range.low && value <= field.range.high)
        return false;
    Report(field, word, "is " + RangeText(field.range) + "; " + std::string(outcome));
    return true;
}

// The float the word starts with and where it ends; errno is set as strtof leaves it.
float LeadingFloat(const std::string& text, const char*& end)
{
    char* stop = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &stop);
    end = stop;
    return value;
}

}  // namespace

float WordToFloat(std::string_view word, const NumberField& field)
{
    const std::string text(word);
    const char* end = nullptr;
    const float value = LeadingFloat(text, end);
    if (end == text.c_str()) {
        Report(field, word, "is not a number; read as 0");
        return 0.0f;
    }
    // Catches overflow such as "1e50" as well as the words "inf" and "nan", which strtof accepts.
    if (!std::isfinite(value)) {
        Report(field, word, "is not a finite number; read as 0");
        return 0.0f;
    }
    ReportOutside(field, word, value, field.outside);
    return value;
}

int32_t WordToInt(std::string_view word, const NumberField& field)
{
    const std::string text(word);
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str()) {
        Report(field, word, "is not a number; read as 0");
        return 0;
    }
    // errno must be tested before LeadingFloat below resets it. On overflow strtoll keeps the
    // sign, so value > 0 picks the right limit: "3000000000" becomes 2147483647.
    if (errno == ERANGE || value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
        const int32_t clamped = value > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
        Report(field, word, "is beyond the 32-bit range; read as " + std::to_string(clamped));
        return clamped;
    }
    const auto whole = static_cast<int32_t>(value);
    const char* floatEnd = nullptr;
    LeadingFloat(text, floatEnd);
    // strtof getting further than strtoll reveals a fraction or exponent: "2.5" reads as 2 and
    // "1e3" as 1, both reported. With "12abc" both stop after 12, so it passes as 12.
    if (floatEnd > end) {
        Report(field, word, "is not a whole number; read as " + std::to_string(whole));
        return whole;
    }
    ReportOutside(field, word, whole, field.outside);
    return whole;
}

uint8_t WordToColourByte(std::string_view word, const NumberField& field)
{
    // The colour range 0 to 255 stands in for the field's own, which is not consulted here.
    const NumberField colour{field.problems, field.name, {0.0, 255.0}, {}};
    const std::string text(word);
    const char* end = nullptr;
    const float value = LeadingFloat(text, end);
    if (end == text.c_str()) {
        Report(field, word, "is not a number; read as 0");
        return 0;
    }
    // Out-of-range and NaN floats have no integer; such a colour word reads as 0.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18f) {
        Report(field, word, "is not a colour value; read as 0");
        return 0;
    }
    // Goes through long long because converting an out-of-range float straight to uint8_t is
    // undefined. 300.7 becomes 300 and then 44; -1 becomes 255.
    const auto byte = static_cast<uint8_t>(static_cast<long long>(value) & 0xFF);
    // The range test sees the truncated value, so 255.9 passes as 255 without a log line.
    ReportOutside(colour, word, std::trunc(value), "its low 8 bits give " + std::to_string(byte));
    return byte;
}
