#pragma once
// Static decoration models joined into the level's render chunks, so they cost no draw call of
// their own.
#include <SFML/System/Vector3.hpp>
#include <vector>

class Map;
class Model;
class Decoration;
struct ModelInfo;
struct ModelMesh;

// The meshes of an MD3 or imported model; null for other kinds, which cannot be merged.
const std::vector<ModelMesh>* ModelMeshesOf(Model& model);

// While the level is being built: the model's current frame, turned by the entry's yaw and scaled
// by s, is appended to the chunk of the decoration's cell in the chunk's mesh for the model's
// texture; the decoration keeps the vertex range and is no longer drawn as an object. Nothing
// outside the chunk grid, for a model kind without meshes or once the level is built (its chunks
// are on the GPU).
void MergeIntoLevel(Map& map, Decoration& decoration, const ModelInfo& entry, float s);

// Whether the decoration's model was merged into a chunk (and not hidden since).
bool IsMerged(const Decoration& decoration);

// Once the level is built (its chunks in world space, z growing with the map row): moves the
// decoration's merged vertices by shift and uploads their part again. Nothing for a decoration
// merged nowhere or a range its part no longer holds.
void MoveMergedModel(Map& map, Decoration& decoration, sf::Vector3f shift);
// Once the level is built: folds the merged vertices onto one point, so that the model no longer
// shows with its chunk, and forgets the range. For a deleted decoration, which the chunk would
// otherwise go on drawing.
void HideMergedModel(Map& map, Decoration& decoration);
