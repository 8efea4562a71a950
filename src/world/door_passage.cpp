#include "world/door_passage.h"

#include <cmath>
#include <string>

#include "core/math/degrees.h"
#include "definitions/records/map_info.h"
#include "entities/door/door.h"
#include "entities/player/player.h"
#include "world/map.h"
#include "world/map_build_cell.h"

namespace {

constexpr float kCell = 64.0f;

const char* TypeName(int32_t doorType)
{
    switch (doorType) {
        case DoorType::kLift:
            return "lifting";
        case DoorType::kSwing:
            return "swinging";
        default:
            return "sliding";
    }
}

}  // namespace

float OpenDoorPassage(int32_t doorType)
{
    if (doorType == DoorType::kLift)
        return kCell;  // the leaf rises above the player's head
    if (doorType == DoorType::kSwing) {
        // The leaf fills the gap between the posts when shut; turned open, its box's corner at the
        // hinge reaches half its thickness into the gap.
        const float hingeCorner = 0.5f * DoorLeaf::kThickness * std::sin(DoorLeaf::kSwingDegrees * kDegreesToRadians);
        return kCell - 2.0f * kDoorFramePost - hingeCorner;
    }
    // The 64-unit leaf, moved 60 aside, keeps its last 4 units in the cell.
    return DoorLeaf::kSlideDistance;
}

void LogDoorTooNarrow(const Map& map, const Door& door)
{
    if (!map.player)
        return;
    const float passage = OpenDoorPassage(door.type);
    const float radius = map.player->radius;
    // Touching both sides still passes; the push-out may let a little more squeeze through, which
    // nobody should count on.
    if (2.0f * radius <= passage)
        return;
    LogLevelBuildProblem(map, "row " + std::to_string(door.cellZ) + ", column " + std::to_string(door.cellX)
                                  + ", storey " + std::to_string(door.storey) + ": the player (radius "
                                  + std::to_string(static_cast<int>(radius)) + ") does not fit through this "
                                  + TypeName(door.type) + " door, whose way is "
                                  + std::to_string(static_cast<int>(passage)) + " units wide when open (a radius up to "
                                  + std::to_string(static_cast<int>(passage / 2.0f)) + " fits)");
}
