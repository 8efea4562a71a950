// Shadow casters: the player's own shadow and, chosen in one frame and drawn from the next, those
// of the visible enemies and decorations nearest the player.
#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>

#include "core/settings/settings.h"
#include "entities/enemy/enemy.h"
#include "entities/shadow/shadow_controller.h"
#include "media/renderer/renderer.h"
#include "world/level_draw_record.h"
#include "world/map.h"
#include "world/map_draw_steps.h"

namespace {

// Enemies and decorations keep a shadow controller; other objects cast no shadow.
Enemy* ShadowCasterKind(Entity& object)
{
    if (object.kind != EntityKind::kEnemy && object.kind != EntityKind::kDecoration)
        return nullptr;
    return dynamic_cast<Enemy*>(&object);
}

ShadowController* ShadowOf(const Enemy& object)
{
    return dynamic_cast<ShadowController*>(object.shadow);
}

bool Shown(const Entity& object)
{
    return object.visible || object.alwaysVisible;
}

float SlotHeight(const ShadowController& shadow)
{
    const auto* owner = dynamic_cast<const Entity*>(shadow.owner);
    return (owner != nullptr ? owner->position.y : 0.0f) + shadow.sortValue;
}

std::size_t SettingCount()
{
    return static_cast<std::size_t>(std::max(gSettings->shadowsnumber, 0));
}

}  // namespace

std::size_t ShadowCasterLimit(const Map& map)
{
    std::size_t limit = std::min(SettingCount(), map.shadowCasters.size());
    if (gRenderer != nullptr)
        limit = std::min(limit, gRenderer->shadowTargets.size());
    return limit > 0 ? limit - 1 : 0;
}

void RenderPlayerShadowImage(Map& map)
{
    ShadowController* shadow = map.player ? map.player->blobShadow : nullptr;
    if (shadow == nullptr || !gSettings->drawshadows || gSettings->shadowstype == 0 || gRenderer == nullptr
        || gRenderer->shadowTargets.empty())
        return;
    shadow->renderTarget = gRenderer->shadowTargets[0].get();
    shadow->RenderShadowImage();
}

void FillShadowSlots(Map& map)
{
    std::vector<ShadowController*>& slots = map.shadowCasters;
    if (slots.empty())
        return;  // "shadowsnumber" was 0 when the level was made: no slot, not even the player's
    slots[0] = map.player ? map.player->blobShadow : nullptr;
    // Raised while the level runs, the setting still finds only the slots made with the level.
    const std::size_t last = std::min(SettingCount(), slots.size());
    std::size_t next = 1;
    for (Entity* object : map.visibleModels) {
        if (next >= last)
            break;
        Enemy* caster = ShadowCasterKind(*object);
        if (caster == nullptr || !caster->shadowCaster || !Shown(*caster))
            continue;
        // Only a caster given a slot spends its flag: one past the limit keeps it and casts on a
        // later frame once a slot is free for it.
        if (ShadowController* shadow = ShadowOf(*caster)) {
            caster->shadowCaster = false;
            slots[next++] = shadow;
        }
    }
    std::sort(slots.begin(), slots.end(), [](const ShadowController* a, const ShadowController* b) {
        if (a == nullptr || b == nullptr)
            return a != nullptr;
        return SlotHeight(*a) < SlotHeight(*b);
    });
}

void Map::DrawShadows(int32_t kind, bool forPlayer)
{
    for (ShadowController* shadow : shadowCasters) {
        if (shadow == nullptr || shadow->kindCode != kind)
            continue;
        const bool ofPlayer = player != nullptr && shadow->owner == player.get();
        if (ofPlayer == forPlayer)
            shadow->DrawShadow();
    }
}

void ChooseShadowCasters(Map& map)
{
    if (!gSettings->drawshadows || gSettings->shadowstype == 0)
        return;
    std::vector<Entity*>& models = map.visibleModels;
    std::sort(models.begin(), models.end(),
              [](const Entity* a, const Entity* b) { return a->lastViewDistance < b->lastViewDistance; });
    const std::size_t limit = ShadowCasterLimit(map);
    std::size_t chosen = 0;
    for (Entity* object : models) {
        if (chosen == limit)
            break;
        Enemy* caster = ShadowCasterKind(*object);
        if (caster != nullptr && Shown(*caster) && ShadowOf(*caster) != nullptr) {
            caster->shadowCaster = true;
            ++chosen;
        }
    }
}
