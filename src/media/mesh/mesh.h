#pragma once
// CPU-side triangle geometry: everything the engine builds itself (level chunks, sky, doors,
// billboards, decals) is a Mesh. A mesh owns its lists and its GL vertex buffer, never its textures.
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <vector>

#include "media/mesh/mesh_vertex_buffer.h"

namespace sf {
class Texture;
}
class MD3;
class AssimpModel;
struct ModelMesh;

// A silhouette edge of a model's shadow volume.
struct MeshEdge {
    sf::Vector3f a;
    sf::Vector3f b;
};

// One triangle. Only `corners` is set by the mesh operations and generators; the rest belongs to
// the shadow volumes of models.
struct MeshPart {
    std::uint32_t corners[3] = {0, 0, 0};
    float facing = 0.0f;
    sf::Vector3f faceNormal;
    std::vector<MeshEdge> edges;
};

class Mesh {
public:
    Mesh() = default;

    void AppendPosition(float x, float y, float z);
    void AppendNormal(float x, float y, float z);
    void AppendTexCoord(float u, float v);
    void AppendPart(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    // Appends a copy of `other` moved by (x, y, z); colours and draw indices are left alone.
    void AppendMesh(float x, float y, float z, const Mesh& other);
    // Appends every mesh of a model (an MD3 model's current frame), rotated, scaled and placed in the
    // world. The new vertices are those from the vertex count before the call to the count after it.
    void AppendTransformed(const sf::Vector3f& position, const sf::Vector3f& rotation, const sf::Vector3f& scale,
                           const std::vector<ModelMesh>& meshes);
    void AppendTransformed(const sf::Vector3f& position, const sf::Vector3f& rotation, const sf::Vector3f& scale,
                           const MD3& model);
    void AppendTransformed(const sf::Vector3f& position, const sf::Vector3f& rotation, const sf::Vector3f& scale,
                           const AssimpModel& model);
    // Splits every triangle into four, `levels` times (midpoints are not shared).
    void Subdivide(std::int32_t levels);
    void Translate(float dx, float dy, float dz);

    // Draws the triangles from the vertex buffer when there is one, else from the lists.
    void Draw();

    // Billboard placement used by DrawLitSprite.
    sf::Vector3f position;
    sf::Vector3f rotation;
    sf::Vector3f scale{1.0f, 1.0f, 1.0f};

    std::vector<MeshPart> parts;
    std::vector<sf::Vector3f> normals;
    std::vector<sf::Vector2f> texCoords;
    std::vector<sf::Vector3f> positions;
    std::vector<sf::Vector3f> colours;

    const sf::Texture* texture = nullptr;
    const sf::Texture* normalMap = nullptr;
    bool normalFlip = false;
    const sf::Texture* emissiveMap = nullptr;

    std::vector<std::uint32_t> animationFrames;
    std::int32_t definitionIndex = -1;
    float animationTime = 0.0f;
    float animationSpeed = 4.0f;

    bool visible = true;
    bool lit = true;
    std::int32_t rotationOrder = 0;
    bool passFlag = false;

    std::vector<std::uint32_t> drawIndices;
    // Copies of a mesh share its buffer; the GL buffer is deleted once, by the last holder.
    MeshVertexBuffer vertexBuffer;
};
