// Which objects are drawn this frame: the view-range test, the sight test through the tile grid
// (at most every 0.05 s per object) and the behind-camera test.
#include <array>
#include <cmath>
#include <vector>

#include "definitions/store/game_resources.h"
#include "entities/pickup/pickup.h"
#include "world/map.h"
#include "world/map_ray_cast.h"
#include "world/point_visibility.h"
#include "world/view_camera.h"

namespace {

using Fractions = std::array<float, 3>;
constexpr Fractions kObjectSightFractions = {1.0f, 0.25f, 0.5f};
constexpr Fractions kPickupSightFractions = {0.25f, 1.0f, 0.5f};
constexpr float kMeasuredHeight = 0.571428597f;  // 4/7 of the object's height
constexpr float kSightStartOffset = 16.0f;       // the sight line starts this far toward the object

float Length(const sf::Vector3f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float Dot(const sf::Vector3f& a, const sf::Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Objects store z negated.
sf::Vector3f WorldPosition(const Entity& object)
{
    return {object.position.x, object.position.y, -object.position.z};
}

bool SkipsCulling(const Entity& object)
{
    const auto* decoration =
        object.kind == EntityKind::kDecoration ? dynamic_cast<const Decoration*>(&object) : nullptr;
    return decoration != nullptr && decoration->alwaysInView;
}

// What a sight test reads besides the object: the camera and the level's tiles.
struct Sight {
    const ViewCamera& camera;
    SightLevel level;
    SightTiles tiles;
};

SightTiles TilesOfStore()
{
    static const std::vector<int32_t> noKinds;
    static const std::vector<bool> noSeeThrough;
    return gGameResources != nullptr ? SightTilesOf(*gGameResources) : SightTiles{noKinds, 0, noSeeThrough};
}

// Sets `visible` from up to three points up the object, the first that the eye sees deciding.
void TestSight(Entity& object, const Fractions& fractions, const Sight& sight)
{
    const sf::Vector3f p = WorldPosition(object);
    const sf::Vector3f& c = sight.camera.position;
    const float distance = Length(p - c);
    const sf::Vector3f from = distance != 0.0f ? c + kSightStartOffset * (p - c) / distance : c;
    const float size = object.size;
    for (const float f : fractions) {
        const sf::Vector3f target{p.x, p.y + f * object.height, p.z};
        object.visible = IsPointVisible(sight.level, sight.tiles, sight.camera.right, target, from, size);
        if (object.visible)
            break;
    }
}

// Stores the depth along the view direction; true when the object lies wholly behind the camera.
bool IsBehindCamera(Entity& object, const ViewCamera& camera)
{
    const float depth = Dot(camera.ViewDirection(), WorldPosition(object) - camera.position);
    object.viewDepth = depth;
    return depth < -object.size;
}

}  // namespace

bool Map::IsInViewRange(Entity* entity)
{
    return entity != nullptr && IsInViewRange(*entity, CurrentViewCamera());
}

bool Map::IsInViewRange(Entity& entity, const ViewCamera& camera)
{
    if (entity.alwaysVisible)
        return true;
    if (entity.neverVisible)
        return false;
    if (SkipsCulling(entity))
        return true;
    float limit = 2.0f * entity.radius + camera.farPlane;
    if (entity.kind == EntityKind::kEnemy || entity.kind == EntityKind::kDecoration)
        limit *= 1.25f;
    sf::Vector3f point = WorldPosition(entity);
    point.y += entity.height * kMeasuredHeight;
    sf::Vector3f eye = camera.position;
    if (entity.flatViewDistance)
        point.y = eye.y = 0.0f;
    entity.viewDistance = Length(point - eye);
    return entity.viewDistance <= limit;
}

void Map::FindVisibleObjects()
{
    FindVisibleObjects(CurrentViewCamera());
}

void Map::FindVisibleObjects(const ViewCamera& camera)
{
    FindVisibleObjects(camera, TilesOfStore());
}

void Map::FindVisibleObjects(const ViewCamera& camera, const SightTiles& tiles)
{
    visibleSprites.clear();
    visibleModels.clear();
    const bool sightDue = visibilityTimer <= 0.0f;
    const Sight sight{camera, SightLevelOf(*this), tiles};

    // A model pickup behind the camera is not drawn even when always visible; other objects are.
    auto gatherModel = [&](Entity& object, const Fractions& fractions, bool behindHidesAlwaysVisible) {
        const bool skips = SkipsCulling(object);
        if (skips)
            object.visible = true;
        else if (sightDue)
            TestSight(object, fractions, sight);
        if (!object.visible && !object.alwaysVisible)
            return;
        const bool keptBehind = skips || (object.alwaysVisible && !behindHidesAlwaysVisible);
        if (IsBehindCamera(object, camera) && !keptBehind) {
            object.visible = false;
            return;
        }
        visibleModels.push_back(&object);
    };

    // Objects in view range: drawn as models (tested for sight here) or as sprites (below).
    auto gather = [&](const auto& list, const Fractions& fractions, bool behindHidesAlwaysVisible) {
        for (const auto& object : list) {
            if (!IsInViewRange(*object, camera))
                continue;
            if (object->model != nullptr)
                gatherModel(*object, fractions, behindHidesAlwaysVisible);
            else
                visibleSprites.push_back(object.get());
        }
    };
    gather(entities, kObjectSightFractions, false);
    gather(pickups, kPickupSightFractions, true);
    for (const auto& projectile : projectiles)
        if (IsInViewRange(*projectile, camera))
            visibleSprites.push_back(projectile.get());
    for (const auto& explosion : explosions)
        if (IsInViewRange(*explosion, camera))
            visibleSprites.push_back(explosion.get());

    // Sprites stay in the list whatever the tests say: the drawing skips the ones not visible.
    for (Entity* object : visibleSprites) {
        if (sightDue)
            TestSight(*object, kObjectSightFractions, sight);
        if (SkipsCulling(*object))
            object->visible = true;
        if (!object->visible && !object->alwaysVisible)
            continue;
        if (IsBehindCamera(*object, camera))
            object->visible = false;
    }
}
