#pragma once
// A closed box model standing on its origin, for shadow casters in tests and benchmarks.
class Model;

// Appends the six faces (normals up, no texture) of a box 2 x halfWidth wide and `height` tall to
// the model's arrays, and sets its scale to 1.
void AppendBoxModel(Model& model, float halfWidth, float height);
