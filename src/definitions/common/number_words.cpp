#include "definitions/common/number_words.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

bool ReadIntWord(std::string_view text, int32_t& value)
{
    const std::string copy(text);  // strtol needs a terminated text
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(copy.c_str(), &end, 10);
    value = 0;
    if (end == copy.c_str() || errno == ERANGE || parsed < std::numeric_limits<int32_t>::min()
        || parsed > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

bool ReadFloatWord(std::string_view text, float& value)
{
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(copy.c_str(), &end);
    value = 0.0f;
    // Overflow fails; a value too small to represent reads as what strtof made of it.
    if (end == copy.c_str() || (errno == ERANGE && std::isinf(parsed)))
        return false;
    value = parsed;
    return true;
}
