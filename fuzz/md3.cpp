// Arbitrary bytes as an MD3 file: read it, then build every frame pair it offers (bounded).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/models/md3_file.h"
#include "media/models/md3_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MD3File file;
    std::string error;
    if (!ReadMD3(data, size, file, error) || file.surfaces.empty())
        return 0;
    const int frames = file.surfaces[0].frameCount;
    std::vector<sf::Vector3f> positions, normals;
    for (int a = 0; a < frames && a < 4; ++a)
        for (const MD3Surface& surface : file.surfaces)
            BuildMD3SurfaceFrame(surface, ResolveMD3FramePair(frames, a, a + 1, 0.5f), positions, normals);
    return 0;
}
