/*
 * Draws whole percents from rand() unless a replacement source is installed.
 */
#include "core/math/random_percent.h"

#include <cstdlib>
#include <utility>

namespace {
std::function<int32_t()>& InstalledSource()
{
    // Made on first use, so it exists however early a draw comes.
    static std::function<int32_t()> source;
    return source;
}
}  // namespace

int32_t RandomPercent()
{
    if (InstalledSource())
        return InstalledSource()();
    return std::rand() % 100;
}

void SetRandomPercentSource(std::function<int32_t()> source)
{
    InstalledSource() = std::move(source);
}
