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

std::optional<int64_t> ReadSaveInteger(std::string_view text)
{
    const std::string owned(text);
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(owned.c_str(), &end, 10);
    if (end == owned.c_str() || errno == ERANGE)
        return std::nullopt;
    return value;
}

std::optional<uint64_t> ReadSaveUnsigned(std::string_view text)
{
    const std::string owned(text);
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(owned.c_str(), &end, 0);
    if (end == owned.c_str() || errno == ERANGE)
        return std::nullopt;
    return value;
}

std::optional<float> ReadSaveFloat(std::string_view text)
{
    const std::string owned(text);
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(owned.c_str(), &end);
    if (end == owned.c_str() || errno == ERANGE || std::isnan(value))
        return std::nullopt;
    return value;
}
