#pragma once
// Least stand-in for the model classes until the model loaders land: only the per-mesh vertex
// lists that Mesh::AppendTransformed reads. The model code replaces this file.
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <vector>

struct ModelMesh {
    std::vector<std::uint32_t> indices;
    std::vector<sf::Vector2f> texCoords;
    std::vector<sf::Vector3f> normals;
    std::vector<sf::Vector3f> positions;
};

class MD3 {
public:
    std::vector<ModelMesh> meshes;
};
