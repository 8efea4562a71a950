/*
 * Draws a mesh under the matrices, client arrays and light state already set by the caller. Draw
 * first decides whether the mesh can be drawn, so a refused one binds nothing; it then sets the
 * texture and maps, and last draws from the vertex buffer or the lists.
 */
#include <GL/glew.h>
#include <algorithm>
#include <cstddef>

#include "media/lights/gl_light_state.h"
#include "media/lights/lighting_environment.h"
#include "media/lights/lighting_uniforms.h"
#include "media/mesh/mesh.h"
#include "media/mesh/mesh_validity.h"
#include "media/shader/shader.h"

namespace {

// While a buffer is bound, the gl*Pointer calls take their pointer argument as a byte offset into
// it.
const void* ByteOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

void DrawFromBuffer(const Mesh& mesh)
{
    // Never more vertices than the buffer holds, whatever became of the draw indices since.
    const std::size_t count = std::min<std::size_t>(mesh.drawIndices.size(), mesh.vertexBuffer.VertexCount());
    // Each pointer call records the buffer bound at that moment, so the bind has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer.Name());
    glVertexPointer(3, GL_FLOAT, kMeshVertexStride, ByteOffset(offsetof(PackedMeshVertex, position)));
    glNormalPointer(GL_FLOAT, kMeshVertexStride, ByteOffset(offsetof(PackedMeshVertex, normal)));
    glTexCoordPointer(2, GL_FLOAT, kMeshVertexStride, ByteOffset(offsetof(PackedMeshVertex, texCoord)));
    glColorPointer(3, GL_FLOAT, kMeshVertexStride, ByteOffset(offsetof(PackedMeshVertex, colour)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    // Unbound again so that later pointers to client memory, as in DrawLitSprite, are not taken
    // for offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool CanDrawFromLists(const Mesh& mesh)
{
    // A largest index of 5 gives span 6, so each list needs 6 entries. Parts are not consulted, so
    // a mesh without draw indices draws nothing here.
    const std::size_t span = DrawIndexSpan(mesh.drawIndices);
    if (span == 0 || span > mesh.positions.size() || span > mesh.normals.size() || span > mesh.texCoords.size())
        return false;
    // Colours are read only while the caller has the colour array on.
    return span <= mesh.colours.size() || !glIsEnabled(GL_COLOR_ARRAY);
}

void DrawFromLists(const Mesh& mesh)
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, mesh.texCoords.data());
    glColorPointer(3, GL_FLOAT, 0, mesh.colours.empty() ? nullptr : mesh.colours.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.drawIndices.size()), GL_UNSIGNED_INT,
                   mesh.drawIndices.data());
}

}  // namespace

void Mesh::Draw()
{
    // The buffer wins whenever it exists, so changes to the lists show only after a new upload.
    const bool fromBuffer = static_cast<bool>(vertexBuffer);
    if (!fromBuffer && !CanDrawFromLists(*this))
        return;
    BindTextureOnce(texture);
    const LightingEnvironment environment = CurrentLightingEnvironment();
    // Only the maps are sent here; unlike DrawLitSprite, this does not call ApplyLightingUniforms.
    if (environment.perPixelLighting && environment.lightingShader != nullptr) {
        SetNormalMapUniforms(normalMap, normalFlip, normalMap != nullptr);
        SetEmissiveMapUniforms(emissiveMap, emissiveMap != nullptr);
        environment.lightingShader->RebindTextures();
    }
    if (fromBuffer)
        DrawFromBuffer(*this);
    else
        DrawFromLists(*this);
}
