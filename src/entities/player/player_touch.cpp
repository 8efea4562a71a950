#include "entities/player/player_touch.h"

#include <algorithm>
#include <cmath>

#include "core/algorithm/resort_stable.h"
#include "core/math/degrees.h"
#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "definitions/records/map_info.h"
#include "entities/camera_directions.h"
#include "entities/enemy/enemy.h"
#include "entities/object_sound.h"
#include "entities/player/player.h"
#include "entities/player/player_input_keys.h"
#include "frontend/game_state_vn.h"
#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "world/collision/collision_math.h"
#include "world/map.h"
#include "world/start_vn_scene.h"

namespace {

constexpr float kFacing = -0.65f;      // the facing points back, so "in front" is a dot below this
constexpr float kUseSlack = 24.0f;     // reach beyond the use reach and the radius
constexpr int kUsableDecorations = 4;  // nearest scripted decorations the use key tries
constexpr float kExitTouch = 28.0f;
constexpr float kExitUse = 68.0f;
constexpr int32_t kTriggerEntries = 10;

// One press opens doors once however long it is held; one player, so one flag.
bool DoorUseLatch = false;

bool UsePressed()
{
    if (!gRenderer || !gSettings)
        return false;
    return PlayerKeys::WentDown(gRenderer->input, gSettings->use)
           || PlayerKeys::PadHeld(gRenderer->input, PadButton::B);
}

// Objects keep z the other way round from the player.
sf::Vector3f GridForm(const Entity& entity)
{
    return {entity.position.x, entity.position.y, -entity.position.z};
}

// In front of the player: the horizontal way to the point against the facing.
bool Faces(const Player& player, sf::Vector3f point)
{
    const sf::Vector3f d = Collision::Normalized({point.x - player.position.x, 0.0f, point.z - player.position.z});
    return Collision::Dot(d, player.facing) < kFacing;
}

float UseRange(const Player& player)
{
    return player.useReach + player.radius + kUseSlack;
}

void StartScene(Player& player, Entity* entity, int32_t cellTrigger, int32_t pointTrigger, const std::string& scene)
{
    player.sceneEntity = entity;
    player.sceneCellTrigger = cellTrigger;
    player.scenePointTrigger = pointTrigger;
    StartVNScene(scene);
}

void HurtOnDamagingCells(Player& player, const Map& map)
{
    for (const HurtCell& cell : map.hurtCells) {
        if (cell.column != player.cellX || cell.row != player.cellZ)
            continue;
        if (player.verticalVelocity == 0.0f && player.position.y < static_cast<float>(cell.height)
            && player.hurtCooldown == 0.0f) {
            player.TakeDamage(static_cast<int32_t>(static_cast<float>(RandomPercent()) * 0.04f + 4.0f), true);
            player.hurtCooldown = 1.0f;
        }
    }
}

// Standing on a trigger cell fires it once; stepping off and on again fires it again.
void FireCellTrigger(Player& player, Map& map)
{
    if (!VNState)
        return;
    const auto storey = static_cast<int32_t>(std::floor(player.position.y / 64.0f));
    const auto found = std::find_if(map.cellTriggers.begin(), map.cellTriggers.end(), [&](const MapTrigger& t) {
        return t.x == player.cellX && t.z == player.cellZ && t.y == storey;
    });
    if (found == map.cellTriggers.end()) {
        VNState->lastFiredTrigger.x = -1;
        return;
    }
    if (*found == VNState->lastFiredTrigger)
        return;
    const MapTrigger trigger = *found;
    const auto position = static_cast<int32_t>(found - map.cellTriggers.begin());
    VNState->keepTrigger = false;
    VNState->lastFiredTrigger = trigger;
    if (map.mapInfo && trigger.index >= 0 && trigger.index < kTriggerEntries) {
        const auto k = static_cast<std::size_t>(trigger.index);
        if (Sound* voice = map.mapInfo->cellTriggerVoices[k])
            PlayObjectSound(voice, {0.0f, 0.0f, 0.0f});
        else
            StartScene(player, nullptr, position, -1, map.mapInfo->cellTriggerNames[k]);
    }
    if (!VNState->keepTrigger)
        map.firedTriggerIndex = position;
}

// A scripted object that reacts to touch starts its scene once per approach.
void StartTouchScenes(Player& player, Map& map)
{
    bool started = false;
    for (const auto& entity : map.entities) {
        if (entity->removed || !entity->hasScript)
            continue;
        auto* object = dynamic_cast<Enemy*>(entity.get());
        if (!object || object->interactionMode == 0)
            continue;
        if (Distance(GridForm(*object), player.position) <= object->radius + player.radius) {
            if (!object->touched && !started) {
                StartScene(player, object, -1, -1, object->definitionName);
                object->touched = true;
                started = true;
            }
        } else {
            object->touched = false;
        }
    }
}

void UsePointTriggers(Player& player, const Map& map, bool use)
{
    for (std::size_t i = 0; i < map.pointTriggers.size(); ++i) {
        const MapTrigger& t = map.pointTriggers[i];
        const sf::Vector3f at{static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.z)};
        if (!(Distance(player.position, at) < UseRange(player)) || !Faces(player, at))
            continue;
        player.usePrompt = true;
        if (use && map.mapInfo && t.index >= 0 && t.index < kTriggerEntries) {
            StartScene(player, nullptr, -1, static_cast<int32_t>(i),
                       map.mapInfo->pointTriggerScenes[static_cast<std::size_t>(t.index)]);
            return;
        }
    }
}

// The nearest few scripted decorations that answer the use key, the first one in view wins.
void UseDecorations(Player& player, Map& map, bool use)
{
    // Every frame, and the order barely changes between two: re-sorted in place.
    ResortStable(map.entities.begin(), map.entities.end(),
                 [](const auto& a, const auto& b) { return a->lastViewDistance < b->lastViewDistance; });
    if (!gRenderer)
        return;
    // Like the facing, the stored forward vector points behind the view, so a dot below kFacing is
    // in front; its y is turned round so that looking up finds what stands above.
    const sf::Vector3f forward = CameraForward();
    const sf::Vector3f view{forward.x, -forward.y, forward.z};
    int counted = 0;
    for (const auto& entity : map.entities) {
        // The cheap tests first: the list is mostly enemies, and the cast is paid per object.
        if (entity->kind != EntityKind::kDecoration || !entity->hasScript)
            continue;
        auto* decoration = dynamic_cast<Enemy*>(entity.get());
        if (!decoration || decoration->interactionMode == 1)
            continue;
        if (++counted > kUsableDecorations)
            return;
        if (!(decoration->lastViewDistance < decoration->radius + player.useReach))
            continue;
        if (Collision::Dot(Collision::Normalized(GridForm(*decoration) - player.position), view) < kFacing) {
            player.usePrompt = true;
            if (use)
                StartScene(player, decoration, -1, -1, decoration->definitionName);
            return;
        }
    }
}

void OpenDoors(const Player& player, Map& map, bool use)
{
    if (!PlayerKeys::FirstFrameOf(use, DoorUseLatch))
        return;
    for (const auto& door : map.doors)
        if (Distance(GridForm(*door), player.position) < UseRange(player))
            door->Open();
}

// True when the player leaves the level: close by, or using an exit in front within reach.
bool TakeExits(Player& player, const Map& map, bool use)
{
    for (const sf::Vector3f& exit : map.exits) {
        const sf::Vector3f& p = player.position;
        const float d3 = Distance(exit, p);
        const float d2 = std::hypot(exit.x - p.x, exit.z - p.z);
        bool leave = d3 < kExitTouch;
        if (d2 < UseRange(player) && exit.y < p.y + player.height && p.y < exit.y + 64.0f && Faces(player, exit)) {
            player.usePrompt = true;
            leave = leave || (use && d3 < kExitUse);
        }
        if (leave) {
            if (WorldState && WorldState->transitionTarget == 0)
                WorldState->ChangeState(2, "");
            return true;
        }
    }
    return false;
}

}  // namespace

void TouchLevel(Player& player, Map& map)
{
    HurtOnDamagingCells(player, map);
    if (map.inputBlockTimer <= 0.0f)
        FireCellTrigger(player, map);
    StartTouchScenes(player, map);

    player.usePrompt = false;
    const float r = (player.rotation.y - 90.0f) * kDegreesToRadians;
    player.facing = {std::cos(r), 0.0f, -std::sin(r)};
    const bool use = UsePressed();
    // The attack-block timer holds back only the cell triggers: using a point trigger is asked for.
    UsePointTriggers(player, map, use);
    player.facing.y = std::tan(player.rotation.x * kDegreesToRadians);
    UseDecorations(player, map, use);
    OpenDoors(player, map, use);
    TakeExits(player, map, use);
}
