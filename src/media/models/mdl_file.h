#pragma once
// The MDL file as the engine reads it: the 84-byte header, texture vertices, triangles and frames
// of packed vertices. Skins are passed over (the model's texture comes from a picture file).
#include <SFML/System/Vector3.hpp>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The Y scale and Y translation are kept negated, which turns the frame builder's output Y-up.
struct MDLHeader {
    std::int32_t ident = 0;
    std::int32_t version = 0;
    sf::Vector3f scale;
    sf::Vector3f translation;
    float boundingRadius = 0;
    sf::Vector3f eyePosition;
    std::int32_t skinCount = 0;
    std::int32_t skinWidth = 0;
    std::int32_t skinHeight = 0;
    std::int32_t vertexCount = 0;
    std::int32_t triangleCount = 0;
    std::int32_t frameCount = 0;
    std::int32_t syncType = 0;
    std::int32_t flags = 0;
    float size = 0;
};

struct MDLTexVertex {
    std::int32_t onSeam = 0;
    std::int32_t s = 0;
    std::int32_t t = 0;
};

struct MDLTriangle {
    std::int32_t facesFront = 0;
    // Each below the header's vertex count.
    std::array<std::int32_t, 3> vertices{};
};

struct MDLPackedVertex {
    std::array<std::uint8_t, 3> position{};
    std::uint8_t normalIndex = 0;  // below kVertexNormalCount
};

struct MDLFrame {
    std::int32_t type = 0;
    MDLPackedVertex boundsMin, boundsMax;
    std::string name;
    std::vector<MDLPackedVertex> vertices;  // the header's vertex count
};

struct MDLFile {
    MDLHeader header;
    std::vector<MDLTexVertex> stVerts;  // the header's vertex count
    std::vector<MDLTriangle> faces;
    std::vector<MDLFrame> frames;
};

inline constexpr std::size_t kMDLHeaderSize = 84;

// Reads an MDL file from memory. Every skin and frame is read with the single (type 0) layout.
// On a file that cannot hold what its header claims, or whose triangles or vertices name a
// missing vertex or normal, returns false with a one-line reason in error; writes nothing else.
bool ReadMDL(const std::uint8_t* data, std::size_t size, MDLFile& file, std::string& error);
