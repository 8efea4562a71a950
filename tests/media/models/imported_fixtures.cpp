/*
 * Turns a FixtureTriangle into the text or bytes of an OBJ, glTF or GLB file. All glTF forms share
 * BinaryBuffer for the vertex data and GltfDocument for the JSON that describes it, and differ
 * only in where the buffer goes: inline as base64, in a file of its own, or in a chunk of the GLB.
 * The byte offsets in the JSON are fixed numbers, so the two functions have to be changed
 * together.
 */
#include "imported_fixtures.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <sstream>

namespace {

// Lowest byte first, as glTF and GLB require, whatever the machine's own order: 0x01020304 is
// written as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutF32(std::string& out, float value)
{
    // The float's bits are written unchanged: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
    PutU32(out, std::bit_cast<std::uint32_t>(value));
}

// Three bytes form 24 bits, written as four digits of 6 bits. Missing bytes at the end count as
// zero and their digits become '=': the single byte 0x01 gives the values 0 and 16, hence "AQ==".
std::string Base64(const std::string& bytes)
{
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to an unsigned byte matters: where char is signed, 0xFF would otherwise become
        // -1 and set the bits of the whole chunk.
        std::uint32_t chunk = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            chunk |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            chunk |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += digits[(chunk >> 18) & 63];
        out += digits[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return out;
}

// Positions, normals, coordinates, then three 16-bit indices padded to four bytes.
std::string BinaryBuffer(const FixtureTriangle& mesh)
{
    std::string bytes;
    for (const sf::Vector3f& p : mesh.positions) {
        PutF32(bytes, p.x);
        PutF32(bytes, p.y);
        PutF32(bytes, p.z);
    }
    // The triangle has one normal, but glTF wants one for each vertex, so it is repeated and fills
    // 36 bytes like the positions.
    for (int i = 0; i < 3; ++i) {
        PutF32(bytes, mesh.normal.x);
        PutF32(bytes, mesh.normal.y);
        PutF32(bytes, mesh.normal.z);
    }
    for (const sf::Vector2f& uv : mesh.texCoords) {
        PutF32(bytes, uv.x);
        PutF32(bytes, uv.y);
    }
    // The length is given because the text contains zero bytes, at the first of which a plain C
    // string would end. The total is 36 + 36 + 24 + 8 = 104 bytes.
    bytes += std::string("\0\0\1\0\2\0\0\0", 8);
    return bytes;
}

// `bufferUri` is a finished piece of JSON with its own leading comma and quotes, or empty when the
// buffer is a GLB chunk. Names are inserted without escaping, so they must not contain quotes or
// backslashes.
std::string GltfDocument(const FixtureTriangle& mesh, const std::string& bufferUri, std::size_t bufferSize)
{
    // glTF demands the bounds of the positions, taken for each axis on its own: (1, 2, 3), (4, 5,
    // 6), (7, 8, 10) give 1, 2, 3 and 7, 8, 10.
    float low[3], high[3];
    for (int axis = 0; axis < 3; ++axis) {
        auto component = [&](int v) {
            const sf::Vector3f& p = mesh.positions[v];
            return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
        };
        low[axis] = std::min({component(0), component(1), component(2)});
        high[axis] = std::max({component(0), component(1), component(2)});
    }
    // The views start at 0, 36, 72 and 96, in the order BinaryBuffer writes. The last is 6 bytes
    // long and leaves out the two bytes of padding.
    std::ostringstream json;
    json
        << R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
        << R"("materials":[{"name":")" << mesh.material << R"("}],)"
        << R"("meshes":[{"name":")" << mesh.name
        << R"(","primitives":[{"attributes":{"POSITION":0,"NORMAL":1,"TEXCOORD_0":2},"indices":3,"material":0}]}],)"
        << R"("buffers":[{"byteLength":)" << bufferSize << bufferUri << "}],"
        << R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":36},)"
        << R"({"buffer":0,"byteOffset":72,"byteLength":24},{"buffer":0,"byteOffset":96,"byteLength":6}],)"
        << R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[)" << low[0] << ","
        << low[1] << "," << low[2] << "],\"max\":[" << high[0] << "," << high[1] << "," << high[2] << "]},"
        << R"({"bufferView":1,"componentType":5126,"count":3,"type":"VEC3"},)"
        << R"({"bufferView":2,"componentType":5126,"count":3,"type":"VEC2"},)"
        << R"({"bufferView":3,"componentType":5123,"count":3,"type":"SCALAR"}]})";
    return json.str();
}

}  // namespace

std::string ObjText(const std::vector<FixtureTriangle>& meshes)
{
    std::ostringstream obj;
    // OBJ counts vertices from 1 through the whole file and does not start again at each object,
    // so this runs on across the meshes.
    int first = 1;
    for (const FixtureTriangle& mesh : meshes) {
        obj << "o " << mesh.name << "\n";
        for (const sf::Vector3f& p : mesh.positions)
            obj << "v " << p.x << " " << p.y << " " << p.z << "\n";
        for (const sf::Vector2f& uv : mesh.texCoords)
            obj << "vt " << uv.x << " " << uv.y << "\n";
        obj << "vn " << mesh.normal.x << " " << mesh.normal.y << " " << mesh.normal.z << "\n";
        obj << "usemtl " << mesh.material << "\n";
        // Each mesh writes three vertices but one normal, so first = 1, 4, 7 gives normal 1, 2, 3.
        const int n = (first - 1) / 3 + 1;
        obj << "f";
        for (int v = 0; v < 3; ++v)
            obj << " " << first + v << "/" << first + v << "/" << n;
        obj << "\n";
        first += 3;
    }
    return obj.str();
}

std::string GltfText(const FixtureTriangle& mesh)
{
    const std::string buffer = BinaryBuffer(mesh);
    return GltfDocument(mesh, R"(,"uri":"data:application/octet-stream;base64,)" + Base64(buffer) + "\"",
                        buffer.size());
}

GltfWithBufferFile GltfNamingBuffer(const FixtureTriangle& mesh, const std::string& uri)
{
    const std::string buffer = BinaryBuffer(mesh);
    return {GltfDocument(mesh, R"(,"uri":")" + uri + "\"", buffer.size()), buffer};
}

std::string GlbBytes(const FixtureTriangle& mesh)
{
    const std::string buffer = BinaryBuffer(mesh);
    std::string json = GltfDocument(mesh, "", buffer.size());
    // Chunks must end on a multiple of four bytes, and JSON is padded with spaces so that it still
    // parses. The binary chunk is already 104 bytes long.
    while (json.size() % 4 != 0)
        json += ' ';
    std::string glb;
    PutU32(glb, 0x46546C67);  // "glTF"
    PutU32(glb, 2);
    // The length covers the whole file: 12 bytes of file header, then 8 bytes of header in front
    // of each chunk's data.
    PutU32(glb, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + buffer.size()));
    PutU32(glb, static_cast<std::uint32_t>(json.size()));
    PutU32(glb, 0x4E4F534A);  // "JSON"
    glb += json;
    PutU32(glb, static_cast<std::uint32_t>(buffer.size()));
    PutU32(glb, 0x004E4942);  // "BIN"
    glb += buffer;
    return glb;
}

std::string MeshlessGltfText()
{
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"name":"empty"}]})";
}
