/*
 * Copies the HUD, the map's light, weapon values, script locals, shader values, carried weapons
 * and object sounds into a SavedPresentation, and puts them back on load. CapturePresentation and
 * RestorePresentation take these parts in the same order, with helpers for each direction.
 * Menu::LoadGame restores only after it has emptied the HUD tables and built any saved level,
 * because HUD entries already present win, and the light and sounds go onto the current map. A
 * part that cannot be restored is left out and the rest still loads.
 */
#include "frontend/save/presentation_restore.h"

#include <algorithm>
#include <unordered_map>

#include "core/pack/data_pack.h"
#include "core/pack/relative_name_check.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/map_info.h"
#include "definitions/store/game_resources.h"
#include "entities/player_carry_over.h"
#include "frontend/save/object_sounds_restore.h"
#include "frontend/save/saved_log.h"
#include "frontend/save/saved_presentation.h"
#include "frontend/save/shader_values_restore.h"
#include "media/assets/loaders.h"
#include "media/texture/inverted_mask.h"
#include "script/script_engine.h"
#include "world/map.h"

namespace {

using PictureTable = std::unordered_map<std::string, HudElement>;

// An unordered table has no fixed order, so sorting by name gives the same entries the same order
// in each save. Names are table keys and cannot tie.
template <typename Entry>
void SortByName(std::vector<Entry>& entries)
{
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

// The texture itself is not kept, only its path, from which RestorePictures loads it again.
std::vector<SavedHudPicture> CapturePictures(const PictureTable& table)
{
    std::vector<SavedHudPicture> pictures;
    for (const auto& [name, e] : table)
        pictures.push_back(
            {name, e.x, e.y, e.layer, e.scaleX, e.scaleY, e.originX, e.originY, e.rotation, e.path, e.autoscale});
    SortByName(pictures);
    return pictures;
}

std::vector<SavedHudText> CaptureTexts(const std::unordered_map<std::string, HudText>& table)
{
    std::vector<SavedHudText> texts;
    for (const auto& [name, t] : table)
        texts.push_back({name, t.text, t.size, t.x, t.y, t.layer, {t.colour.r, t.colour.g, t.colour.b}});
    SortByName(texts);
    return texts;
}

std::optional<SavedMapLight> CaptureMapLight(const Map& map)
{
    if (!map.mapInfo)
        return std::nullopt;
    const MapInfo& info = *map.mapInfo;
    SavedMapLight light;
    // Four colour components but only three of the position are kept; RestoreMapLight writes back
    // the same counts and touches nothing past them.
    std::copy_n(info.sunLight.diffuse, 4, light.sunColour.begin());
    std::copy_n(info.sunLight.position, 3, light.sunDirection.begin());
    light.ambient = {info.ambientColor.r, info.ambientColor.g, info.ambientColor.b, info.ambientColor.a};
    return light;
}

SavedWeaponValues CaptureWeapon(const WeaponInfo* info)
{
    // An empty weapon slot still yields a default entry, so that entry i of the saved list keeps
    // belonging to store.weapons[i].
    if (!info)
        return {};
    // The values are matched by position, so their order must follow the members of
    // SavedWeaponValues. RestoreWeaponValues reads pellets back as bullets and rangeFactor as
    // range.
    return {info->magazine,  info->maxAmmo, info->damage, info->damageSpread,   info->pellets,    info->projectileSpeed,
            info->explosion, info->recoil,  info->spread, info->recoilRecovery, info->rangeFactor};
}

std::vector<SavedScriptLocals> CaptureScripts(const ScriptEngine& engine)
{
    std::vector<SavedScriptLocals> scripts;
    for (const auto& [name, script] : engine.scripts) {
        SavedScriptLocals& saved = scripts.emplace_back();
        saved.name = name;
        saved.locals.assign(script.localVariables.begin(), script.localVariables.end());
        std::sort(saved.locals.begin(), saved.locals.end());
    }
    SortByName(scripts);
    return scripts;
}

std::size_t CarriedCount(const GameResources& store)
{
    // A store with fewer weapons than kWeaponSlots saves one entry per weapon; a larger one stops
    // at kWeaponSlots, which bounds the PlayerCarryOver indices in CapturePresentation.
    return std::min<std::size_t>(store.weapons.size(), kWeaponSlots);
}

// A picture whose file is gone since the save is simply not there; an element of that name that
// is already there stays.
void RestorePictures(const std::vector<SavedHudPicture>& pictures, PictureTable& table, bool mask)
{
    for (const SavedHudPicture& p : pictures) {
        // The path comes from the save file, so it is checked before it is joined to DataFolder; a
        // refused picture is logged and the next one is tried.
        if (!RelativeNameStaysInside(p.path)) {
            LogLeftOut(std::string("HUD ") + (mask ? "mask" : "image") + " \"" + p.name + "\", whose path \"" + p.path
                       + "\" leaves the data folder");
            continue;
        }
        // Tested before loading, so no file is read for a picture that would not be used. Of two
        // saved entries with one name, the first that loads wins.
        if (table.count(p.name) != 0)
            continue;
        std::unique_ptr<Texture> texture = LoadTexture(DataFolder + p.path);
        if (!texture)
            continue;
        // The path names the picture as drawn, so a mask is inverted here, once.
        if (mask)
            MakeInvertedMask(texture.get());
        // The entry is made only once the texture has loaded; indexing the table earlier would
        // leave an element without a picture when the file is gone.
        HudElement& e = table[p.name];
        e.texture = std::move(texture);
        e.x = p.x;
        e.y = p.y;
        e.layer = p.layer;
        e.scaleX = p.scaleX;
        e.scaleY = p.scaleY;
        e.originX = p.originX;
        e.originY = p.originY;
        e.rotation = p.rotation;
        e.path = p.path;
        e.autoscale = p.autoscale;
    }
}

void RestoreTexts(const std::vector<SavedHudText>& texts, std::unordered_map<std::string, HudText>& table)
{
    for (const SavedHudText& t : texts) {
        HudText text;
        text.text = t.text;
        text.size = t.size;
        text.x = t.x;
        text.y = t.y;
        text.layer = t.layer;
        // Alpha is not in the save, so a restored text is opaque whatever it was before.
        text.colour = {t.colour[0], t.colour[1], t.colour[2], 255};
        // emplace does nothing when the name is taken, so a text already there stays, as with the
        // pictures.
        table.emplace(t.name, std::move(text));
    }
}

void RestoreMapLight(const SavedMapLight& light, MapInfo& info)
{
    std::copy(light.sunColour.begin(), light.sunColour.end(), info.sunLight.diffuse);
    std::copy(light.sunDirection.begin(), light.sunDirection.end(), info.sunLight.position);
    info.ambientColor = {light.ambient[0], light.ambient[1], light.ambient[2], light.ambient[3]};
}

void RestoreWeaponValues(const std::vector<SavedWeaponValues>& values, GameResources& store)
{
    // With 12 saved lines and 10 weapons the last 2 are logged and dropped; with 8 lines, weapons
    // 8 and 9 keep the values they have.
    if (values.size() > store.weapons.size())
        LogLeftOut("the last " + std::to_string(values.size() - store.weapons.size()) + " of its "
                   + std::to_string(values.size()) + " weapon value lines, beyond the game's "
                   + std::to_string(store.weapons.size()) + " weapons");
    for (std::size_t i = 0; i < values.size() && i < store.weapons.size(); ++i) {
        WeaponInfo* info = store.weapons[i].get();
        if (!info)
            continue;
        const SavedWeaponValues& w = values[i];
        info->magazine = w.magazine;
        info->maxAmmo = w.maxAmmo;
        info->damage = w.damage;
        info->damageSpread = w.damageSpread;
        info->pellets = w.bullets;
        info->projectileSpeed = w.projectileSpeed;
        info->explosion = w.explosion;
        info->recoil = w.recoil;
        info->spread = w.spread;
        info->recoilRecovery = w.recoilRecovery;
        info->rangeFactor = w.range;
    }
}

// A script the game has not loaded is loaded now; one that does not load takes no variables.
Script* ScriptFor(const std::string& name, ScriptEngine& engine)
{
    if (Script* script = engine.FindScript(name))
        return script;
    if (!RelativeNameStaysInside(name)) {
        LogLeftOut("the variables of script \"" + name + "\", whose name leaves the data folder");
        return nullptr;
    }
    // Loaded into a local first, so a script that fails to load leaves no empty entry in
    // engine.scripts.
    Script script;
    script.kind = ScriptKind::Other;
    if (!script.Load(DataFolder + "Scripts/" + name + ".script")) {
        LogLeftOut("the variables of script \"" + name + "\", which does not load");
        return nullptr;
    }
    // Points at the table's own entry, which RestoreScripts finishes with before its next lookup
    // can add another.
    return &(engine.scripts[name] = std::move(script));
}

void RestoreScripts(const std::vector<SavedScriptLocals>& scripts, ScriptEngine& engine)
{
    // Saved locals are laid over the script's own: equal names are overwritten, new ones added,
    // and locals the save lacks stay.
    for (const SavedScriptLocals& saved : scripts)
        if (Script* script = ScriptFor(saved.name, engine))
            for (const auto& [name, value] : saved.locals)
                script->localVariables[name] = value;
}

void RestoreCarried(const std::vector<SavedCarriedWeapon>& carried)
{
    if (carried.size() > static_cast<std::size_t>(kWeaponSlots))
        LogLeftOut("the last " + std::to_string(carried.size() - kWeaponSlots) + " of its "
                   + std::to_string(carried.size()) + " carried weapons, beyond the player's "
                   + std::to_string(kWeaponSlots) + " weapon slots");
    // Slots past the end of the saved list keep what PlayerCarryOver holds.
    for (std::size_t i = 0; i < carried.size() && i < static_cast<std::size_t>(kWeaponSlots); ++i) {
        PlayerCarryOver.magazine[i] = carried[i].magazine;
        PlayerCarryOver.ammunition[i] = carried[i].ammunition;
        PlayerCarryOver.owned[i] = carried[i].owned ? 1 : 0;
    }
}

}  // namespace

SavedPresentation CapturePresentation(const Map& map, const GameResources& store, const ScriptEngine& engine)
{
    SavedPresentation p;
    p.hudImages = CapturePictures(store.hudImages);
    p.hudMasks = CapturePictures(store.hudMasks);
    p.hudTexts = CaptureTexts(store.hudTexts);
    p.mapLight = CaptureMapLight(map);
    for (const std::unique_ptr<WeaponInfo>& info : store.weapons)
        p.weaponValues.push_back(CaptureWeapon(info.get()));
    p.scripts = CaptureScripts(engine);
    CaptureShaderValues(store, p);
    for (std::size_t i = 0; i < CarriedCount(store); ++i)
        p.carried.push_back(
            {PlayerCarryOver.magazine[i], PlayerCarryOver.ammunition[i], PlayerCarryOver.owned[i] != 0});
    CaptureObjectSounds(map, p);
    return p;
}

void RestorePresentation(const SavedPresentation& p, Map& map, GameResources& store, ScriptEngine& engine)
{
    RestorePictures(p.hudImages, store.hudImages, false);
    RestorePictures(p.hudMasks, store.hudMasks, true);
    RestoreTexts(p.hudTexts, store.hudTexts);
    if (p.mapLight && map.mapInfo)
        RestoreMapLight(*p.mapLight, *map.mapInfo);
    RestoreWeaponValues(p.weaponValues, store);
    RestoreScripts(p.scripts, engine);
    RestoreShaderValues(p, store);
    RestoreCarried(p.carried);
    // Sounds find their objects by id, so the objects must be back already; Menu::LoadGame calls
    // RestoreObjects before this.
    RestoreObjectSounds(p, map);
}
