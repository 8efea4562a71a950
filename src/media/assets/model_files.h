#pragma once
#include <string>
#include <vector>

// The files LoadModel tries, in order: DataFolder + "Models/" + name with the extension when it
// names an imported format, then ".md3", then ".mdl".
std::vector<std::string> ModelFilesToTry(const std::string& name, const std::string& extension);
