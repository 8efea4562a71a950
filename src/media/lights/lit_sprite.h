#pragma once
// Billboard and single-mesh draw with the mesh's own placement, texture and the current lights.

class Mesh;

// Draws the mesh translated, rotated and scaled by its billboard fields. A mesh whose draw
// indices reach past its positions, normals or texture coordinates draws nothing.
void DrawLitSprite(Mesh& mesh);
// DrawLitSprite inside a pushed and popped model-view matrix, as lines while the renderer draws
// sprites as lines.
void DrawEntitySprite(Mesh& mesh);
// The same, as lines when `lines` is set.
void DrawEntitySprite(Mesh& mesh, bool lines);
