/*
 * Builds each definition fully, then hands its ownership to the store and returns a reference to
 * the stored record, which the test can go on filling in.
 */
#include "support/test_definitions.h"

#include <cstdint>
#include <memory>
#include <utility>

EnemyInfo& AddEnemyDefinition(GameResources& store, const std::string& name)
{
    auto info = std::make_unique<EnemyInfo>();
    // The size before adding is the new record's index.
    info->id = static_cast<int32_t>(store.enemies.size());
    info->name = name;
    info->frameTextures.resize(13);
    return *store.enemies.Add(std::move(info));
}

DecorationInfo& AddDecorationDefinition(GameResources& store, const std::string& name)
{
    auto info = std::make_unique<DecorationInfo>();
    info->id = static_cast<int32_t>(store.decorations.size());
    info->name = name;
    info->spriteTextures.resize(4);
    return *store.decorations.Add(std::move(info));
}
