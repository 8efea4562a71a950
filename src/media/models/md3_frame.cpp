#include "media/models/md3_frame.h"

#include <algorithm>
#include <cstddef>

namespace {

float Blend(float a, float b, float t)
{
    return a == b ? a : a + (b - a) * t;
}

sf::Vector3f Blend(const sf::Vector3f& a, const sf::Vector3f& b, float t)
{
    return {Blend(a.x, b.x, t), Blend(a.y, b.y, t), Blend(a.z, b.z, t)};
}

void BlendList(const std::vector<sf::Vector3f>& frames, std::size_t startA, std::size_t startB, float t,
               std::vector<sf::Vector3f>& out)
{
    const auto frameA = frames.begin() + static_cast<std::ptrdiff_t>(startA);
    const auto frameB = frames.begin() + static_cast<std::ptrdiff_t>(startB);
    const auto count = static_cast<std::ptrdiff_t>(out.size());
    if (t == 1.0f)
        std::copy(frameB, frameB + count, out.begin());
    else if (t == 0.0f)
        std::copy(frameA, frameA + count, out.begin());
    else
        for (std::size_t v = 0; v < out.size(); ++v)
            out[v] = Blend(frameA[static_cast<std::ptrdiff_t>(v)], frameB[static_cast<std::ptrdiff_t>(v)], t);
}

}  // namespace

MD3FramePair ResolveMD3FramePair(int frameCount, int frameA, int frameB, float t)
{
    if (frameCount <= 1 || frameA < 0 || frameB < 0 || frameA >= frameCount || frameB >= frameCount)
        return {};
    return {frameA, frameB, t};
}

void BuildMD3SurfaceFrame(const MD3Surface& surface, const MD3FramePair& pair, std::vector<sf::Vector3f>& positions,
                          std::vector<sf::Vector3f>& normals)
{
    const std::size_t count = static_cast<std::size_t>(surface.vertexCount);
    // A surface without a whole frame of vertices (a header claiming more than the file held)
    // gives nothing to draw; sizing the output by the claim alone could ask for gigabytes.
    if (surface.positions.size() < count || surface.normals.size() < count) {
        positions.clear();
        normals.clear();
        return;
    }
    positions.resize(count);
    normals.resize(count);
    // Surfaces of one model may disagree on their frame count: a frame this surface lacks shows
    // its first frame rather than reading past its list.
    const auto start = [&](int frame) {
        const std::size_t begin = static_cast<std::size_t>(frame) * count;
        return begin + count <= surface.positions.size() ? begin : 0;
    };
    BlendList(surface.positions, start(pair.frameA), start(pair.frameB), pair.t, positions);
    BlendList(surface.normals, start(pair.frameA), start(pair.frameB), pair.t, normals);
}
