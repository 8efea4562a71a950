/*
 * Expands a pair of packed MDL frames into flat lists in which each triangle has three vertices of
 * its own. Positions are unpacked with the header's scale and translation, blended between the
 * frames and turned Y-up; normals come from frameA alone. Positions and normals are rebuilt at
 * each call, while indices and texture coordinates stay valid from one frame to the next because
 * the triangles keep their order.
 */
#include "media/models/mdl_frame.h"

#include <cstddef>

namespace {

bool HasFrame(const MDLFile& file, int frame)
{
    return frame >= 0 && static_cast<std::size_t>(frame) < file.frames.size();
}

float Blend(float a, float b, float t)
{
    // The end points are returned as they are, since a + (b - a) * t can miss b by a rounding
    // error even at t = 1.
    if (a == b || t == 0.0f)
        return a;
    return t == 1.0f ? b : a + (b - a) * t;
}

float TexAxis(float value, std::int32_t size)
{
    // The half moves the coordinate to the middle of its texel: value 0 on a side of 64 gives 0.5
    // / 64 = 0.0078125.
    return size == 0 ? 0.0f : (value + 0.5f) / static_cast<float>(size);
}

}  // namespace

sf::Vector2f MDLTexCoord(const MDLHeader& header, const MDLTexVertex& st, bool facesFront)
{
    float s = static_cast<float>(st.s);
    // With a skin 64 wide, a seam vertex at s = 10 moves to 42 on a back-facing triangle, which
    // gives 42.5 / 64.
    if (!facesFront && st.onSeam != 0)
        s += static_cast<float>(header.skinWidth) * 0.5f;
    return {TexAxis(s, header.skinWidth), TexAxis(static_cast<float>(st.t), header.skinHeight)};
}

void BuildMDLFrame(const MDLFile& file, const std::vector<sf::Vector3f>& normalTable, const MDLFrameRequest& request,
                   MDLFrameLists out)
{
    out.normals.clear();
    out.positions.clear();
    if (!HasFrame(file, request.frameA) || !HasFrame(file, request.frameB))
        return;
    // Both flags are settled before the loop: the lists stop being empty after the first triangle,
    // and a test inside would skip the rest.
    const bool makeIndices = out.indices.empty();
    const bool makeTexCoords = out.texCoords.empty() && request.makeTexCoords;
    const bool blend = request.interpolate && request.frameA != request.frameB;
    const MDLHeader& h = file.header;
    const MDLFrame& frameA = file.frames[static_cast<std::size_t>(request.frameA)];
    const MDLFrame& frameB = file.frames[static_cast<std::size_t>(request.frameB)];
    const float scale[3] = {h.scale.x, h.scale.y, h.scale.z};
    const float translation[3] = {h.translation.x, h.translation.y, h.translation.z};

    for (const MDLTriangle& face : file.faces) {
        if (makeIndices)
            for (std::uint32_t k = 0; k < 3; ++k)
                out.indices.push_back(static_cast<std::uint32_t>(out.positions.size()) + k);
        for (int corner = 2; corner >= 0; --corner) {
            const auto vertex = static_cast<std::size_t>(face.vertices[static_cast<std::size_t>(corner)]);
            const MDLPackedVertex& va = frameA.vertices[vertex];
            const MDLPackedVertex& vb = frameB.vertices[vertex];
            if (makeTexCoords)
                out.texCoords.push_back(MDLTexCoord(h, file.stVerts[vertex], face.facesFront != 0));
            const sf::Vector3f n = va.normalIndex < normalTable.size() ? normalTable[va.normalIndex] : sf::Vector3f();
            // The normal table keeps the file's axes, so Y is negated here, whereas positions get
            // their sign from the header.
            out.normals.emplace_back(n.x, n.z, -n.y);
            float value[3];
            for (std::size_t c = 0; c < 3; ++c) {
                // With file scale 0.5 and translation -3, a packed y of 10 is 2 in the file; the
                // negated header gives 10 * -0.5 + 3 = -2.
                const float a = va.position[c] * scale[c];
                value[c] = (blend ? Blend(a, vb.position[c] * scale[c], request.t) : a) + translation[c];
            }
            // The header's Y is stored negated, so (x, z, y) is (x, z, -y) of the file.
            out.positions.emplace_back(value[0], value[2], value[1]);
        }
    }
}
