#include "frontend/save/save_numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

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
// number does not fit. A float too small for its type keeps what the conversion made of it (a
// denormal or 0): the writer's six digits of the smallest normal float read as one.
template <typename Number, typename Convert>
std::optional<Number> ReadWith(std::string_view text, Convert convert)
{
    const std::string owned(text);
    errno = 0;
    char* end = nullptr;
    const Number value = convert(owned.c_str(), &end);
    if (end == owned.c_str())
        return std::nullopt;
    if (errno == ERANGE) {
        if constexpr (std::is_floating_point_v<Number>) {
            if (std::fabs(value) <= std::numeric_limits<Number>::min())
                return value;
        }
        return std::nullopt;
    }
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
