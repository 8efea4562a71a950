#pragma once
// Least shader loader the post effects need until the asset loaders land (they replace this
// file with theirs, same declaration): basePath + ".frag" alone, or ".vert" and ".frag",
// from the pack while UsePack is set, else from disk. False when nothing was loaded.
#include <string>

class Shader;

bool LoadShader(Shader& shader, bool fragmentOnly, const std::string& basePath);
