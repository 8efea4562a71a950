#pragma once
// Least stand-in for the MD3 model until it lands: only the surfaces that Mesh::AppendTransformed
// reads. The MD3 model code replaces this file.
#include <vector>

#include "media/models/model.h"

class MD3 {
public:
    std::vector<ModelMesh> meshes;
};
