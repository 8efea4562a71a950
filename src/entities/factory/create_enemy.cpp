// CreateEnemy: an enemy of the running level from its "Enemies.dat" definition.
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/math/random_percent.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/enemy/enemy.h"
#include "entities/factory/definition_assets.h"
#include "entities/factory/missing_first_picture.h"
#include "entities/factory/object_creation_steps.h"
#include "entities/factory/object_model.h"
#include "entities/map_object_creators.h"
#include "entities/shadow/attach_shadow.h"
#include "media/models/model.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr float kSpriteWidthShare = 0.428571f;
constexpr float kMinimumWidth = 12.0f;
constexpr float kModelObjectHeight = 32.0f;  // until the model measures itself
// Degrees: a percent of 25 turns the enemy by 90.
constexpr float kYawPerPercent = 3.6f;

// Copies the definition's values and points at its pictures, which the definition goes on owning.
// The assets must be loaded first, since sounds and single pictures are taken as they are now.
void CopyDefinition(Enemy& enemy, const EnemyInfo& info, float worldScale)
{
    enemy.definitionIndex = info.id;
    enemy.definitionName = info.name;
    enemy.health = info.health;
    enemy.damage = info.damage;
    // Walking speed follows the map's scale: a speed of 2 at scale 1.5 becomes 3. The projectile's
    // speed and launch height are copied unscaled.
    enemy.walkSpeed = info.speed * worldScale;
    enemy.attackDelay = info.attackDelay;
    enemy.ranged = info.ranged;
    enemy.firesProjectiles = info.projectileAttack;
    enemy.dropType = info.dropType;
    enemy.dropIndex = info.dropIndex;
    enemy.removeCorpse = info.removeAtDeath;
    enemy.radius = info.radius;
    enemy.explosionRadius = info.explosion;
    enemy.projectileSpeed = info.projectileSpeed;
    enemy.aimSpread = info.projectileSpread;
    enemy.knockbackFactor = info.knockback;
    enemy.projectileHeight = info.launchHeight;
    // A pointer to the definition's list, so the definition must stay in place as long as the
    // enemy lives.
    enemy.spriteTextures = &info.frameTextures;
    enemy.altSpriteTextures = &info.secondFrameTextures;
    enemy.projectileTexture = info.projectileTexture.get();
    // Used without a null test: the caller got its definition from this store, so the store
    // exists.
    const GameResources* store = gGameResources;
    // An enemy without blood pictures of its own uses the shared ones, each chosen separately.
    enemy.bloodTexture = info.bloodTexture ? info.bloodTexture.get() : store->blood.get();
    enemy.bloodFloorTexture = info.bloodFloorTexture ? info.bloodFloorTexture.get() : store->bloodFloor.get();
    enemy.actSound = info.sightSound;
    enemy.deathSound = info.deathSound;
    enemy.hurtSound = info.hurtSound;
    enemy.attackSound = info.attackSound;
}

// Gives the enemy the model listed under its definition's name. Without an entry it stays as the
// picture made it. With an entry whose file did not load, it still gets the default height, a
// random facing and the model's frame timing.
void GiveModel(Enemy& enemy, const EnemyInfo& info, float worldScale)
{
    if (!gGameResources)
        return;
    const ObjectModel found = FindObjectModel(gGameResources->enemyModels, info.name);
    if (!found.definition)
        return;
    const ModelInfo& entry = *found.definition;
    enemy.model = found.model;
    enemy.rotationMode = entry.rotationMode ? 1 : 0;
    enemy.modelOffset = {entry.modelOffset[0], entry.modelOffset[1], entry.modelOffset[2]};
    enemy.height = kModelObjectHeight;
    if (enemy.model) {
        enemy.model->BuildFrame(0, 0, 0.0f);
        // A model 40 high with an entry scale of 2, a definition scale of 0.5 and a map scale of 1
        // makes the enemy 40 high.
        enemy.height = entry.scale * info.scale * enemy.model->GetHeight() * worldScale;
    }
    // The collision shape was made with the earlier height and has to follow the new one.
    if (enemy.shape)
        enemy.shape->height = enemy.height;
    // The facing is random, where a decoration takes the yaw of its entry.
    enemy.rotation.y = static_cast<float>(RandomPercent()) * kYawPerPercent;
    if (enemy.model) {
        const float s = worldScale * info.scale * entry.scale;
        enemy.model->scale = {s, s, s};
        enemy.KeepModelLook();
        AttachShadow(enemy, entry);
    }
    // A model plays its first frame at the state's rate, also when its file failed to load.
    for (EntityState& state : enemy.states)
        state.firstFrameAtStateRate = true;
}

}  // namespace

// Returns null when the id is unknown, is the "__NONE" entry or has no first picture; just the
// last case is logged. Otherwise the enemy belongs to the map, and the pointer returned does not
// own it.
Enemy* CreateEnemy(Map& map, int32_t id, int32_t mapCode, float x, float z)
{
    EnemyInfo* info = gGameResources ? gGameResources->enemies.WithId(id) : nullptr;
    const bool known = info && info->name != "__NONE";
    if (known && !EnemyAssetsLoaded(*info))
        LoadEnemyAssets(*info);
    // Null both for an empty list and for a first slot whose picture did not load.
    const Texture* first = known && !info->frameTextures.empty() ? info->frameTextures.front().get() : nullptr;
    if (!first) {
        if (known)
            LogMissingFirstPicture(*info, "Enemies.dat", "Sprites/Enemies/", "enemy", "no enemy of it is placed");
        return nullptr;
    }

    auto made = std::make_unique<Enemy>(first, info->scale * map.worldScale);
    Enemy& enemy = *made;
    map.entities.push_back(std::move(made));
    // The radius and the position have to be set before the circle is made further down.
    CopyDefinition(enemy, *info, map.worldScale);
    enemy.position = {x, 0.0f, -z};
    enemy.width = std::max(static_cast<float>(first->getSize().x) * kSpriteWidthShare * info->scale, kMinimumWidth);
    enemy.mapCode = mapCode;
    CopyStateSounds(enemy, info->stateSounds);
    if (info->statesFileFound) {
        // Drops the current state, so the next line has to choose one.
        enemy.SetStates(info->states);
        enemy.ChangeState("IDLE");
    }
    if (enemy.height > kFlatViewHeight)
        enemy.flatViewDistance = true;
    // Before GiveModel, which corrects the height of this shape.
    GiveCircle(map, enemy, Collision::kGroupEnemies);
    GiveModel(enemy, *info, map.worldScale);
    // After the model step, so it sees the enemy with its model, if it has one.
    KeepOneDrawingController(enemy);
    return &enemy;
}
