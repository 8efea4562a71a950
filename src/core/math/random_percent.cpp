#include "core/math/random_percent.h"

#include <cstdlib>

int32_t RandomPercent()
{
    return std::rand() % 100;
}
