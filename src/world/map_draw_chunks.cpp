// The level geometry, chunk by chunk near the camera: each chunk lit by its nearest lights, with
// the lighting shader, its animated tile textures and, with static shadows, the lightmap over it.
#include <GL/glew.h>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/settings/settings.h"
#include "definitions/records/map_info.h"
#include "definitions/store/game_resources.h"
#include "media/lights/gl_light_state.h"
#include "media/lights/light.h"
#include "media/lights/lighting_environment.h"
#include "media/lights/lighting_uniforms.h"
#include "media/lights/lit_sprite.h"
#include "media/shader/shader.h"
#include "world/chunk_occlusion.h"
#include "world/level_draw_record.h"
#include "world/light_binding.h"
#include "world/map.h"
#include "world/split_alpha_passes.h"
#include "world/view_camera.h"

namespace {

// Five lights fill GL slots 3 to 7 exactly. DrawChunk binds light i to slot 3 + i without an upper
// check, so these three constants have to change together.
constexpr std::size_t kChunkLights = 5;
constexpr int kFirstLevelLight = 3;
constexpr int kLastLight = 7;

// Indices into map.chunks, both ends included. A first above its last is an empty range.
struct ChunkRange {
    int32_t firstColumn, lastColumn, firstRow, lastRow;
};

// The chunks within r of the camera's chunk, r reaching a quarter past the far plane.
ChunkRange RangeAround(const Map& map, float cameraX, float cameraZ, float farPlane)
{
    const double span = static_cast<double>(map.chunkSize) * 64.0;
    // Rounded down and then one added, so the camera's place inside its own chunk cannot cut the
    // reach short. With chunkSize 4 and a far plane of 1000, 1250 / 256 gives 4, so r is 5.
    const auto r = static_cast<int32_t>(std::floor(static_cast<double>(farPlane) * 1.25 / span)) + 1;
    const sf::Vector2i at = map.WorldToLightmapCell(static_cast<int32_t>(cameraX), static_cast<int32_t>(cameraZ));
    const auto last = static_cast<int32_t>(map.chunks.size()) - 1;
    // The grid is square, so one last index serves both axes.
    return {std::max(at.x - r, 0), std::min(last, at.x + r), std::max(at.y - r, 0), std::min(last, at.y + r)};
}

template <typename Visit>
void ForEachInRange(Map& map, const ChunkRange& range, Visit visit)
{
    for (int32_t i = range.firstColumn; i <= range.lastColumn; ++i)
        for (int32_t j = range.firstRow; j <= range.lastRow; ++j)
            visit(map.chunks[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
}

bool StaticShadows()
{
    return gSettings != nullptr && gSettings->staticshadows;
}

Shader* VertexLitShader()
{
    return gGameResources != nullptr ? gGameResources->vertexLitShader.get() : nullptr;
}

// An animated tile texture shows the frame its definition has reached.
void ShowAnimationFrame(Mesh& part)
{
    if (gGameResources == nullptr)
        return;
    const GameResources& store = *gGameResources;
    // A negative index turns into a huge unsigned one and fails the size test below.
    const auto line = static_cast<std::size_t>(part.definitionIndex);
    if (line >= store.tileMeshes.size() || !store.tileMeshes[line])
        return;
    const Mesh& definition = *store.tileMeshes[line];
    if (definition.animationFrames.empty())
        return;
    // The time counts in frames: 2.7 shows entry 2, a negative time entry 0, and a time past the
    // end holds the last entry.
    const auto at = std::min(static_cast<std::size_t>(std::max(definition.animationTime, 0.0f)),
                             definition.animationFrames.size() - 1);
    const std::size_t frame = definition.animationFrames[at];
    // Each table is checked by itself, so a frame without an entry in one of them leaves the
    // part's earlier value there. The part's key in chunk.parts stays the same whatever texture it
    // now shows.
    if (frame < store.tileTextures.size())
        part.texture = store.tileTextures[frame].get();
    if (frame < store.tileNormalMaps.size()) {
        part.normalMap = store.tileNormalMaps[frame].first.get();
        part.normalFlip = store.tileNormalMaps[frame].second;
    }
    if (frame < store.tileEmissiveMaps.size())
        part.emissiveMap = store.tileEmissiveMaps[frame].get();
}

}  // namespace

void Map::DrawChunks(float cameraX, float cameraZ, bool opaquePass)
{
    DrawChunks(CurrentViewCamera(), cameraX, cameraZ, opaquePass);
}

void Map::DrawChunks(const ViewCamera& camera, float cameraX, float cameraZ, bool opaquePass)
{
    const ChunkRange range = RangeAround(*this, cameraX, cameraZ, camera.farPlane);

    // Kept between calls so that a steady frame allocates nothing; it holds as many chunks as the
    // range gives (a far plane of 10000 reaches the whole grid).
    static std::vector<MapChunk*> drawList;
    drawList.clear();
    ForEachInRange(*this, range, [&](MapChunk& chunk) {
        const sf::Vector3f d = chunk.centre - camera.position;
        // The dot product grows toward the back of the camera and leaves height out. With radius
        // 60, a centre 100 behind gives 40 and is skipped, while one 30 behind gives -30 and is
        // kept. The value is stored for the lightmap loop at the end of this call.
        chunk.frontDepth = camera.forward.x * d.x + camera.forward.z * d.z - chunk.boundingRadius;
        if (chunk.frontDepth >= 0.0f)
            return;  // more than its radius behind the camera
        chunk.cameraDistanceSquared = d.x * d.x + d.y * d.y + d.z * d.z;
        drawList.push_back(&chunk);
    });
    // Nearest first, so that the depth test can reject the covered parts of farther chunks.
    std::sort(drawList.begin(), drawList.end(),
              [](const MapChunk* a, const MapChunk* b) { return a->cameraDistanceSquared < b->cameraDistanceSquared; });

    const bool staticShadows = StaticShadows();
    const bool wireframe = gSettings != nullptr && gSettings->wireframe;
    const bool vertexLit = mapInfo != nullptr && mapInfo->vertexLighting;
    const LightingEnvironment environment = CurrentLightingEnvironment();
    Shader* lightingShader = environment.perPixelLighting ? environment.lightingShader : nullptr;
    if (staticShadows)
        glDisable(GL_LIGHTING);
    if (wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // The colour array and the shader's flag are set for the whole list and have to be undone
    // after it, or later meshes would be drawn with vertex colours too.
    if (vertexLit) {
        glEnableClientState(GL_COLOR_ARRAY);
        if (lightingShader != nullptr)
            lightingShader->setUniform("vertexLighting", 1.0f);
        else if (Shader* vertexLitShader = VertexLitShader())
            ApplyLightingUniforms(vertexLitShader);
    }
    if (lightingShader != nullptr)
        ApplyLightingUniforms(lightingShader);
    glPushMatrix();
    if (opaquePass) {
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
    }

    const auto drawListed = [&] {
        for (MapChunk* chunk : drawList)
            DrawChunk(*chunk, opaquePass);
    };
    if (opaquePass)
        drawListed();
    else
        DrawInAlphaPasses(drawListed);

    if (vertexLit) {
        glDisableClientState(GL_COLOR_ARRAY);
        if (lightingShader != nullptr)
            lightingShader->setUniform("vertexLighting", 0.0f);
        else
            ResetLights();
    }
    // The part draws bound textures behind SFML's back: bind the recorded one through it again.
    sf::Texture::bind(LastBoundTexture, sf::Texture::Normalized);
    // From here the state is put back for whoever draws next.
    Shader::bind(nullptr);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (staticShadows)
        glEnable(GL_LIGHTING);
    glPopMatrix();
    // With a buffer still bound, later draws that pass plain memory pointers would have them read
    // as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (gSettings == nullptr || gSettings->alphablendmode != 2)
        glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // Map::Draw turns the setting off before its second pass, so the multiplication happens once a
    // frame; a second one would darken the level again.
    if (!staticShadows)
        return;
    // The lightmap multiplies what is already drawn.
    glDepthFunc(GL_LEQUAL);
    // The source counts for nothing and the picture is scaled by it: 0.8 under a lightmap value of
    // 0.5 becomes 0.4. The lightmap mesh repeats triangles already drawn, at equal depth, which
    // GL_LESS would reject.
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    ForEachInRange(*this, range, [](MapChunk& chunk) {
        if (chunk.frontDepth >= 0.0f || chunk.parts.empty())
            return;
        glPushMatrix();
        DrawLitSprite(chunk.lightmapMesh);
        glPopMatrix();
    });
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LESS);
}

void Map::ChooseChunkLights(MapChunk& chunk)
{
    chunk.nearestLights.clear();
    // This moves the shared reference point and reorders the level's own light list, so neither
    // may be relied on after the call. DrawDecals compares its positions with this same point.
    LightReferencePoint = chunk.centre;
    std::vector<Light*>& all = lights.Pointers();
    SortLightsByDistance(all, LightReferencePoint);
    // A vertex-lit level has its own lights baked into the vertex colours already.
    const bool vertexLit = mapInfo != nullptr && mapInfo->vertexLighting;
    for (Light* light : all) {
        if (chunk.nearestLights.size() == kChunkLights)
            break;
        // Skipped lights do not use up one of the five places, so a farther dynamic light can
        // still get in.
        if (vertexLit && !light->dynamic)
            continue;
        chunk.nearestLights.push_back(light);
    }
    // DrawChunk chooses again only once the level's version differs from this one.
    chunk.nearestLightsVersion = lightVersion;
}

void Map::DrawChunk(MapChunk& chunk, bool opaquePass)
{
    if (chunk.parts.empty())
        return;
    if (gSettings != nullptr && gSettings->occlusiontest) {
        ReadOcclusionResult(chunk);
        if (chunk.samplesPassed == 0)
            return;
    }
    RecordLevelDraw(opaquePass ? LevelDrawStep::OpaqueChunk : LevelDrawStep::SecondPassChunk, &chunk);
    if (!StaticShadows()) {
        if (chunk.nearestLightsVersion != lightVersion)
            ChooseChunkLights(chunk);
        for (std::size_t i = 0; i < chunk.nearestLights.size(); ++i)
            chunk.nearestLights[i]->BindToGL(kFirstLevelLight + static_cast<int>(i));
    }
    // Points into this chunk until the end of the method, where it goes back to the level's list.
    // The early returns above come before the change, so they leave it alone.
    currentLights = &chunk.nearestLights;
    // Clears what the previous chunk left in the higher slots: with two lights, 3 and 4 are in use
    // and 5 to 7 go off.
    for (int light = kFirstLevelLight + static_cast<int>(chunk.nearestLights.size()); light <= kLastLight; ++light)
        DisableGLLight(light);

    const LightingEnvironment environment = CurrentLightingEnvironment();
    if (environment.perPixelLighting && environment.lightingShader != nullptr)
        ApplyLightingUniforms(environment.lightingShader);
    else if (mapInfo != nullptr && mapInfo->vertexLighting && VertexLitShader() != nullptr)
        ApplyLightingUniforms(VertexLitShader());

    for (auto& [texture, part] : chunk.parts) {
        // Parts of a tile texture are opaque; the others (models merged into the chunk) may be not.
        if (part.definitionIndex >= 0) {
            // Only parts with a negative definitionIndex go on to be drawn in both passes.
            if (!opaquePass)
                continue;
            ShowAnimationFrame(part);
        }
        if (!part.positions.empty() && part.visible)
            part.Draw();
    }
    currentLights = &lights.Pointers();
}
