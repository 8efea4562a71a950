// Occlusion queries over the level's chunks, issued after the frame's geometry and objects so
// that a chunk hidden behind them reports no samples and is skipped from then on.
#include <GL/glew.h>

#include <array>

#include "core/settings/settings.h"
#include "media/lights/gl_light_state.h"
#include "media/lights/lighting_uniforms.h"
#include "media/mesh/mesh_vertex_buffer.h"
#include "world/chunk_occlusion.h"
#include "world/map.h"

namespace {

// The arrays besides positions are switched off while the queries draw only positions, so that
// none of them reads through a pointer left by an earlier draw.
class OtherArraysOff {
public:
    OtherArraysOff()
    {
        for (std::size_t i = 0; i < kArrays.size(); ++i) {
            wasOn_[i] = glIsEnabled(kArrays[i]) == GL_TRUE;
            glDisableClientState(kArrays[i]);
        }
    }
    ~OtherArraysOff()
    {
        for (std::size_t i = 0; i < kArrays.size(); ++i)
            if (wasOn_[i])
                glEnableClientState(kArrays[i]);
    }
    OtherArraysOff(const OtherArraysOff&) = delete;
    OtherArraysOff& operator=(const OtherArraysOff&) = delete;

private:
    static constexpr std::array<GLenum, 3> kArrays = {GL_NORMAL_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY};
    std::array<bool, 3> wasOn_{};
};

void DrawPositions(const Mesh& part)
{
    if (!part.vertexBuffer)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, part.vertexBuffer.Name());
    glVertexPointer(3, GL_FLOAT, kMeshVertexStride, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(part.vertexBuffer.VertexCount()));
}

}  // namespace

void ReadOcclusionResult(MapChunk& chunk)
{
    // A query name only becomes a query once it has been begun.
    if (chunk.occlusionQuery == 0 || glIsQuery(chunk.occlusionQuery) != GL_TRUE)
        return;
    GLuint available = 0;
    glGetQueryObjectuiv(chunk.occlusionQuery, GL_QUERY_RESULT_AVAILABLE, &available);
    if (available != 0)
        glGetQueryObjectuiv(chunk.occlusionQuery, GL_QUERY_RESULT, &chunk.samplesPassed);
}

void Map::RunOcclusionQueries()
{
    ResetLights();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glBindTexture(GL_TEXTURE_2D, 0);
    ForgetLastBoundTexture();
    glDepthFunc(GL_LEQUAL);
    {
        const OtherArraysOff positionsOnly;
        for (auto& column : chunks) {
            for (MapChunk& chunk : column) {
                if (chunk.parts.empty() || chunk.occlusionQuery == 0)
                    continue;
                glBeginQuery(GL_ANY_SAMPLES_PASSED, chunk.occlusionQuery);
                for (const auto& [texture, part] : chunk.parts)
                    DrawPositions(part);
                glEndQuery(GL_ANY_SAMPLES_PASSED);
            }
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_FOG);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (gSettings == nullptr || gSettings->alphablendmode != 2)
        glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
}
