#include "frontend/save/save_numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/vars/numbers.h"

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
    const std::string owned(text);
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

std::optional<uint64_t> ReadSaveUnsigned(std::string_view text)
{
    return ReadWith<uint64_t>(text, [](const char* start, char** end) { return std::strtoull(start, end, 0); });
}

std::optional<float> ReadSaveFloat(std::string_view text)
{
    const std::optional<float> value =
        ReadWith<float>(text, [](const char* start, char** end) { return std::strtof(start, end); });
    if (value && std::isnan(*value))
        return std::nullopt;
    return value;
}
