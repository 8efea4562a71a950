#include "core/math/saturating_int.h"

#include <algorithm>
#include <cmath>
#include <limits>

int32_t SaturatingInt32(float value)
{
    if (std::isnan(value))
        return 0;
    // 2^31 is exact as a float; every float below it and at or above -2^31 converts without overflow.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t ClampedInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
