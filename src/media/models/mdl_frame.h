#pragma once
// Turning an MDL frame pair into the flat vertex lists the base model draw uses: three vertices of
// their own per triangle, taken in reverse order so the winding suits the Y-up space.
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <vector>

#include "media/models/mdl_file.h"

struct MDLFrameLists {
    std::vector<std::uint32_t>& indices;
    std::vector<sf::Vector2f>& texCoords;
    std::vector<sf::Vector3f>& normals;
    std::vector<sf::Vector3f>& positions;
};

struct MDLFrameRequest {
    int frameA = 0;
    int frameB = 0;
    float t = 0;
    bool interpolate = true;     // blend towards frameB (the "modelsinterpolation" setting)
    bool makeTexCoords = false;  // the model has a texture to map them onto
};

// Rebuilds normals and positions for the pair; indices and texture coordinates are made only
// while their lists are empty, so they are made once. A frame outside the file leaves normals
// and positions empty. file must come from ReadMDL, which checked every index; normals are looked
// up in normalTable (an entry it lacks gives zero).
void BuildMDLFrame(const MDLFile& file, const std::vector<sf::Vector3f>& normalTable, const MDLFrameRequest& request,
                   MDLFrameLists out);

// The texture coordinate of a vertex: a seam vertex on a back-facing triangle takes the right
// half of the skin. A skin side of 0 gives 0 on that axis.
sf::Vector2f MDLTexCoord(const MDLHeader& header, const MDLTexVertex& st, bool facesFront);
