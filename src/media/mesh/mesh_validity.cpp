#include "media/mesh/mesh_validity.h"

#include <algorithm>

std::size_t DrawIndexSpan(const std::vector<std::uint32_t>& indices) {
    if (indices.empty()) return 0;
    return static_cast<std::size_t>(*std::max_element(indices.begin(), indices.end())) + 1;
}
