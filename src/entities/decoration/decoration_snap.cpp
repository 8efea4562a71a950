// A ceiling decoration hangs under the first tile above it that has an underside to hang from.
#include <cmath>

#include "core/math/saturating_int.h"
#include "entities/decoration/decoration.h"
#include "entities/running_level.h"
#include "world/collision/collision_world.h"
#include "world/map.h"
#include "world/tile_kind.h"

namespace {

constexpr int32_t kStoreyHeight = 64;
constexpr int32_t kFirstStorey = 1;  // the ground storey has nothing above to hang from
constexpr int32_t kLastStorey = 3;
constexpr int32_t kSolidWallKind = 2;
constexpr int32_t kFloorKind = 3;

bool InGrid(int32_t column, int32_t row)
{
    return column >= 0 && column < 64 && row >= 0 && row < 64;
}

}  // namespace

void Decoration::SnapToLayer()
{
    if (!snapToLayer || snapLayer != 1)
        return;
    Map* level = RunningLevel();
    if (!level)
        return;
    const int32_t column = SaturatingInt32(std::floor(position.x / 64.0f));
    const int32_t row = SaturatingInt32(std::floor(-position.z / 64.0f));
    if (!InGrid(column, row))
        return;
    for (int32_t storey = kFirstStorey; storey <= kLastStorey; ++storey) {
        if (static_cast<std::size_t>(storey) >= level->tileLayers.size())
            return;
        const int32_t tile = level->tileLayers[static_cast<std::size_t>(storey)].Get(column, row);
        if (tile <= 0)
            continue;
        // A tile value past the tile list takes the kind the level's own tile lookup gives it.
        const int32_t tileKind = GetTileKind(tile - 1);
        if (tileKind != kSolidWallKind && tileKind != kFloorKind)
            continue;
        position.y = static_cast<float>(storey * kStoreyHeight) - height;
        if (shape)
            if (CollisionWorld* world = RunningCollisionWorld())
                world->SetShapePosition(shape, position.x, position.y, -position.z, true, true);
        return;
    }
}
