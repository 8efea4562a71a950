#pragma once
// Small model files in the imported formats, written by the tests themselves.
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <string>
#include <vector>

// One triangle mesh: three vertices, each with a normal and a texture coordinate, as the file
// stores them (before any import step).
struct FixtureTriangle {
    std::string name;
    std::string material;
    sf::Vector3f positions[3];
    sf::Vector3f normal;
    sf::Vector2f texCoords[3];
};

std::string ObjText(const std::vector<FixtureTriangle>& meshes);
// glTF with its buffer inline as a data URI, so it imports from memory.
std::string GltfText(const FixtureTriangle& mesh);
std::string GlbBytes(const FixtureTriangle& mesh);
// glTF whose buffer is a file of its own, named by `uri`; buffer holds that file's bytes.
struct GltfWithBufferFile {
    std::string gltf;
    std::string buffer;
};
GltfWithBufferFile GltfNamingBuffer(const FixtureTriangle& mesh, const std::string& uri);
// glTF with a node and no mesh.
std::string MeshlessGltfText();
