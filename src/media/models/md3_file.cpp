/*
 * Turns the bytes of an MD3 file into header, frames, tags and surfaces, checking the claimed
 * blocks against the file before sizing lists by them. ReadMD3 reads the header, seeks to the
 * frame, tag and surface blocks in turn, and has ReadSurface do the same within each surface. One
 * MD3Reader serves the whole read, so its position and its total of claimed bytes carry over from
 * block to block. Once SeekToBlock has succeeded the records are known to be there, which is why
 * the loops after it ignore the result of single reads. The first failure ends the read with its
 * reason in error and can leave the result partly filled.
 */
#include "media/models/md3_file.h"

#include <cmath>

#include "media/models/byte_reader.h"

namespace {

// Record sizes in the file, not of the structs in memory; they must match what the loops below
// read. A frame is three 12-byte vectors, a 4-byte radius and a 16-byte name: 36 + 4 + 16 = 56. A
// tag is a 64-byte name and four vectors: 64 + 48 = 112.
constexpr std::int64_t kFrameSize = 56;
constexpr std::int64_t kTagSize = 112;
constexpr std::int64_t kTriangleSize = 12;
constexpr std::int64_t kShaderSize = 68;
constexpr std::int64_t kTexCoordSize = 8;
constexpr std::int64_t kVertexSize = 8;

bool Fail(std::string& error, const std::string& reason)
{
    error = reason;
    return false;
}

// The reading position plus the bytes claimed by all blocks so far. In a sound file the blocks
// do not overlap, so together they fit the file; offsets that point many blocks at the same bytes
// would otherwise let a small file demand memory in proportion to the square of its length.
struct MD3Reader {
    ByteReader in;
    std::int64_t claimedBytes = 0;

    // Seeks to offset and checks that count records of recordSize bytes follow it.
    bool SeekToBlock(std::int64_t offset, std::int64_t count, std::int64_t recordSize)
    {
        if (!in.Seek(offset) || !in.Holds(count, recordSize))
            return false;
        // In a 1000-byte file two 600-byte blocks at the same offset each fit alone, but the
        // second raises the total to 1200 and is turned down.
        claimedBytes += count * recordSize;
        return claimedBytes <= static_cast<std::int64_t>(in.Size());
    }
};

bool ReadHeader(ByteReader& in, MD3Header& h)
{
    // The order of the reads is the file's layout, and the chain stops at the first one that runs
    // short. Eleven 4-byte numbers and the 64-byte name make up the 108 bytes of kMD3HeaderSize.
    return in.ReadI32(h.ident) && in.ReadI32(h.version) && in.ReadName(64, h.name) && in.ReadI32(h.flags)
           && in.ReadI32(h.frameCount) && in.ReadI32(h.tagCount) && in.ReadI32(h.surfaceCount)
           && in.ReadI32(h.skinCount) && in.ReadI32(h.frameOffset) && in.ReadI32(h.tagOffset)
           && in.ReadI32(h.surfaceOffset) && in.ReadI32(h.endOffset);
}

void ReadFrames(ByteReader& in, std::int32_t count, std::vector<MD3Frame>& frames)
{
    frames.resize(static_cast<std::size_t>(count));
    for (MD3Frame& f : frames) {
        in.ReadVector(f.boundsMin);
        in.ReadVector(f.boundsMax);
        in.ReadVector(f.origin);
        in.ReadF32(f.radius);
        in.ReadName(16, f.name);
    }
}

void ReadTags(ByteReader& in, std::int32_t count, std::vector<MD3Tag>& tags)
{
    tags.resize(static_cast<std::size_t>(count));
    for (MD3Tag& t : tags) {
        in.ReadName(64, t.name);
        in.ReadVector(t.origin);
        for (sf::Vector3f& axis : t.axes)
            in.ReadVector(axis);
    }
}

// Byte offsets counted from the start of the surface, not of the file.
struct SurfaceOffsets {
    std::int32_t triangles = 0, shaders = 0, texCoords = 0, vertices = 0, end = 0;
};

bool ReadSurfaceHeader(ByteReader& in, MD3Surface& s, std::int32_t& shaderCount, std::int32_t& triangleCount,
                       SurfaceOffsets& o)
{
    std::int32_t ident = 0;
    return in.ReadI32(ident) && in.ReadName(64, s.name) && in.ReadI32(s.flags) && in.ReadI32(s.frameCount)
           && in.ReadI32(shaderCount) && in.ReadI32(s.vertexCount) && in.ReadI32(triangleCount)
           && in.ReadI32(o.triangles) && in.ReadI32(o.shaders) && in.ReadI32(o.texCoords) && in.ReadI32(o.vertices)
           && in.ReadI32(o.end);
}

// Reads one surface starting at the reader's position; leaves the reader after its vertex block.
bool ReadSurface(MD3Reader& reader, std::size_t number, MD3Surface& s, std::string& error)
{
    ByteReader& in = reader.in;
    // Taken before the header is read, since the block offsets count from here. In 64 bits, adding
    // a 32-bit offset cannot overflow.
    const std::int64_t start = static_cast<std::int64_t>(in.Position());
    const std::string where = "surface " + std::to_string(number);
    std::int32_t shaderCount = 0, triangleCount = 0;
    SurfaceOffsets o;
    if (!ReadSurfaceHeader(in, s, shaderCount, triangleCount, o))
        return Fail(error, where + ": header runs past the end of the file");
    // This has to come before the two are multiplied below: -2 frames of -3 vertices would pass as
    // 6.
    if (s.frameCount < 0 || s.vertexCount < 0)
        return Fail(error, where + ": negative frame or vertex count");

    if (!reader.SeekToBlock(start + o.triangles, triangleCount, kTriangleSize))
        return Fail(error, where + ": triangles lie outside the file");
    s.triangles.resize(static_cast<std::size_t>(triangleCount));
    for (auto& triangle : s.triangles)
        for (std::int32_t& index : triangle) {
            in.ReadI32(index);
            // Later code can use the indices without checking them against the vertex count again.
            // In a surface of no vertices any triangle fails here.
            if (index < 0 || index >= s.vertexCount)
                return Fail(error, where + ": triangle names vertex " + std::to_string(index) + " of "
                                       + std::to_string(s.vertexCount));
        }

    if (!reader.SeekToBlock(start + o.shaders, shaderCount, kShaderSize))
        return Fail(error, where + ": shaders lie outside the file");
    s.shaders.resize(static_cast<std::size_t>(shaderCount));
    for (MD3Shader& shader : s.shaders)
        in.ReadName(64, shader.name), in.ReadI32(shader.index);

    // The texture-coordinate count follows from the block's length, not from the vertex count.
    const std::int64_t texCoordBytes = static_cast<std::int64_t>(o.vertices) - o.texCoords;
    // Offsets 200 for the coordinates and 232 for the vertices leave 32 bytes, so 4 pairs; a
    // remainder shorter than a pair is dropped. A vertex block placed before the coordinates gives
    // a negative length and fails.
    if (texCoordBytes < 0 || !reader.SeekToBlock(start + o.texCoords, texCoordBytes / kTexCoordSize, kTexCoordSize))
        return Fail(error, where + ": texture coordinates lie outside the file");
    s.texCoords.resize(static_cast<std::size_t>(texCoordBytes / kTexCoordSize));
    for (sf::Vector2f& uv : s.texCoords)
        in.ReadF32(uv.x), in.ReadF32(uv.y);

    // Widened before multiplying: 70000 frames of 70000 vertices would overflow 32 bits.
    const std::int64_t vertexTotal = static_cast<std::int64_t>(s.frameCount) * s.vertexCount;
    if (!reader.SeekToBlock(start + o.vertices, vertexTotal, kVertexSize))
        return Fail(error, where + ": vertices lie outside the file");
    s.positions.resize(static_cast<std::size_t>(vertexTotal));
    s.normals.resize(static_cast<std::size_t>(vertexTotal));
    for (std::size_t v = 0; v < s.positions.size(); ++v) {
        std::int16_t x = 0, y = 0, z = 0;
        std::uint8_t lng = 0, lat = 0;
        in.ReadI16(x), in.ReadI16(y), in.ReadI16(z), in.ReadU8(lng), in.ReadU8(lat);
        // Swaps the axes and scales in one step: stored (64, 128, -192) becomes (1, -3, -2).
        s.positions[v] = sf::Vector3f(x, z, -static_cast<float>(y)) * kMD3VertexScale;
        s.normals[v] = DecodeMD3Normal(lng, lat);
    }
    return true;
}

}  // namespace

// The result has its axes swapped just as the positions have, so both stay in one space. A first
// byte of 0 gives (0, 1, 0), straight up, whatever the second byte is.
sf::Vector3f DecodeMD3Normal(std::uint8_t lngByte, std::uint8_t latByte)
{
    const float lat = latByte * 6.283f / 255.0f;
    const float lng = lngByte * 6.283f / 255.0f;
    return {std::cos(lat) * std::sin(lng), std::cos(lng), -(std::sin(lat) * std::sin(lng))};
}

bool ReadMD3(const std::uint8_t* data, std::size_t size, MD3File& file, std::string& error)
{
    // Clears what an earlier read left, so old and new contents never mix.
    file = MD3File{};
    MD3Reader reader{ByteReader(data, size)};
    ByteReader& in = reader.in;
    MD3Header& h = file.header;
    if (!ReadHeader(in, h))
        return Fail(error, "file is shorter than its " + std::to_string(kMD3HeaderSize) + "-byte header");
    if (h.surfaceCount < 0)
        return Fail(error, "negative surface count");
    if (!reader.SeekToBlock(h.frameOffset, h.frameCount, kFrameSize))
        return Fail(error, "frames lie outside the file");
    ReadFrames(in, h.frameCount, file.frames);
    // The file keeps a set of tagCount tags for every frame; reading just tagCount records takes
    // the first frame's set.
    if (!reader.SeekToBlock(h.tagOffset, h.tagCount, kTagSize))
        return Fail(error, "tags lie outside the file");
    ReadTags(in, h.tagCount, file.tags);
    // Each surface needs at least its header, which bounds the count before anything is allocated.
    if (!reader.SeekToBlock(h.surfaceOffset, h.surfaceCount, kMD3SurfaceHeaderSize))
        return Fail(error, "surfaces lie outside the file");
    file.surfaces.resize(static_cast<std::size_t>(h.surfaceCount));
    // Each surface is read from where the one before left the reader, at the end of its vertex
    // block. ReadSurface must therefore keep reading the vertices last.
    for (std::size_t i = 0; i < file.surfaces.size(); ++i)
        if (!ReadSurface(reader, i, file.surfaces[i], error))
            return false;
    return true;
}
