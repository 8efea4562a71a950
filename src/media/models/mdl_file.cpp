/*
 * Parses an MDL file held in memory front to back through one ByteReader: header, skins, texture
 * vertices, triangles, frames. The order is fixed, since a section starts where the one before it
 * ended and its size comes from the header's counts. ReadMDL checks that a section fits before it
 * allocates or reads, so the helpers leave their single reads unchecked. Vertex indices are
 * checked here too, which lets the frame builder look vertices up without tests of its own.
 */
#include "media/models/mdl_file.h"

#include "media/models/byte_reader.h"
#include "media/models/vertex_normal_table.h"

namespace {

constexpr std::int64_t kTexVertexSize = 12;
constexpr std::int64_t kTriangleSize = 16;
constexpr std::int64_t kPackedVertexSize = 4;
// Frame type, two packed bounds and a 16-byte name: 4 + 8 + 16 = 28 bytes ahead of the frame's
// vertices.
constexpr std::int64_t kFrameHeadSize = 4 + 2 * kPackedVertexSize + 16;

// Returning false from here lets a caller set the reason and leave in one statement.
bool Fail(std::string& error, const std::string& reason)
{
    error = reason;
    return false;
}

bool ReadHeader(ByteReader& in, MDLHeader& h)
{
    // The reads follow the file's field order and stop at the first that fails. The 21 four-byte
    // values make up the 84 bytes of kMDLHeaderSize.
    return in.ReadI32(h.ident) && in.ReadI32(h.version) && in.ReadVector(h.scale) && in.ReadVector(h.translation)
           && in.ReadF32(h.boundingRadius) && in.ReadVector(h.eyePosition) && in.ReadI32(h.skinCount)
           && in.ReadI32(h.skinWidth) && in.ReadI32(h.skinHeight) && in.ReadI32(h.vertexCount)
           && in.ReadI32(h.triangleCount) && in.ReadI32(h.frameCount) && in.ReadI32(h.syncType) && in.ReadI32(h.flags)
           && in.ReadF32(h.size);
}

void ReadPacked(ByteReader& in, MDLPackedVertex& v)
{
    in.ReadU8(v.position[0]), in.ReadU8(v.position[1]), in.ReadU8(v.position[2]), in.ReadU8(v.normalIndex);
}

bool SkipSkins(ByteReader& in, const MDLHeader& h)
{
    // A four-byte word, then one byte per pixel: a 16 by 8 skin takes 4 + 128 = 132 bytes. The
    // cast keeps the product of two large sides from overflowing 32 bits.
    const std::int64_t skinSize = 4 + static_cast<std::int64_t>(h.skinWidth) * h.skinHeight;
    if (!in.Holds(h.skinCount, skinSize))
        return false;
    return in.Skip(static_cast<std::size_t>(h.skinCount * skinSize));
}

bool ReadTriangles(ByteReader& in, const MDLHeader& h, std::vector<MDLTriangle>& faces, std::string& error)
{
    faces.resize(static_cast<std::size_t>(h.triangleCount));
    for (std::size_t i = 0; i < faces.size(); ++i) {
        in.ReadI32(faces[i].facesFront);
        for (std::int32_t& index : faces[i].vertices) {
            in.ReadI32(index);
            // BuildMDLFrame uses these numbers directly as subscripts into the frame vertices and
            // stVerts, both of which hold vertexCount entries.
            if (index < 0 || index >= h.vertexCount)
                return Fail(error, "triangle " + std::to_string(i) + " names vertex " + std::to_string(index) + " of "
                                       + std::to_string(h.vertexCount));
        }
    }
    return true;
}

bool ReadFrame(ByteReader& in, const MDLHeader& h, std::size_t number, MDLFrame& frame, std::string& error)
{
    in.ReadI32(frame.type);
    ReadPacked(in, frame.boundsMin);
    ReadPacked(in, frame.boundsMax);
    in.ReadName(16, frame.name);
    // Every frame gets the same vertex count, so one triangle index fits both frames of a blended
    // pair.
    frame.vertices.resize(static_cast<std::size_t>(h.vertexCount));
    for (MDLPackedVertex& v : frame.vertices) {
        ReadPacked(in, v);
        if (v.normalIndex >= kVertexNormalCount)
            return Fail(error, "frame " + std::to_string(number) + " names normal " + std::to_string(v.normalIndex)
                                   + " of " + std::to_string(kVertexNormalCount));
    }
    return true;
}

}  // namespace

bool ReadMDL(const std::uint8_t* data, std::size_t size, MDLFile& file, std::string& error)
{
    // Starts from an empty file, so nothing of an earlier read can mix with this one.
    file = MDLFile{};
    ByteReader in(data, size);
    MDLHeader& h = file.header;
    if (!ReadHeader(in, h))
        return Fail(error, "file is shorter than its " + std::to_string(kMDLHeaderSize) + "-byte header");
    h.scale.y = -h.scale.y;
    h.translation.y = -h.translation.y;
    // Must come before any resize: a negative count cast to size_t would ask for an enormous list.
    if (h.skinCount < 0 || h.skinWidth < 0 || h.skinHeight < 0 || h.vertexCount < 0 || h.triangleCount < 0
        || h.frameCount < 0)
        return Fail(error, "negative count or skin size in the header");

    if (!SkipSkins(in, h))
        return Fail(error, "skins run past the end of the file");

    if (!in.Holds(h.vertexCount, kTexVertexSize))
        return Fail(error, "texture vertices run past the end of the file");
    file.stVerts.resize(static_cast<std::size_t>(h.vertexCount));
    for (MDLTexVertex& st : file.stVerts)
        in.ReadI32(st.onSeam), in.ReadI32(st.s), in.ReadI32(st.t);

    if (!in.Holds(h.triangleCount, kTriangleSize))
        return Fail(error, "triangles run past the end of the file");
    if (!ReadTriangles(in, h, file.faces, error))
        return false;

    // The frame size depends on the vertex count: with 100 vertices a frame takes 28 + 400 = 428
    // bytes.
    if (!in.Holds(h.frameCount, kFrameHeadSize + static_cast<std::int64_t>(h.vertexCount) * kPackedVertexSize))
        return Fail(error, "frames run past the end of the file");
    file.frames.resize(static_cast<std::size_t>(h.frameCount));
    for (std::size_t f = 0; f < file.frames.size(); ++f)
        if (!ReadFrame(in, h, f, file.frames[f], error))
            return false;
    return true;
}
