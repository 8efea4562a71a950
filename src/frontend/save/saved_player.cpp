/*
 * Takes the weapons, keys, values and fired triggers of a running level's player into a
 * SavedPlayer, writes that as lines, reads such lines back and sets them on a rebuilt level.
 * Weapons, keys and values are held as text words, formatted at capture and turned into numbers
 * again only at the restore. A word has no name in the file: its place in the capture list, its
 * letter in the layout string and its index in the restore must agree. Parsing fills only the
 * SavedPlayer, so the level is still untouched when a line is refused.
 */
#include "frontend/save/saved_player.h"

#include <algorithm>
#include <cmath>

#include "core/math/saturating_int.h"
#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "entities/build/player_build_controller.h"
#include "entities/player/player.h"
#include "entities/player/player_weapon_switch.h"
#include "frontend/game_state_vn.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_numbers.h"
#include "frontend/save/saved_log.h"
#include "frontend/save/saved_model_texture.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// A weapon line: 16 words in an older file, else 24 and the variable lines.
constexpr std::size_t kShortWeaponWords = 16;
// Equals the number of letters in kWeaponLayout, 16 and 8. The last word, index 23, counts the
// variable lines that follow.
constexpr std::size_t kWeaponWords = 24;
// One letter per word: t for a text, i for a whole number, f for a float.
constexpr std::string_view kWeaponLayout =
    "iiiiiiiiiiffffff"
    "tttifiii";
// The player line: 20 words, or 27 to 33 as far as the file was written.
constexpr std::size_t kShortPlayerWords = 20;
// One past the last flashlight word: indices 20 to 26 hold its two flags, three colour parts,
// range and radius.
constexpr std::size_t kFlashlightEnd = 27;
// A further value belongs at the end, with a letter here, an entry in CapturePlayerValues and a
// size test in RestoreValues. Put in the middle, it would shift the words of files already
// written.
constexpr std::string_view kPlayerLayout =
    "ffffiifffiiiiifiiiff"
    "iiiiiff"
    "ffifff";

// Build mode holds the player's weapons aside while it is on: the game saved then keeps them as the
// player's, as switching it off would give them back.
bool OwnedOutsideBuildMode(const Player& player, std::size_t slot)
{
    return player.weapons[slot].owned || (player.buildController && player.buildController->HoldsAside(slot));
}

// The slot to save as the one in hand: the slot the build controller reports as held aside, or the
// current weapon when there is no controller or it reports none.
int32_t InHandOutsideBuildMode(const Player& player)
{
    const auto aside = player.buildController ? player.buildController->WeaponInHandAside() : std::nullopt;
    return aside.value_or(player.currentWeapon);
}

// The order of the words is the file format, and RestoreWeapon reads them by index. Ownership is
// passed in because build mode may be holding the weapon aside, when its own flag does not tell.
SavedLine CaptureWeapon(const Weapon& weapon, bool owned)
{
    const WeaponInfo* definition = weapon.definition;
    SavedLine line;
    // Set before the words, because the last word is the number of these variables and ParseWeapon
    // reads exactly that many lines after the weapon line.
    line.variables = SortedSaveVariables(weapon.variables);
    line.words = {SaveFlag(owned),
                  SaveFlag(weapon.available),
                  SaveInteger(weapon.ammo),
                  SaveInteger(weapon.magazine),
                  SaveInteger(weapon.magazineSize),
                  SaveInteger(weapon.damage),
                  SaveInteger(weapon.damageSpread),
                  SaveInteger(definition ? definition->fireRate : 0),
                  SaveInteger(weapon.bullets),
                  SaveInteger(definition ? definition->reloadRate : 0),
                  SaveStreamFloat(weapon.projectileSpeed),
                  SaveStreamFloat(weapon.explosion),
                  SaveStreamFloat(weapon.spreadAccumulator),
                  SaveStreamFloat(weapon.spread),
                  SaveStreamFloat(weapon.recoilRecovery),
                  SaveStreamFloat(weapon.range),
                  weapon.modelTexture.empty() ? "NONE" : SavedModelTextureName(weapon.modelTexture),
                  weapon.currentState ? weapon.currentState->name : "NONE",
                  "1",
                  SaveInteger(weapon.frameIndex),
                  SaveStreamFloat(weapon.frameTimer),
                  SaveInteger(weapon.previousImage),
                  SaveInteger(weapon.image),
                  SaveUnsigned(line.variables.size())};
    return line;
}

// Needs gSettings to be set, which CapturePlayer tests before the call. Flags go through the same
// float conversion as the numbers and come out as 1 or 0.
SaveWords CapturePlayerValues(const Map& map, const Player& player)
{
    const Settings& settings = *gSettings;
    const auto number = [](float value) { return SaveNumber(value); };
    return {number(player.position.x),
            number(player.position.y),
            number(player.position.z),
            number(player.rotation.y),
            number(player.health),
            number(player.maxHealth),
            number(player.moveSpeed),
            number(settings.eyeHeight),
            number(settings.duckEyeHeight),
            number(settings.duckAllowed),
            number(settings.jumpAllowed),
            number(map.playerRetro),
            number(map.playerTurn),
            number(map.playerSteps),
            number(settings.gravity),
            number(InHandOutsideBuildMode(player)),
            number(player.armour),
            number(player.maxArmour),
            number(settings.lookSpeedX),
            number(player.zoom),
            number(player.flashlightOn),
            number(player.flashlightLocked),
            number(player.flashlightColour.r),
            number(player.flashlightColour.g),
            number(player.flashlightColour.b),
            number(player.flashlightRange),
            number(player.flashlightRadius),
            number(player.jumpSpeed),
            number(settings.timeScale),
            number(settings.hudShown),
            number(player.rotation.x),
            number(PlayerStartValues.speedFactor),
            number(settings.lookSpeedY)};
}

std::string WeaponLineOf(std::size_t slot)
{
    return "the weapon line of slot " + std::to_string(slot);
}

// Reads one weapon line and, in the longer form, the variable lines it announces. The words stay
// text here; only their number and their forms are checked.
bool ParseWeapon(SaveLines& lines, std::size_t slot, SavedLine& weapon)
{
    const std::string what = WeaponLineOf(slot);
    std::string line;
    if (!lines.Next(line, what))
        return false;
    weapon.words = SplitSaveLine(line);
    const std::size_t count = weapon.words.size();
    // 16 words pass, 17 to 23 are refused, 24 or more pass. RestoreWeapon relies on this: past its
    // own size test it indexes up to word 22 freely.
    if (count != kShortWeaponWords && count < kWeaponWords)
        return lines.Refuse(what + " (16 or 24 words)", line);
    if (!CheckSaveWords(lines, weapon.words, kWeaponLayout, what))
        return false;
    // The short form has no word 23 to read a count from, and no variable lines come after it.
    if (count < kWeaponWords)
        return true;
    const std::optional<uint64_t> variables = ReadSaveCount(weapon.words[23]);
    if (!variables)
        return lines.Refuse("a count of variables as word 24 of " + what, line);
    return ReadSaveVariableLines(lines, *variables, weapon.variables, "variables of " + what);
}

// Reads two lines, the count and then the numbers. The second is there even for a count of 0, when
// it is empty.
bool ParseFiredTriggers(SaveLines& lines, std::vector<MapTrigger>& fired)
{
    uint64_t count = 0;
    std::string line;
    if (!lines.Count(count, "the count of fired triggers") || !lines.Next(line, "the fired triggers"))
        return false;
    // Split here, not by the word splitter: a level may hold more triggers than it takes words.
    std::vector<int32_t> numbers;
    std::size_t start = 0;
    // The writer ends the line with a space: in "3 0 5 " the last number ends at 5, start becomes
    // 6, the line's size, and the loop stops without an empty word. Without that space find gives
    // npos, which std::min cuts to the size.
    while (start < line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        const std::optional<int64_t> number = ReadSaveInteger(line.substr(start, end - start));
        if (!number)
            return lines.Refuse("fired triggers as column, storey and row numbers", line);
        numbers.push_back(static_cast<int32_t>(*number));
        start = end + 1;
    }
    if (numbers.size() % 3 != 0)
        return lines.Refuse("fired triggers as column, storey and row numbers", line);
    // The load takes the triggers the line holds; a count that says otherwise is damage.
    if (numbers.size() / 3 != count)
        return lines.Refuse("the " + std::to_string(count) + " fired triggers that the line before counts", line);
    // The file keeps only the cell of a trigger. RestoreFiredTriggers fills in the index from the
    // level's trigger of the same cell.
    fired.clear();
    for (std::size_t i = 0; i < numbers.size(); i += 3)
        fired.emplace_back(numbers[i], numbers[i + 1], numbers[i + 2], 0);
    return true;
}

// The indices follow the word list of CaptureWeapon. Word 18 is written as a constant and not
// read.
void RestoreWeapon(Weapon& weapon, const SavedLine& saved)
{
    const SaveWords& w = saved.words;
    weapon.owned = SaveWordSet(w, 0);
    weapon.available = SaveWordSet(w, 1);
    weapon.ammo = SaveWordInt(w, 2);
    weapon.magazine = SaveWordInt(w, 3);
    weapon.magazineSize = SaveWordInt(w, 4);
    weapon.damage = SaveWordInt(w, 5);
    weapon.damageSpread = SaveWordInt(w, 6);
    // These two rates belong to the definition the weapon points to, so whatever else reads that
    // definition gets them as well.
    if (weapon.definition) {
        weapon.definition->fireRate = SaveWordInt(w, 7);
        weapon.definition->reloadRate = SaveWordInt(w, 9);
    }
    weapon.bullets = SaveWordInt(w, 8);
    weapon.projectileSpeed = SaveWordFloat(w, 10);
    weapon.explosion = SaveWordFloat(w, 11);
    weapon.spreadAccumulator = SaveWordFloat(w, 12);
    weapon.spread = SaveWordFloat(w, 13);
    weapon.recoilRecovery = SaveWordFloat(w, 14);
    weapon.range = SaveWordFloat(w, 15);
    // A line of 16 words ends here: the weapon keeps the state, frame, images, variables and
    // texture it has in the rebuilt level.
    if (w.size() < kWeaponWords)
        return;
    // The state comes before the frame values, so that the saved frame, timer and images stand
    // whatever the change of state sets.
    weapon.SetState(w[17], true, false);
    // The frame index is unsigned: a saved -1 would become 4294967295 without the lower bound of
    // 0.
    weapon.frameIndex = static_cast<uint32_t>(std::max(SaveWordInt(w, 19), 0));
    weapon.frameTimer = SaveWordFloat(w, 20);
    weapon.previousImage = SaveWordInt(w, 21);
    weapon.image = SaveWordInt(w, 22);
    // Saved variables are laid over the weapon's own; one that the file does not name keeps its
    // value.
    for (const auto& [name, value] : saved.variables)
        weapon.variables[name] = value;
    // CaptureWeapon writes NONE for a weapon without a texture name. The view model is given a
    // texture only when the name read back is another one.
    weapon.modelTexture = ModelTextureFromSave(w[16]);
    // The weapon keeps the texture's name without its extension; its file is a picture beside it.
    if (weapon.viewModel && weapon.modelTexture != "NONE")
        RestoreModelTexture(*weapon.viewModel, {weapon.modelTexture + ".png", weapon.modelTexture});
}

// Expects the word counts ParseSavedPlayer lets through: 20, or 27 and more. What a shorter line
// lacks keeps the value it has in the rebuilt level.
void RestoreValues(Map& map, Player& player, const SaveWords& w, std::size_t weaponSlots)
{
    Settings& settings = *gSettings;
    const sf::Vector3f position{SaveWordFloat(w, 0), SaveWordFloat(w, 1), SaveWordFloat(w, 2)};
    player.rotation.y = SaveWordFloat(w, 3);
    player.health = SaveWordInt(w, 4);
    // A switch under way when the game was saved is not resumed: the saved weapon is selected anew.
    player.switchOffset = 0.0f;
    // Cleared before SelectWeapon is called below, so that a switch it begins is not wiped out
    // again.
    player.holstering = false;
    player.drawing = false;
    player.maxHealth = SaveWordInt(w, 5);
    player.moveSpeed = SaveWordFloat(w, 6);
    settings.eyeHeight = SaveWordFloat(w, 7);
    // The standing height has no word of its own and follows the saved eye height.
    player.standHeight = settings.eyeHeight;
    settings.duckEyeHeight = SaveWordFloat(w, 8);
    // Only 1 turns such a flag on; 0 and 2 both read as off.
    settings.duckAllowed = SaveWordInt(w, 9) == 1;
    settings.jumpAllowed = SaveWordInt(w, 10) == 1;
    map.playerRetro = SaveWordInt(w, 11) == 1;
    map.playerTurn = SaveWordInt(w, 12) == 1;
    map.playerSteps = SaveWordInt(w, 13) == 1;
    settings.gravity = SaveWordFloat(w, 14);
    // With 10 slots, -1 to 9 are selected. A 10 is logged and the selection left alone, while the
    // remaining values are still restored.
    const int32_t weapon = SaveWordInt(w, 15);
    if (weapon < -1 || weapon >= static_cast<int32_t>(weaponSlots))
        LogLeftOut("the weapon in hand, " + std::to_string(weapon) + ", names no weapon slot");
    else
        player.SelectWeapon(weapon);
    player.armour = SaveWordInt(w, 16);
    player.maxArmour = SaveWordInt(w, 17);
    settings.lookSpeedX = SaveWordFloat(w, 18);
    player.zoom = SaveWordFloat(w, 19);
    player.position = position;
    // Set to the same place as the position, so that the load leaves no movement between the two;
    // the collision shape is then moved there too.
    player.previousPosition = position;
    if (player.shape && map.collisionWorld)
        map.collisionWorld->SetShapePosition(player.shape, position.x, position.y, position.z, false, true);
    // More than 20 words means at least 27, since the parser refuses 21 to 26, so one test covers
    // all seven flashlight words.
    if (w.size() > kShortPlayerWords) {
        player.flashlightOn = SaveWordSet(w, 20);
        player.flashlightLocked = SaveWordSet(w, 21);
        player.flashlightColour =
            sf::Color(static_cast<uint8_t>(SaveWordInt(w, 22)), static_cast<uint8_t>(SaveWordInt(w, 23)),
                      static_cast<uint8_t>(SaveWordInt(w, 24)), 255);
        player.flashlightRange = SaveWordFloat(w, 25);
        player.flashlightRadius = SaveWordFloat(w, 26);
    }
    // From here each word has its own test, because a file may end after any of them: one of 29
    // words sets the jump speed and the time scale and leaves the rest.
    if (w.size() > 27)
        player.jumpSpeed = SaveWordFloat(w, 27);
    if (w.size() > 28)
        settings.timeScale = SaveWordFloat(w, 28);
    if (w.size() > 29)
        settings.hudShown = SaveWordInt(w, 29) == 1;
    if (w.size() > 30)
        player.rotation.x = SaveWordFloat(w, 30);
    if (w.size() > 31)
        PlayerStartValues.speedFactor = SaveWordFloat(w, 31);
    if (w.size() > 32)
        settings.lookSpeedY = SaveWordFloat(w, 32);
}

// Cells are 64 units wide on each axis. An x of 130 lies in column 2; an x of -10 lies in column
// -1, where cutting off the fraction instead of taking the floor would give 0.
bool UnderPlayer(const MapTrigger& trigger, const Player& player)
{
    return trigger.x == SaturatingInt32(std::floor(player.position.x / 64.0f))
           && trigger.z == SaturatingInt32(std::floor(player.position.z / 64.0f))
           && trigger.y == SaturatingInt32(std::floor(player.position.y / 64.0f));
}

// The first trigger of each fired cell leaves the level's triggers, so stepping there fires nothing.
// The last one, when a scene runs over the player standing on it, is the one that started the scene:
// the game was saved before the level update that uses it up, and it waits for that update again,
// so that the scene may still keep it. A trigger the player stands on has fired already: it fires
// again only once the player steps off and on.
void RestoreFiredTriggers(Map& map, const std::vector<MapTrigger>& fired, bool sceneRuns)
{
    for (std::size_t i = 0; i < fired.size(); ++i) {
        MapTrigger entry = fired[i];
        const auto found = std::find_if(map.cellTriggers.begin(), map.cellTriggers.end(), [&](const MapTrigger& t) {
            return t.x == entry.x && t.y == entry.y && t.z == entry.z;
        });
        // Each entry takes out one trigger at most, so a second trigger in the same cell stays. An
        // entry that matches none is still kept in the list of fired ones.
        if (found != map.cellTriggers.end()) {
            // CapturePlayer appends the pending trigger last, hence the test for the last entry.
            // The index stored is a position in cellTriggers and stays right because all erasing
            // is done by then: with A, B and C left and the player on B, it is 1.
            if (sceneRuns && i + 1 == fired.size() && UnderPlayer(*found, *map.player)) {
                map.firedTriggerIndex = static_cast<int32_t>(found - map.cellTriggers.begin());
                break;
            }
            entry.index = found->index;
            map.cellTriggers.erase(found);
        }
        map.firedCellTriggers.push_back(entry);
    }
    if (!VNState)
        return;
    // Looks only at the triggers left after the erasing above, and takes the first one in the
    // player's cell.
    for (const MapTrigger& trigger : map.cellTriggers)
        if (UnderPlayer(trigger, *map.player)) {
            VNState->lastFiredTrigger = trigger;
            break;
        }
}

}  // namespace

std::size_t SavedWeaponSlots()
{
    return static_cast<std::size_t>(WeaponDefinitionCount());
}

// Needs map.player to be set. Slots from weaponSlots on are not saved.
SavedPlayer CapturePlayer(const Map& map, std::size_t weaponSlots)
{
    SavedPlayer saved;
    const Player& player = *map.player;
    for (std::size_t slot = 0; slot < weaponSlots && slot < player.weapons.size(); ++slot)
        saved.weapons.push_back(CaptureWeapon(player.weapons[slot], OwnedOutsideBuildMode(player, slot)));
    for (std::size_t key = 0; key < player.keys.size(); ++key)
        saved.keys[key] = SaveNumber(player.keys[key]);
    // Without settings the values stay the 33 zeros that SavedPlayer starts with.
    if (gSettings)  // a level is never built without them
        saved.values = CapturePlayerValues(map, player);
    saved.fired = map.firedCellTriggers;
    // A trigger fired since the last level update is used up by the next one, unless its scene keeps it.
    const auto pending = static_cast<std::size_t>(map.firedTriggerIndex);
    // -1 stands for no pending trigger. It goes to the end of the list, where RestoreFiredTriggers
    // looks for the trigger that started the scene.
    if (map.firedTriggerIndex != -1 && pending < map.cellTriggers.size() && !(VNState && VNState->keepTrigger))
        saved.fired.push_back(map.cellTriggers[pending]);
    return saved;
}

// Writes in the order ParseSavedPlayer reads: each weapon with its variables, the keys, the player
// line, the triggers.
void AppendSavedPlayer(std::string& text, const SavedPlayer& player)
{
    for (std::size_t slot = 0; slot < player.weapons.size(); ++slot) {
        const SavedLine& weapon = player.weapons[slot];
        text += JoinSaveWords(weapon.words, kWeaponLayout, WeaponLineOf(slot)) + "\n";
        for (const auto& [name, value] : weapon.variables)
            text += SaveVariableLine(name, value) + "\n";
    }
    text += JoinSaveWords(player.keys) + "\n";
    text += JoinSaveWords(player.values, kPlayerLayout, "the player line") + "\n";
    // Two triggers give a line "2" and then a line such as "3 0 5 7 1 2 ". With none, the second
    // line is empty but still written, as the parser reads it regardless.
    text += SaveUnsigned(player.fired.size()) + "\n";
    for (const MapTrigger& trigger : player.fired)
        text += SaveInteger(trigger.x) + " " + SaveInteger(trigger.y) + " " + SaveInteger(trigger.z) + " ";
    text += "\n";
}

// On false the player is filled only up to the refused line and is not fit to be restored.
bool ParseSavedPlayer(SaveLines& lines, std::size_t weaponSlots, SavedPlayer& player)
{
    player.weapons.assign(weaponSlots, {});
    for (std::size_t slot = 0; slot < weaponSlots; ++slot)
        if (!ParseWeapon(lines, slot, player.weapons[slot]))
            return false;

    std::string line;
    if (!lines.Next(line, "the keys"))
        return false;
    player.keys = SplitSaveLine(line);
    // RestorePlayer looks the keys up by index, so fewer than three cannot be accepted.
    if (player.keys.size() < 3)
        return lines.Refuse("the three keys", line);
    if (!CheckSaveWords(lines, player.keys, "iii", "the keys"))
        return false;

    if (!lines.Next(line, "the player line"))
        return false;
    player.values = SplitSaveLine(line);
    const std::size_t count = player.values.size();
    // 20 words pass, 21 to 26 are refused, 27 or more pass, which lets RestoreValues take the
    // flashlight words as one group.
    if (count != kShortPlayerWords && count < kFlashlightEnd)
        return lines.Refuse("the player line (20 or 27 to 33 words)", line);
    if (!CheckSaveWords(lines, player.values, kPlayerLayout, "the player line"))
        return false;
    return ParseFiredTriggers(lines, player.fired);
}

// Does nothing without a player or settings. Weapon slots that only one side has are passed over.
void RestorePlayer(Map& map, const SavedPlayer& saved, bool sceneRuns)
{
    if (!map.player || !gSettings)
        return;
    Player& player = *map.player;
    for (std::size_t slot = 0; slot < saved.weapons.size() && slot < player.weapons.size(); ++slot)
        RestoreWeapon(player.weapons[slot], saved.weapons[slot]);
    for (std::size_t key = 0; key < player.keys.size(); ++key)
        player.keys[key] = SaveWordSet(saved.keys, key);
    // Comes after the weapons, so that the weapon selected already has its saved values, and
    // before the triggers, which are compared with the player's restored position.
    RestoreValues(map, player, saved.values, saved.weapons.size());
    RestoreFiredTriggers(map, saved.fired, sceneRuns);
}
