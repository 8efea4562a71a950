#pragma once
// Draw steps shared by the model kinds that draw per ModelMesh (imported and MD3 models).
#include <SFML/System/Vector3.hpp>
#include <vector>

#include "media/models/model.h"
#include "media/models/model_interpolation.h"
#include "media/models/model_vertex_buffer.h"

// Indices, positions, normals and texture coordinates are all non-empty.
bool MeshHasGeometry(const ModelMesh& mesh);
// An index past any list would make GL read outside it: such a mesh is not drawn from its lists.
bool MeshListsHoldEveryIndex(const ModelMesh& mesh);
// Vertex, normal and texture-coordinate pointers on the buffer's 32-byte vertices.
void PointAtModelBuffer(const ModelVertexBuffer& buffer);
// The mesh's indices as triangles over the given positions and the mesh's normals and coordinates.
void DrawMeshFromLists(const std::vector<sf::Vector3f>& positions, const ModelMesh& mesh);
// The outline shell of every visible, drawable mesh: its positions pushed out along the normals by
// width into outlinePositions (the positions stay), drawn with the current texture and winding.
void DrawMeshOutlineShells(std::vector<ModelMesh>& meshes, float width);
