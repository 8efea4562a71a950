/*
 * Builds the weapon list in two passes over one file's blocks. The first appends an entry per
 * block, loading assets for all but placeholders; the second applies each entry's states and then
 * chooses where its frame pictures come from. Reloading parses the file again but only overwrites
 * combat numbers in entries that already exist, matched by position.
 */
#include "definitions/weapons/weapon_reader.h"

#include <memory>
#include <string>
#include <utility>

#include "core/pack/data_file_asker.h"
#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/log.h"
#include "definitions/common/content_problems.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/game_info.h"
#include "definitions/states/state_file.h"
#include "definitions/weapons/weapon_assets.h"
#include "definitions/weapons/weapon_blocks.h"
#include "platform/gl/gl_scope.h"

namespace {

const char* const kWeaponsFile = "Weapons.dat";

// Matches "None" anywhere in the name, with case counting, so several differently named blocks can
// be placeholders.
bool IsPlaceholder(const WeaponInfo& info)
{
    return info.name.find("None") != std::string::npos;
}

// One line per weapon, for the frames it ends up with.
void LogMissingFrames(const WeaponInfo& info, const std::vector<std::string>& missing)
{
    if (missing.empty())
        return;
    std::string list;
    for (const std::string& name : missing)
        list += (list.empty() ? "" : ", ") + EscapedForLog(name);
    Log("Weapon \"" + EscapedForLog(info.name) + "\": frame images missing under Sprites/Weapons/: " + list + "\n");
}

void CopyCombatNumbers(WeaponInfo& to, const WeaponInfo& from)
{
    to.magazine = from.magazine;
    to.maxAmmo = from.maxAmmo;
    to.damage = from.damage;
    to.damageSpread = from.damageSpread;
    to.pellets = from.pellets;
    to.projectileSpeed = from.projectileSpeed;
    to.explosion = from.explosion;
    to.recoil = from.recoil;
    to.spread = from.spread;
    to.recoilRecovery = from.recoilRecovery;
    to.rangeFactor = from.rangeFactor;
}

}  // namespace

void LoadWeaponInfos(WeaponList& weapons, GameInfo& game)
{
    Log("[Loading weapons]\n");
    // Set before the file is opened, so a missing file leaves a count of zero.
    game.weaponCount = 0;
    DataText file(DataFolder + kWeaponsFile);
    if (!file.IsOpen()) {
        ContentProblems(kWeaponsFile).InFile("missing; the game has no weapons");
        return;
    }
    const DataFileAsker asker(DataFolder + kWeaponsFile);  // the weapon names form the asset paths

    // Start-up reads this before the window exists: one context for all the weapon textures
    // instead of a private one for each.
    const GlScope gl;
    // The list may already hold entries. With 3 present and 10 blocks read, first is 3, the count
    // is 10 and the second pass visits only 3 to 12.
    const std::size_t first = weapons.size();
    ReadWeaponBlocks(file.Stream(), file.Source(), [&](std::unique_ptr<WeaponInfo> info) {
        if (!IsPlaceholder(*info)) {
            LoadWeaponAssets(*info);
            Log("Weapon \"" + EscapedForLog(info->name) + "\" was loaded successfully\n");
        }
        // Placeholders are appended too, because an entry's position is its slot number.
        weapons.push_back(std::move(info));
    });
    const std::size_t count = weapons.size() - first;
    Log("Loaded " + std::to_string(count) + " weapon infos!\n");
    game.weaponCount = static_cast<int32_t>(count);

    // A state file's images replace frames 0 to 7, so those are only loaded without one.
    for (std::size_t k = 0; k < count; ++k) {
        WeaponInfo& info = *weapons[first + k];
        // Has to run before the branch, which depends on whether a state file was found. A
        // placeholder that has one still gets its state pictures.
        LoadStates(&info);
        if (info.statesFileFound) {
            const DataFileAsker stateAsker(StateFilePath(info.name));  // it named the pictures and sounds
            LogMissingFrames(info, LoadWeaponStateAssets(info));
        } else if (!IsPlaceholder(info)) {
            LogMissingFrames(info, LoadWeaponFrameAssets(info));
        }
    }
}

void ReloadWeaponInfos(WeaponList& weapons)
{
    Log("[Reloading weapons]\n");
    DataText file(DataFolder + kWeaponsFile);
    if (!file.IsOpen())
        return;
    std::size_t slot = 0;
    ReadWeaponBlocks(file.Stream(), file.Source(), [&](std::unique_ptr<WeaponInfo> info) {
        if (slot < weapons.size() && weapons[slot])
            CopyCombatNumbers(*weapons[slot], *info);
        // Counts every block, even one that was not copied, so later blocks stay on their own
        // slots: if entry 1 is null, block 2 still updates entry 2.
        ++slot;
    });
}
