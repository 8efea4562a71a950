// The level build: what the map's layers make of the level, in a fixed order. The lightmap bakes
// the chunk meshes while they are still in mesh space; the buffers come last, in world space.
#include "core/settings/settings.h"
#include "definitions/records/map_info.h"
#include "media/renderer/renderer.h"
#include "world/map.h"
#include "world/map_build_cells.h"
#include "world/map_build_steps.h"

void Map::Build()
{
    BuildCells(*this);
    for (int32_t storey = 0; storey < storeyCount; ++storey)
        BuildStoreyMeshes(storey);
    if (gSettings != nullptr && gSettings->staticshadows)
        BakeMapLightmap(*this, gSettings->lightmapsize);
    ColourChunkVertices(*this, gSettings == nullptr || gSettings->perpixellighting);
    DrawAutomap(*this);
    const LevelView view = LevelViewFor(mapInfo != nullptr ? *mapInfo : MapInfo());
    if (gRenderer != nullptr && mapInfo != nullptr)
        ApplyLevelView(view, *gRenderer);
    MakeSkyMesh(*this, view.farPlane);
    UploadChunkBuffers(*this);
}
