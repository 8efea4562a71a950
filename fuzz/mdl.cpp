// Arbitrary bytes as an MDL file: read it, then build the first frames and blends between them
// (bounded), with texture coordinates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/models/mdl_file.h"
#include "media/models/mdl_frame.h"
#include "media/models/vertex_normal_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<sf::Vector3f> normals = [] {
        std::vector<sf::Vector3f> table;
        FillVertexNormalTable(table);
        return table;
    }();
    MDLFile file;
    std::string error;
    if (!ReadMDL(data, size, file, error))
        return 0;
    std::vector<std::uint32_t> indices;
    std::vector<sf::Vector2f> texCoords;
    std::vector<sf::Vector3f> vertexNormals, positions;
    const int frames = static_cast<int>(file.frames.size());
    for (int a = 0; a < frames && a < 4; ++a)
        BuildMDLFrame(file, normals, {a, a + 1, 0.5f, true, true}, {indices, texCoords, vertexNormals, positions});
    return 0;
}
