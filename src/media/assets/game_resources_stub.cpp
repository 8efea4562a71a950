/*
 * Frees the definitions held by the asset store and lists the weapons' starting magazines;
 * LoadShader here always reports failure.
 */
#include "media/assets/game_resources_stub.h"

#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"

GameResources* gGameResources = nullptr;

GameResources::~GameResources()
{
    // One enemy definition may stand at several ids, which a plain loop like the one below would
    // delete twice.
    DeleteDefinitions(enemies);
    for (WeaponInfo* info : weaponInfos)
        delete info;
}

std::vector<int32_t> StartMagazines(const GameResources& resources)
{
    std::vector<int32_t> magazines;
    // An empty slot still adds a 0, so indexes in the result match the weapon slots.
    for (const WeaponInfo* info : resources.weaponInfos)
        magazines.push_back(info ? info->magazine : 0);
    return magazines;
}

bool LoadShader(sf::Shader&, const std::string&, bool, bool) { return false; }
