/*
 * Builds MD3 and MDL model files in memory for tests. ByteWriter appends little-endian fields to a
 * byte vector, and the two writers lay out headers, tables and geometry with it in file order. MD3
 * headers hold offsets, so these are worked out from the record sizes before the data is written,
 * and a change to a record must be made in both places. Counts and indices are not checked against
 * each other.
 */
#include "support/model_file_writer.h"

#include <bit>

void ByteWriter::I32(std::int32_t value)
{
    // Shifting the unsigned form leaves the sign out of it: -2 is written as FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::I16(std::int16_t value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    bytes.push_back(static_cast<std::uint8_t>(bits));
    bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
}

// Stores the bit pattern, not a rounded number: 1.0f is 0x3F800000 and is written as 00 00 80 3F.
void ByteWriter::F32(float value)
{
    I32(std::bit_cast<std::int32_t>(value));
}

// Fills exactly width bytes: short text is padded with zeros, long text is cut and then has no
// terminator.
void ByteWriter::Name(const std::string& text, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

// Overwrites four bytes already written and keeps the length; at() throws when the offset lies
// beyond them.
void ByteWriter::PatchI32(std::size_t offset, std::int32_t value)
{
    ByteWriter field;
    field.I32(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes.at(offset + i) = field.bytes[i];
}

namespace {

void WriteMD3Surface(ByteWriter& out, const MD3SurfaceSpec& s)
{
    // The surface header's size: 4 for the mark, 64 for the name and ten 4-byte integers. Offsets
    // count from the start of the surface, not of the file.
    const std::int32_t triangles = 108;
    // Record sizes are 12 for a triangle, 68 for a shader, 8 for a texture coordinate and 8 for a
    // vertex. One triangle and three vertices alone give 120, 120, 120 and an end of 144.
    const auto shaders = triangles + static_cast<std::int32_t>(s.triangles.size() * 12);
    const auto texCoords = shaders + static_cast<std::int32_t>(s.shaders.size() * 68);
    const auto vertices = texCoords + static_cast<std::int32_t>(s.texCoords.size() * 8);
    const auto end = vertices + static_cast<std::int32_t>(s.vertices.size() * 8);
    out.Name("IDP3", 4);
    out.Name(s.name, 64);
    out.I32(0);
    // This and the vertex count come from the spec as given, not from the size of the vertex list.
    out.I32(s.frameCount);
    out.I32(static_cast<std::int32_t>(s.shaders.size()));
    out.I32(s.vertexCount);
    out.I32(static_cast<std::int32_t>(s.triangles.size()));
    for (std::int32_t offset : {triangles, shaders, texCoords, vertices, end})
        out.I32(offset);
    for (const auto& triangle : s.triangles)
        for (std::int32_t index : triangle)
            out.I32(index);
    for (std::size_t i = 0; i < s.shaders.size(); ++i)
        out.Name(s.shaders[i], 64), out.I32(static_cast<std::int32_t>(i));
    for (const sf::Vector2f& uv : s.texCoords)
        out.F32(uv.x), out.F32(uv.y);
    for (const MD3RawVertex& v : s.vertices)
        out.I16(v.x), out.I16(v.y), out.I16(v.z), out.U8(v.lng), out.U8(v.lat);
}

}  // namespace

MD3Bytes WriteMD3(const std::vector<MD3SurfaceSpec>& surfaces, std::int32_t frameCount, std::int32_t tagCount)
{
    ByteWriter out;
    // The file header's size: mark, version, 64-byte name and nine more integers.
    const std::int32_t frames = 108;
    // A frame takes ten floats and a 16-byte name, 56 bytes; a tag takes a 64-byte name and twelve
    // floats, 112. One frame and one tag put the tags at 164 and the surfaces at 276.
    const std::int32_t tags = frames + frameCount * 56;
    const std::int32_t surfaceStart = tags + tagCount * 112;
    out.Name("IDP3", 4);
    out.I32(15);
    out.Name("model", 64);
    out.I32(0);
    out.I32(frameCount);
    out.I32(tagCount);
    out.I32(static_cast<std::int32_t>(surfaces.size()));
    out.I32(0);
    out.I32(frames);
    out.I32(tags);
    out.I32(surfaceStart);
    out.I32(0);  // end offset, unused by the reader
    for (std::int32_t f = 0; f < frameCount; ++f) {
        // Each float holds the frame's number, so a test can tell frames apart.
        for (int i = 0; i < 10; ++i)
            out.F32(static_cast<float>(f));
        out.Name("frame" + std::to_string(f), 16);
    }
    for (std::int32_t t = 0; t < tagCount; ++t) {
        out.Name("tag_weapon", 64);
        for (int i = 0; i < 12; ++i)
            out.F32(0);
    }
    MD3Bytes result;
    for (const MD3SurfaceSpec& s : surfaces) {
        // Noted before the surface is written, so a caller can find its header fields in the
        // finished bytes.
        result.surfaceStarts.push_back(out.bytes.size());
        WriteMD3Surface(out, s);
    }
    // The last field of the 108-byte header starts at 104; the total size is known only now.
    out.PatchI32(104, static_cast<std::int32_t>(out.bytes.size()));
    result.bytes = std::move(out.bytes);
    return result;
}

std::vector<std::uint8_t> WriteMDL(const MDLSpec& spec)
{
    ByteWriter out;
    out.Name("IDPO", 4);
    out.I32(6);
    for (float v : {spec.scale.x, spec.scale.y, spec.scale.z, spec.translation.x, spec.translation.y,
                    spec.translation.z, 1.0f, 0.0f, 0.0f, 0.0f})
        out.F32(v);
    out.I32(spec.skinCount);
    out.I32(spec.skinWidth);
    out.I32(spec.skinHeight);
    out.I32(spec.vertexCount);
    out.I32(static_cast<std::int32_t>(spec.triangles.size()));
    out.I32(static_cast<std::int32_t>(spec.frames.size()));
    out.I32(0);  // sync type
    out.I32(0);  // flags
    out.F32(1);  // size
    // Each skin is a 4-byte zero followed by width times height bytes, all set to 7.
    for (std::int32_t skin = 0; skin < spec.skinCount; ++skin) {
        out.I32(0);
        out.bytes.resize(out.bytes.size() + static_cast<std::size_t>(spec.skinWidth * spec.skinHeight), 7);
    }
    for (const auto& st : spec.stVerts)
        for (std::int32_t value : st)
            out.I32(value);
    for (const auto& triangle : spec.triangles)
        for (std::int32_t value : triangle)
            out.I32(value);
    // Each frame is a 4-byte zero, eight zero bytes for the bounds, a 16-byte name and then its
    // vertices.
    for (std::size_t f = 0; f < spec.frames.size(); ++f) {
        out.I32(0);
        for (int i = 0; i < 8; ++i)
            out.U8(0);
        out.Name("frame" + std::to_string(f), 16);
        for (const auto& vertex : spec.frames[f])
            for (std::uint8_t value : vertex)
                out.U8(value);
    }
    // The move is spelled out because a returned member is not moved by itself.
    return std::move(out.bytes);
}

std::string TriangleMD3File()
{
    MD3SurfaceSpec surface;
    // MD3 stores positions in 1/64 units, so 640 stands for 10 and 1280 for 20.
    surface.vertices = {{0, 0, 0}, {640, 0, 0}, {0, 640, 1280}};
    const std::vector<std::uint8_t> bytes = WriteMD3({surface}).bytes;
    return std::string(bytes.begin(), bytes.end());
}
