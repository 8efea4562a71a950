/*
 * Joins static decoration models into the mesh of the level chunk they stand in, and later moves
 * or hides them there. MergeIntoLevel works only before the level is built and leaves the chunk
 * cell, the texture and the vertex range on the decoration. MoveMergedModel and HideMergedModel
 * use these to find the vertices again once the level is built, change them in place and upload
 * the part again.
 */
#include "entities/factory/model_merge.h"

#include <cmath>

#include "entities/decoration/decoration.h"
#include "media/mesh/mesh_vertex_buffer.h"
#include "media/models/assimp_model.h"
#include "media/models/md3.h"
#include "media/models/model_info.h"
#include "world/map.h"

const std::vector<ModelMesh>* ModelMeshesOf(Model& model)
{
    if (auto* md3 = dynamic_cast<MD3*>(&model))
        return &md3->meshes;
    if (auto* imported = dynamic_cast<AssimpModel*>(&model))
        return &imported->meshes;
    return nullptr;
}

void MergeIntoLevel(Map& map, Decoration& decoration, const ModelInfo& entry, float s)
{
    Model* model = decoration.model;
    if (map.built || !model)
        return;
    const std::vector<ModelMesh>* meshes = ModelMeshesOf(*model);
    if (!meshes)
        return;
    const sf::Vector3f& p = decoration.position;
    // The stored z is negated back to grid form and both values lose their fraction: a stored
    // (130.7, -64.2) asks for the cell of (130, 64).
    const sf::Vector2i cell = map.WorldToLightmapCell(static_cast<int32_t>(p.x), static_cast<int32_t>(-p.z));
    MapChunk* chunk = map.GetChunk(cell.x, cell.y);
    if (!chunk)
        return;
    // A chunk keeps one part per texture, so decorations sharing a texture append to the same
    // part.
    auto [found, made] = chunk->parts.try_emplace(model->texture);
    Mesh& part = found->second;
    if (made)
        part.texture = model->texture;
    // The chunks are in mesh space until the build turns them into the world: height negated,
    // z as the objects store it.
    const auto first = static_cast<uint32_t>(part.positions.size());
    part.AppendTransformed({p.x, -p.y, p.z}, {0.0f, 180.0f - entry.yawOffset, 0.0f}, {s, s, s}, *meshes);
    // The range is half open: a part of 100 vertices that gains 36 gives 100 and 136. It stays
    // right as long as vertices are only added at the end.
    decoration.mergedFirstVertex = first;
    decoration.mergedEndVertex = static_cast<uint32_t>(part.positions.size());
    decoration.mergedChunk = cell;
    decoration.mergedTexture = model->texture;
    chunk->rebuild = true;
    decoration.neverVisible = true;
}

bool IsMerged(const Decoration& decoration)
{
    return decoration.model && decoration.mergedEndVertex > decoration.mergedFirstVertex;
}

namespace {
// The built chunk part that holds the decoration's merged vertices, or none.
Mesh* MergedPart(Map& map, const Decoration& decoration)
{
    MapChunk* chunk = map.GetChunk(decoration.mergedChunk.x, decoration.mergedChunk.y);
    if (!map.built || decoration.mergedFirstVertex >= decoration.mergedEndVertex || !chunk)
        return nullptr;
    const auto found = chunk->parts.find(decoration.mergedTexture);
    // A range reaching past the part's end is refused, so callers can index positions without a
    // check of their own.
    if (found == chunk->parts.end() || decoration.mergedEndVertex > found->second.positions.size())
        return nullptr;
    return &found->second;
}
}  // namespace

void MoveMergedModel(Map& map, Decoration& decoration, sf::Vector3f shift)
{
    Mesh* part = MergedPart(map, decoration);
    if (!part)
        return;
    for (uint32_t i = decoration.mergedFirstVertex; i < decoration.mergedEndVertex; ++i)
        part->positions[i] += shift;
    UploadStaticVertexBuffer(*part);
}

void HideMergedModel(Map& map, Decoration& decoration)
{
    if (Mesh* part = MergedPart(map, decoration)) {
        const sf::Vector3f point = part->positions[decoration.mergedFirstVertex];
        // With its corners on one point a triangle has no area and draws nothing. The vertex count
        // stays, so the ranges of other decorations in this part still hold.
        for (uint32_t i = decoration.mergedFirstVertex; i < decoration.mergedEndVertex; ++i)
            part->positions[i] = point;
        UploadStaticVertexBuffer(*part);
    }
    // Cleared even when no part was found, so IsMerged is false from here on and a second call
    // changes nothing.
    decoration.mergedFirstVertex = decoration.mergedEndVertex = 0;
}
