// SPAWN: a level object made beside the enemy and thrown the way its sprite faces.
#include <cmath>

#include "core/math/degrees.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_frame_actions.h"
#include "entities/factory/map_object_factory.h"
#include "entities/factory/resolve_object_name.h"
#include "entities/running_level.h"
#include "media/mesh/mesh.h"

namespace {

constexpr std::size_t kOffsetValues = 3;
constexpr std::size_t kAlertedValue = 2;  // the third launch value

}  // namespace

// Parameter 0 names the object, 1 holds side, up and forward, and 2 holds launch speed, vertical
// speed and an optional alerted flag.
void SpawnAction(Enemy& enemy, const FrameAction& action)
{
    const std::vector<std::string> offsets = FrameActionList(action.Param(1));
    // A short offset list makes nothing, whereas missing launch values merely count as 0.
    if (offsets.size() < kOffsetValues)
        return;
    const float side = EvaluatedListValue(enemy, offsets, 0);
    const float up = EvaluatedListValue(enemy, offsets, 1);
    const float forward = EvaluatedListValue(enemy, offsets, 2);
    // The sprite's last drawn facing; a model enemy has none and throws straight down.
    float c = 0.0f;
    float s = 0.0f;
    // While c and s are both 0, side and forward drop out too, so the object starts at the enemy,
    // one unit toward the player and raised by up.
    if (enemy.spriteQuad) {
        const float a = enemy.spriteQuad->rotation.y * kDegreesToRadians + kQuarterTurnRadians;
        c = std::cos(a);
        s = std::sin(a);
    }
    // Grid form, so the forward part of z is subtracted: a sprite yaw of 0 gives s = 1, and
    // forward 10 takes 10 from the grid z.
    const sf::Vector3f point(enemy.position.x + c * forward - s * side, enemy.position.y,
                             -enemy.position.z - s * forward - c * side);
    const sf::Vector3f toward = TowardPlayerFrom(point);
    const MapObjectRef ref = ResolveObjectName(action.Param(0));
    Map* map = RunningLevel();
    if (ref.type < 0 || ref.type == MapObjectType::kNone || !map)
        return;
    Entity* object = SpawnMapObject(*map, ref.type, ref.index, point.x + toward.x, enemy.position.y + toward.y + up,
                                    point.z + toward.z);
    if (!object)
        return;
    const std::vector<std::string> launch = FrameActionList(action.Param(2));
    // Zero keeps the vertical speed the object was made with.
    if (const float vertical = EvaluatedListValue(enemy, launch, 1); vertical != 0.0f)
        object->verticalSpeed = vertical;
    // World form, so s keeps its sign here.
    object->knockbackDirection = {c, 0.0f, s};
    object->knockbackSpeed = EvaluatedListValue(enemy, launch, 0);
    // Without a third value, a spawned enemy keeps its own alerted state; an explicit 0 clears it.
    if (launch.size() > kAlertedValue && object->kind == EntityKind::kEnemy)
        if (auto* spawned = dynamic_cast<Enemy*>(object); spawned && spawned->ai)
            spawned->ai->alerted = EvaluatedListValue(enemy, launch, kAlertedValue) != 0.0f;
}
