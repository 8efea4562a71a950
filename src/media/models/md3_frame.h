#pragma once
// Building one surface's vertex lists for a frame pair of an MD3, interpolated or not.
#include <SFML/System/Vector3.hpp>
#include <vector>

#include "media/models/md3_file.h"

struct MD3FramePair {
    int frameA = 0;
    int frameB = 0;
    float t = 0;
    bool operator==(const MD3FramePair&) const = default;
};

// The pair actually built for a model of frameCount frames: a one-frame model, or a frame outside
// 0..frameCount-1, falls back to frame 0 with no blend.
MD3FramePair ResolveMD3FramePair(int frameCount, int frameA, int frameB, float t);

// Fills positions and normals (resized to the surface's vertex count) with the resolved pair's
// frame, blended by t. The pair must come from ResolveMD3FramePair with this surface's frame count.
void BuildMD3SurfaceFrame(const MD3Surface& surface, const MD3FramePair& pair, std::vector<sf::Vector3f>& positions,
                          std::vector<sf::Vector3f>& normals);
