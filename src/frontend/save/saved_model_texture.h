#pragma once
// A model's texture as a saved game names it: relative to the data folder, so that the save loads
// under another data folder too. The game knows the texture by its full name (the data folder and
// the name inside it); the load puts it back on every mesh of the model, from the model's own
// texture table or loaded into it.
#include <string>
#include <vector>

class Model;

// The name to write: the full name without the data folder. "NONE", an empty name and a name
// outside the data folder (which the game does not make) are written as they are.
std::string SavedModelTextureName(const std::string& name);
// The full name of a saved one. Older saves held the data folder in the name: a name that begins
// with the data folder is taken as it stands.
std::string ModelTextureFromSave(const std::string& saved);

// False, with one line in the log, when the name leaves the data folder or no candidate loads;
// the meshes then keep their textures. The candidates are full names, tried in order.
bool RestoreModelTexture(Model& model, const std::vector<std::string>& candidates);
