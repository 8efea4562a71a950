// Arbitrary bytes as an MD3 model file: load it, then build frame pairs (bounded), scale it,
// measure it, pack its vertex buffer and append it to a level mesh; none of it may read past a list.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "media/mesh/mesh.h"
#include "media/models/md3.h"
#include "media/models/model_vertex_buffer.h"
#include "quiet_log.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterScratchFolder("md3");
    static const bool quiet = (SendLogToDevNull(), true);
    (void)quiet;
    WriteScratchFile("Data/M.md3", std::string_view(reinterpret_cast<const char*>(data), size));

    MD3 model;
    if (!model.Load("Data/M.md3"))
        return 0;
    const int frames = model.surfaces.empty() ? 0 : model.surfaces[0].frameCount;
    for (int a = 0; a < frames && a < 4; ++a)
        model.BuildFrame(a, a + 1, 0.5f);
    model.ApplyScale(2.0f);
    for (ModelMesh& mesh : model.meshes)
        mesh.visible = true;
    model.GetFootprint(1.0f, 1, 0, 0.25f);
    model.GetHeight();
    std::vector<ModelBufferRange> ranges;
    PackModelVertices(model.meshes, ranges);
    Mesh level;
    level.AppendTransformed({1, 2, 3}, {0, 90, 0}, {1, 1, 1}, model);
    return 0;
}
