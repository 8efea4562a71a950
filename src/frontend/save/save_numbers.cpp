/*
 * Turns numbers into save words and back. The integer readers share ReadWith, which reports both
 * "no digits" and "out of range" as no value; floats go their own way, because an overflowing
 * float still counts as a number and is only marked as not finite. FitsSaveForm picks the reader
 * by form letter, so a check accepts just what the later conversion can read.
 */
#include "frontend/save/save_numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/math/saturating_int.h"
#include "core/text/log.h"
#include "core/vars/numbers.h"
#include "frontend/save/saved_log.h"

std::string SaveNumber(float value)
{
    return FloatToText(value, 10);
}

std::string SaveStreamFloat(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string FiniteSaveWord(const std::string& word, const std::string& field)
{
    bool finite = true;
    // Only a word that reads as a number but not a finite one is replaced; a word with no number
    // in it passes through unchanged.
    if (!ReadSaveFloat(word, &finite) || finite)
        return word;
    LogSavedGame(NotFiniteWritten(field, word));
    return "0";
}

std::string SaveFlag(bool value)
{
    return value ? "1" : "0";
}

std::string SaveInteger(int64_t value)
{
    return std::to_string(value);
}

std::string SaveUnsigned(uint64_t value)
{
    return std::to_string(value);
}

namespace {
// The standard conversion from the start of the text; none when it took no character or the
// number does not fit.
template <typename Number, typename Convert>
std::optional<Number> ReadWith(std::string_view text, Convert convert)
{
    // The C conversions need a terminating NUL, which a string_view does not promise.
    const std::string owned(text);
    // The conversions set errno on failure but do not clear it on success, so an ERANGE left from
    // earlier would reject a good number.
    errno = 0;
    char* end = nullptr;
    const Number value = convert(owned.c_str(), &end);
    if (end == owned.c_str() || errno == ERANGE)
        return std::nullopt;
    return value;
}
}  // namespace

std::optional<int64_t> ReadSaveInteger(std::string_view text)
{
    return ReadWith<int64_t>(text, [](const char* start, char** end) { return std::strtoll(start, end, 10); });
}

std::optional<int32_t> ReadSaveInt32(std::string_view text)
{
    const std::optional<int64_t> value = ReadSaveInteger(text);
    return value ? std::optional<int32_t>(ClampedInt32(*value)) : std::nullopt;
}

std::optional<uint64_t> ReadSaveCount(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // With digits alone the value cannot be negative, so the cast below keeps it. The signed
    // reader limits a count to 2^63 - 1; anything larger gives none.
    const std::optional<int64_t> value = ReadSaveInteger(text);
    return value ? std::optional<uint64_t>(static_cast<uint64_t>(*value)) : std::nullopt;
}

std::optional<uint64_t> ReadSaveUnsigned(std::string_view text)
{
    // Skips the same white space as strtoull, so that " -5" is caught as well as "-5".
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
    if (first != std::string_view::npos && text[first] == '-')
        return std::nullopt;
    // Base 0 makes the prefix count: "010" reads as 8 and "0x10" as 16.
    return ReadWith<uint64_t>(text, [](const char* start, char** end) { return std::strtoull(start, end, 0); });
}

std::optional<float> ReadSaveFloat(std::string_view text, bool* finite)
{
    const std::string owned(text);
    char* end = nullptr;
    // Beyond a float's range is told by the value itself: an infinity, as for "inf".
    const float value = std::strtof(owned.c_str(), &end);
    // `finite` is left untouched on this path, so a caller that looks at it must set it first.
    if (end == owned.c_str())
        return std::nullopt;
    const bool isFinite = std::isfinite(value);
    if (finite)
        *finite = isFinite;
    return isFinite ? value : 0.0f;
}

bool FitsSaveForm(std::string_view word, char form, bool* finite)
{
    // Only the float reader writes `finite`; the other forms rely on this default.
    if (finite)
        *finite = true;
    switch (form) {
        case 'i':
            return ReadSaveInteger(word).has_value();
        case 'u':
            return ReadSaveUnsigned(word).has_value();
        case 'f':
            return ReadSaveFloat(word, finite).has_value();
        default:
            return true;
    }
}

std::string SaveFormExpected(char form)
{
    // Any letter but 'f' and 'u' gives the integer wording; text forms do not get here through
    // CheckSaveWords, since every word fits them.
    return form == 'f' ? "a number" : form == 'u' ? "an unsigned integer" : "an integer";
}

std::string WordOf(std::size_t index, const std::string& what)
{
    return "word " + std::to_string(index + 1) + " of " + what;
}

std::string NotFiniteRead(const std::string& field, std::string_view text)
{
    return field + " holds \"" + EscapedForLog(text) + "\", no finite number; 0 is used";
}

std::string NotFiniteWritten(const std::string& field, std::string_view text)
{
    return field + " is \"" + EscapedForLog(text) + "\", no finite number; 0 is saved";
}
