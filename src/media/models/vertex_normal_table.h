#pragma once
// The 162 unit normals an MDL vertex names by index (the points of a subdivided icosahedron), in
// the file format's own order and axes: MDL readers turn an entry (x, y, z) into (x, z, -y).
#include <SFML/System/Vector3.hpp>

#include <cstddef>
#include <vector>

inline constexpr std::size_t kVertexNormalCount = 162;

// Appends the 162 entries to table, in order.
void FillVertexNormalTable(std::vector<sf::Vector3f>& table);
