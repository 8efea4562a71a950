#pragma once
// A model's texture as a saved game names it: the data folder and a name inside it. The load puts
// it back on every mesh of the model, from the model's own texture table or loaded into it.
#include <string>
#include <vector>

class Model;

// False, with one line in the log, when the name leaves the data folder or no candidate loads;
// the meshes then keep their textures. The candidates are tried in order.
bool RestoreModelTexture(Model& model, const std::vector<std::string>& candidates);
