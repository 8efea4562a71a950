#pragma once
// Draws read the vertex lists by index; an index past any list the draw reads is refused.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Largest draw index + 1 (0 for no indices).
std::size_t DrawIndexSpan(const std::vector<std::uint32_t>& indices);

// Whether every index reads inside lists of these lengths (true for no indices).
bool IndicesFitLists(const std::vector<std::uint32_t>& indices, std::initializer_list<std::size_t> listSizes);
