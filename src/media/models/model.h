#pragma once
// The base of every loadable 3D model: its placement in the world, its draw flags, the plain
// geometry lists of the simplest kind, its textures, and the operations through which the game
// loads, animates, draws and measures any kind of model. Model space is Y-up.
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/mesh/mesh.h"
#include "media/texture/texture.h"

struct ModelInfo;

// A rectangle on the ground plane: x, z, width, depth.
struct ModelFootprint {
    float x = 0.0f;
    float z = 0.0f;
    float width = 0.0f;
    float depth = 0.0f;
};

// One mesh of an imported model or one surface of an MD3 model.
struct ModelMesh {
    ModelMesh() = default;
    // A copy never owns the texture: only the original deletes it.
    ModelMesh(const ModelMesh& other);
    ModelMesh& operator=(const ModelMesh& other);
    ModelMesh(ModelMesh&& other) noexcept;
    ModelMesh& operator=(ModelMesh&& other) noexcept;
    ~ModelMesh();

    std::string name;
    bool visible = true;
    Texture* texture = nullptr;
    Texture* normalMap = nullptr;
    bool normalFlip = false;  // maps from "_dxnormal.png": green points the other way
    Texture* emissiveMap = nullptr;
    bool ownsTexture = false;  // delete `texture` with the mesh
    // The loader's maps, from which a texture swap restores the mesh.
    Texture* savedTexture = nullptr;
    Texture* savedNormalMap = nullptr;
    bool savedNormalFlip = false;
    Texture* savedEmissiveMap = nullptr;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<sf::Vector2f> texCoords;
    std::vector<sf::Vector3f> normals;
    std::vector<sf::Vector3f> positions;
    std::vector<sf::Vector3f> outlinePositions;  // scratch of the outline pass
    std::string materialName;                    // key of the mesh's textures; empty for MD3 surfaces

private:
    template <class Other>
    void TakeFields(Other&& other);
};

class Model {
public:
    Model() = default;
    // A copy (a placed object's own model) shares the source's texture without owning it, and
    // starts without named textures and without a shadow volume, so neither model deletes or
    // rebuilds what the other still uses.
    Model(const Model& other);
    Model& operator=(const Model&) = delete;

    virtual ~Model();
    // The path is the full file path. True when the model is usable.
    virtual bool Load(const std::string& path);
    // Draws the current geometry with the model's placement; a non-null texture replaces the
    // default one.
    virtual void Draw(const sf::Texture* overrideTexture);
    // Shows the meshes of the frame, builds the frame pair frameA -> frameB at fraction t, draws.
    virtual void DrawFrame(std::int32_t frameA, std::int32_t frameB, float t);
    virtual void DrawOutline();
    virtual void BuildFrame(std::int32_t frameA, std::int32_t frameB, float t);
    // Multiplies the stored frame geometry of an animated kind.
    virtual void ApplyScale(float factor);
    // Makes `mesh` and the triangle list once.
    virtual void BuildMesh();
    // Rebuilds `mesh` as the shadow volume of the model for one light; nothing before BuildMesh.
    virtual void UpdateMesh(const sf::Vector3f& lightPosition, const sf::Vector3f& lightDirection, float length,
                            bool directional);
    // At least 16 wide and deep, starting at -8 or lower on both axes.
    virtual ModelFootprint GetFootprint(float scale, std::int32_t frameA, std::int32_t frameB, float t);
    // The largest y of the current geometry; -999999 without vertices.
    virtual float GetHeight();

    sf::Vector3f offset;    // innermost step of the placement, after the scale
    sf::Vector3f position;  // outermost step
    sf::Vector3f rotation;  // degrees about X, Y, Z
    sf::Vector3f scale{0.5f, 0.5f, 0.5f};
    sf::Vector3f secondScale{1.0f, 1.0f, 1.0f};  // right after the position, with useSecondScale
    sf::Vector3f secondRotation;                 // after the second scale, with useSecondRotation
    std::vector<std::uint32_t> outlineIndices;
    std::vector<std::uint32_t> indices;
    std::vector<MeshPart> triangles;
    std::vector<sf::Vector3f> normals;
    std::vector<sf::Vector2f> texCoords;
    std::vector<sf::Vector3f> positions;
    Texture* texture = nullptr;  // deleted with the model while ownsShared
    // Material keys, "__DEFAULT_NORMAL__", "__DEFAULT_EMISSIVE__"; always owned.
    std::map<std::string, std::unique_ptr<Texture>> namedTextures;
    float outlineWidth = 0.5f;
    bool outline = false;
    bool unlit = false;
    bool useSecondScale = false;
    bool useSecondRotation = false;
    float yawOffset = 0.0f;
    bool transform = true;  // off: the caller has set the matrix
    bool textured = true;
    std::int32_t kind = 0;       // 0 base and MDL, 1 MD3, 2 imported
    std::unique_ptr<Mesh> mesh;  // shadow volume, made by BuildMesh; a copy builds its own
    ModelInfo* definition = nullptr;
    bool ownsShared = true;
    bool lit = true;  // off: fixed-function lighting is off while an MD3 or imported model draws
};
