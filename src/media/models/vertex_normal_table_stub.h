#pragma once
// Least interface the asset store needs until the MDL models land with the normal table.
#include <SFML/System/Vector3.hpp>

#include <vector>

void FillVertexNormalTable(std::vector<sf::Vector3f>& table);
