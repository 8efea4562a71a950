#pragma once
// The MD3 file as the engine reads it: header, frames, first-frame tags and surfaces, with every
// vertex already turned into the Y-up model space (x, z, -y) and scaled by 1/64.
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct MD3Header {
    std::int32_t ident = 0;
    std::int32_t version = 0;
    std::string name;
    std::int32_t flags = 0;
    std::int32_t frameCount = 0;
    std::int32_t tagCount = 0;
    std::int32_t surfaceCount = 0;
    std::int32_t skinCount = 0;
    std::int32_t frameOffset = 0;
    std::int32_t tagOffset = 0;
    std::int32_t surfaceOffset = 0;
    std::int32_t endOffset = 0;
};

struct MD3Frame {
    sf::Vector3f boundsMin, boundsMax, origin;
    float radius = 0;
    std::string name;
};

struct MD3Tag {
    std::string name;
    sf::Vector3f origin;
    std::array<sf::Vector3f, 3> axes{};
};

struct MD3Shader {
    std::string name;
    std::int32_t index = 0;
};

struct MD3Surface {
    std::string name;
    std::int32_t flags = 0;
    std::int32_t frameCount = 0;
    std::int32_t vertexCount = 0;
    std::vector<MD3Shader> shaders;
    // Three vertex indices per triangle, as in the file; each is below vertexCount.
    std::vector<std::array<std::int32_t, 3>> triangles;
    // As many as the texture-coordinate block holds, which need not be vertexCount.
    std::vector<sf::Vector2f> texCoords;
    // Frame-major: frame f's vertices start at f * vertexCount.
    std::vector<sf::Vector3f> positions;
    std::vector<sf::Vector3f> normals;
};

struct MD3File {
    MD3Header header;
    std::vector<MD3Frame> frames;
    std::vector<MD3Tag> tags;
    std::vector<MD3Surface> surfaces;
};

inline constexpr std::size_t kMD3HeaderSize = 108;
inline constexpr std::size_t kMD3SurfaceHeaderSize = 108;
inline constexpr float kMD3VertexScale = 1.0f / 64.0f;

// Reads an MD3 file from memory. On a file that cannot hold what its header claims (an offset or
// count outside the file, a triangle naming a missing vertex) returns false and leaves a one-line
// reason in error; writes nothing anywhere else.
bool ReadMD3(const std::uint8_t* data, std::size_t size, MD3File& file, std::string& error);

// The packed MD3 normal: two angles of 2*pi/255 steps, turned into the Y-up space.
sf::Vector3f DecodeMD3Normal(std::uint8_t lngByte, std::uint8_t latByte);
