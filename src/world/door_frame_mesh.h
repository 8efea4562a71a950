// The frame around a door set between two walls: two posts and a lintel over the passage.
#pragma once

#include <memory>

class Mesh;

// Posts 12 x 64 x 12 at 26 either side of the centre and a 40-long lintel between their tops,
// from 8 below the origin to 56 above it; posts along z when alongZ is set, else along x.
// Vertical faces and the lintel's underside only. Mesh space; texture coordinates follow the
// frame's own position in the cell, so both frames show the same part of the door texture.
std::unique_ptr<Mesh> MakeDoorFrameMesh(bool alongZ);
