#pragma once
// Builds tiny MD3 and MDL files in memory for the model reader tests, field by field in
// little-endian order.
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ByteWriter {
public:
    void I32(std::int32_t value);
    void I16(std::int16_t value);
    void U8(std::uint8_t value) { bytes.push_back(value); }
    void F32(float value);
    void Name(const std::string& text, std::size_t width);
    // Overwrites the 32-bit field at offset (for damaging a finished file).
    void PatchI32(std::size_t offset, std::int32_t value);
    std::vector<std::uint8_t> bytes;
};

struct MD3RawVertex {
    std::int16_t x = 0, y = 0, z = 0;
    std::uint8_t lng = 0, lat = 0;
};

struct MD3SurfaceSpec {
    std::string name = "body";
    std::int32_t frameCount = 1;
    std::int32_t vertexCount = 3;
    std::vector<std::array<std::int32_t, 3>> triangles{{0, 1, 2}};
    std::vector<std::string> shaders{"skin"};
    std::vector<sf::Vector2f> texCoords{{0, 0}, {1, 0}, {0, 1}};
    std::vector<MD3RawVertex> vertices{{}, {}, {}};  // frame-major, frameCount * vertexCount
};

// Byte offsets of fields damaged by the tests.
namespace md3_offsets {
inline constexpr std::size_t kFrameCount = 76, kTagCount = 80, kSurfaceCount = 84;
inline constexpr std::size_t kFrameOffset = 92, kTagOffset = 96, kSurfaceOffset = 100;
// Relative to a surface's start.
inline constexpr std::size_t kSurfFrameCount = 72, kSurfVertexCount = 80, kSurfTriangleCount = 84;
inline constexpr std::size_t kSurfTriangles = 88, kSurfShaders = 92, kSurfTexCoords = 96, kSurfVertices = 100;
}  // namespace md3_offsets

struct MD3Bytes {
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> surfaceStarts;
};

// Header, frameCount frames, tagCount tags, then each surface: header, triangles, shaders,
// texture coordinates, vertices.
MD3Bytes WriteMD3(const std::vector<MD3SurfaceSpec>& surfaces, std::int32_t frameCount = 1, std::int32_t tagCount = 1);

// A whole MD3 file of one triangle (640 across, 640 up and 1280 deep in the file's units), for tests
// that need some model on disk.
std::string TriangleMD3File();

struct MDLSpec {
    sf::Vector3f scale{1, 1, 1};
    sf::Vector3f translation{0, 0, 0};
    std::int32_t skinWidth = 4, skinHeight = 2, skinCount = 1;
    std::int32_t vertexCount = 3;
    // On-seam flag, s, t per vertex.
    std::vector<std::array<std::int32_t, 3>> stVerts{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Faces-front flag and three vertex indices per triangle.
    std::vector<std::array<std::int32_t, 4>> triangles{{1, 0, 1, 2}};
    // Per frame, per vertex: x, y, z, normal index.
    std::vector<std::vector<std::array<std::uint8_t, 4>>> frames{{{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}}};
};

namespace mdl_offsets {
inline constexpr std::size_t kSkinCount = 48, kSkinWidth = 52, kSkinHeight = 56, kVertexCount = 60;
inline constexpr std::size_t kTriangleCount = 64, kFrameCount = 68;
}  // namespace mdl_offsets

std::vector<std::uint8_t> WriteMDL(const MDLSpec& spec);
