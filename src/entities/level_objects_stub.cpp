/*
 * Builds a door from its texture and type, giving the framed type its own leaf size, and logs each
 * door made.
 */
#include "entities/level_objects_stub.h"

#include "entities/entity_call_log.h"

namespace {
constexpr int32_t kFramedDoor = 2;
}  // namespace

Door::Door(const Texture* texture, int32_t type) : leafTexture(texture), doorType(type)
{
    kind = 12;
    if (type == kFramedDoor) {
        leafWidth = 40.0f;
        leafHeight = 56.0f;
    }
    EntityCallLog.push_back({EntityCallKind::Door, type, -1, 0.0f, 0.0f, true});
}
