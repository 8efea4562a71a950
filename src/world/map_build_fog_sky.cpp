/*
 * Turns a level's fog settings into a view, copies that view to the renderer and builds the sky
 * mesh. LevelViewFor only computes; the renderer changes when ApplyLevelView writes the result.
 * MakeSkyMesh works on the map and may write the chosen sky kind back into the level's definition.
 */
#include <cmath>
#include <limits>

#include "definitions/records/map_info.h"
#include "media/mesh/generators.h"
#include "media/renderer/renderer.h"
#include "media/texture/texture.h"
#include "world/map.h"
#include "world/map_build_steps.h"

namespace {

// "Maps.dat" may hold any number: one that no int holds stops at the nearest end (NaN at 0)
// instead of converting undefined.
int32_t Truncated(float value)
{
    if (std::isnan(value))
        return 0;
    // As a float the largest int32_t rounds up to 2147483648, which no longer fits, so equality
    // must stop here too.
    if (value >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<float>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

LevelView LevelViewFor(const MapInfo& level)
{
    LevelView view;
    view.fogColour = {level.fogColor.r, level.fogColor.g, level.fogColor.b, 255};
    view.fogEnd = Truncated(level.fogDistance);
    // Halves the already truncated end: a distance of 1001.7 gives an end of 1001 and a start of
    // 500.
    view.fogStart = Truncated(static_cast<float>(view.fogEnd) * 0.5f);
    view.farPlane = level.clipAtFog ? static_cast<float>(view.fogEnd) : 10000.0f;
    return view;
}

void ApplyLevelView(const LevelView& view, Renderer& renderer)
{
    renderer.windowSettings.fogColour = view.fogColour;
    renderer.windowSettings.fogStart = view.fogStart;
    renderer.windowSettings.fogEnd = view.fogEnd;
    renderer.farPlane = view.farPlane;
}

void MakeSkyMesh(Map& map, float farPlane)
{
    map.skyMesh.reset();
    MapInfo* level = map.mapInfo;
    // A 1024x512 picture gives 2, a square one 1; once stored, the kind is no longer 0 and this
    // choice is not made again.
    if (level != nullptr && level->skyKind == 0 && map.skyTexture != nullptr && level->skybox != "None") {
        const sf::Vector2u size = map.skyTexture->getSize();
        level->skyKind = size.x > size.y ? 2 : 1;
    }
    // Kind 1, a kind still 0 and a map without level info all end at the flat sky.
    switch (level != nullptr ? level->skyKind : 0) {
        case 3:
            map.skyMesh = GenerateCubeFromFaces(100.0f);
            break;
        case 2:
            map.skyMesh = GenerateCylinderMesh(65.0f, 100.0f);
            break;
        default:
            map.skyMesh = GenerateLightmapQuad(farPlane * 3.0f, farPlane * 3.0f);
            break;
    }
    map.skyMesh->lit = false;
    if (map.skyTexture != nullptr) {
        map.skyMesh->texture = map.skyTexture;
        map.skyTexture->setRepeated(true);
    }
}
