/*
 * Checks draw indices against list lengths through their largest value alone.
 */
#include "media/mesh/mesh_validity.h"

#include <algorithm>

std::size_t DrawIndexSpan(const std::vector<std::uint32_t>& indices)
{
    if (indices.empty())
        return 0;
    // Widened before adding 1: with a 64-bit size_t, index 4294967295 gives 4294967296 instead of
    // wrapping to 0 and fitting any list.
    return static_cast<std::size_t>(*std::max_element(indices.begin(), indices.end())) + 1;
}

bool IndicesFitLists(const std::vector<std::uint32_t>& indices, std::initializer_list<std::size_t> listSizes)
{
    const std::size_t span = DrawIndexSpan(indices);
    return std::all_of(listSizes.begin(), listSizes.end(), [span](std::size_t size) { return span <= size; });
}
