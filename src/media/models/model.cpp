/*
 * Holds the ownership rules of meshes and models and the do-nothing defaults of the base model.
 * Textures are raw pointers paired with an ownership flag: copying shares the pointer without the
 * flag, and moving a mesh hands the flag over. A shared texture therefore lives only as long as
 * its owner, which must outlast the copies that draw with it.
 */
#include "media/models/model.h"

#include <utility>

#include "media/texture/texture.h"

// Assignment may run on the new object because the member defaults leave it owning no texture, so
// there is nothing to delete.
ModelMesh::ModelMesh(const ModelMesh& other)
{
    *this = other;
}

ModelMesh& ModelMesh::operator=(const ModelMesh& other)
{
    // Without this test, self-assignment would delete the mesh's own texture and keep the dangling
    // pointer.
    if (this == &other)
        return *this;
    if (ownsTexture)
        delete texture;
    TakeFields(other);
    ownsTexture = false;
    return *this;
}

ModelMesh::ModelMesh(ModelMesh&& other) noexcept
{
    *this = std::move(other);
}

ModelMesh& ModelMesh::operator=(ModelMesh&& other) noexcept
{
    if (this == &other)
        return *this;
    if (ownsTexture)
        delete texture;
    // Clearing the source's flag keeps its destructor from deleting the texture that now belongs
    // here.
    ownsTexture = std::exchange(other.ownsTexture, false);
    TakeFields(std::move(other));
    return *this;
}

// Every field but the ownership flag, copied or moved as `other` allows.
template <class Other>
void ModelMesh::TakeFields(Other&& other)
{
    // Forwarding the same object repeatedly is sound because each use takes a different member; a
    // moved-from mesh loses its lists but keeps its plain pointers.
    name = std::forward<Other>(other).name;
    visible = other.visible;
    texture = other.texture;
    normalMap = other.normalMap;
    normalFlip = other.normalFlip;
    emissiveMap = other.emissiveMap;
    savedTexture = other.savedTexture;
    savedNormalMap = other.savedNormalMap;
    savedNormalFlip = other.savedNormalFlip;
    savedEmissiveMap = other.savedEmissiveMap;
    indices = std::forward<Other>(other).indices;
    texCoords = std::forward<Other>(other).texCoords;
    normals = std::forward<Other>(other).normals;
    positions = std::forward<Other>(other).positions;
    outlinePositions = std::forward<Other>(other).outlinePositions;
    materialName = std::forward<Other>(other).materialName;
}

ModelMesh::~ModelMesh()
{
    if (ownsTexture)
        delete texture;
}

// The triangle list also starts empty, so BuildMesh can make it anew together with the copy's
// shadow volume.
Model::Model(const Model& other)
    : offset(other.offset),
      position(other.position),
      rotation(other.rotation),
      scale(other.scale),
      secondScale(other.secondScale),
      secondRotation(other.secondRotation),
      outlineIndices(other.outlineIndices),
      indices(other.indices),
      normals(other.normals),
      texCoords(other.texCoords),
      positions(other.positions),
      texture(other.texture),
      outlineWidth(other.outlineWidth),
      outline(other.outline),
      unlit(other.unlit),
      useSecondScale(other.useSecondScale),
      useSecondRotation(other.useSecondRotation),
      yawOffset(other.yawOffset),
      transform(other.transform),
      textured(other.textured),
      kind(other.kind),
      definition(other.definition),
      ownsShared(false),
      lit(other.lit)
{
}

Model::~Model()
{
    // The map's unique_ptrs free the named textures; the raw default texture needs the delete
    // below, which does nothing on null.
    namedTextures.clear();
    if (ownsShared)
        delete texture;
}

bool Model::Load(const std::string&)
{
    return true;
}

void Model::DrawFrame(std::int32_t, std::int32_t, float) {}

void Model::DrawOutline() {}

// GetFootprint calls this before measuring, so a kind without frames is measured from its lists as
// they stand.
void Model::BuildFrame(std::int32_t, std::int32_t, float) {}

void Model::ApplyScale(float) {}
