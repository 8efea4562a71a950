/*
 * Carries a level's enemies, decorations and pickups into saved text and back. Capture turns live
 * objects into lists of words, AppendSavedObjects joins them to text, ParseSavedObjects checks
 * text into the same lists without touching the map, and RestoreObjects makes the objects and
 * fills them in. Writer and reader share word positions: what CaptureEntity pushes at a place,
 * FillEntity and its helpers read by number. On restore the level's unmerged objects go first;
 * then each line is offered to the merged decorations, and one they do not take makes a new
 * object.
 */
#include "frontend/save/saved_objects.h"

#include <algorithm>

#include "entities/decoration/decoration.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_movement_controller.h"
#include "entities/factory/map_object_factory.h"
#include "entities/factory/map_object_type.h"
#include "entities/factory/model_merge.h"
#include "entities/map_object_creators.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_numbers.h"
#include "frontend/save/saved_log.h"
#include "frontend/save/saved_model_texture.h"
#include "world/collision/collision_shape.h"
#include "world/collision/collision_world.h"
#include "world/erase_level_object.h"
#include "world/map.h"

namespace {

// An entity line: 24 words in an older file, else 78 and the variable lines.
constexpr std::size_t kShortEntityWords = 24;
constexpr std::size_t kEntityWords = 78;
// One letter for each word, in the order CaptureEntity pushes them. Counted from 0: 1 to 9
// position, rotation and scale, 10 to 13 health, definition and two flags, 14 to 22 the spawn
// transform, 23 the identifier, 24 the state, 28 to 43 movement, 44 to 56 AI, 72 the texture, 76
// the variable count, 77 the death flag. A word added in the middle shifts the numbers used by the
// restore functions; the first 24 are also the short line.
constexpr std::string_view kEntityLayout =
    "i"
    "fffffffff"
    "iiii"
    "fffffffff"
    "u"
    "tt"
    "if"
    "ffffffffffffffff"
    "fffffffffffff"
    "ffffffff"
    "iif"
    "ffff"
    "t"
    "fff"
    "ii";
constexpr std::size_t kPickupWords = 6;
// A decoration line whose placement number is this or lower names the map's decoration
// (kDeletedPlacement - number), merged into the chunks and deleted by a script.
constexpr int32_t kDeletedPlacement = -10;
constexpr std::string_view kPickupLayout = "ifffii";

void AppendVector(SaveWords& words, sf::Vector3f v, std::string (*form)(float))
{
    words.push_back(form(v.x));
    words.push_back(form(v.y));
    words.push_back(form(v.z));
}

// Here first is the place of x; y and z follow, as AppendVector wrote them.
sf::Vector3f WordVector(const SaveWords& words, std::size_t first)
{
    return {SaveWordFloat(words, first), SaveWordFloat(words, first + 1), SaveWordFloat(words, first + 2)};
}

// Null for an enemy and for a decoration that is not merged, so callers use it as test and cast in
// one.
Decoration* MergedDecoration(Entity& entity)
{
    auto* decoration = dynamic_cast<Decoration*>(&entity);
    return decoration && IsMerged(*decoration) ? decoration : nullptr;
}

void AppendMovement(SaveWords& words, const EnemyMovementController* movement)
{
    // An object without a controller writes the values of a fresh one, so that the words after
    // these keep their places: twelve from the four vectors and four single numbers.
    const EnemyMovementController none("");
    const EnemyMovementController& m = movement ? *movement : none;
    for (const sf::Vector3f& v : {m.destination, m.currentDirection, m.targetDirection, m.detourDirection})
        AppendVector(words, v, SaveNumber);
    for (const float value : {m.detourTimer, m.speed, m.away ? 1.0f : 0.0f, m.deceleration})
        words.push_back(SaveNumber(value));
}

void AppendAI(SaveWords& words, const EnemyAIController* ai)
{
    if (!ai) {
        // As many words as the path below writes: nine numbers, three for the target position and
        // one for the look timer.
        words.insert(words.end(), 13, "0");
        return;
    }
    for (const float value : {ai->alerted ? 1.0f : 0.0f, ai->soundStarted ? 1.0f : 0.0f, ai->hurtSoundTimer,
                              ai->attackDone ? 1.0f : 0.0f, ai->attackTimer, ai->explosionDone ? 1.0f : 0.0f,
                              ai->dropDone ? 1.0f : 0.0f, static_cast<float>(ai->attackRange), ai->targetDistance})
        words.push_back(SaveNumber(value));
    AppendVector(words, ai->targetPosition, SaveNumber);
    words.push_back(SaveNumber(ai->lookTimer));
}

SavedLine CaptureEntity(const Enemy& e)
{
    SavedLine line;
    line.variables = SortedSaveVariables(e.variables);
    SaveWords& w = line.words;
    w.push_back(SaveInteger(e.mapCode));
    AppendVector(w, e.position, SaveStreamFloat);
    AppendVector(w, e.rotation, SaveStreamFloat);
    AppendVector(w, e.scale, SaveStreamFloat);
    w.push_back(SaveInteger(e.health));
    w.push_back(SaveInteger(e.definitionIndex));
    w.push_back(SaveFlag(e.kind == EntityKind::kDecoration));
    w.push_back(SaveFlag(e.placedTransform));
    AppendVector(w, e.placedPosition, SaveStreamFloat);
    AppendVector(w, e.placedRotation, SaveStreamFloat);
    AppendVector(w, e.placedScale, SaveStreamFloat);
    w.push_back(SaveUnsigned(e.id));
    w.push_back(e.currentState ? e.currentState->name : "NONE");
    // A constant that the load does not read; it holds place 25, so that the frame index stays at
    // 26.
    w.push_back("1");
    w.push_back(SaveInteger(e.frameIndex));
    w.push_back(SaveStreamFloat(e.frameTimer));
    AppendMovement(w, e.movement);
    AppendAI(w, e.ai);
    AppendVector(w, e.knockbackDirection, SaveStreamFloat);
    w.push_back(SaveStreamFloat(e.knockbackSpeed));
    AppendVector(w, e.modelLastPosition, SaveStreamFloat);
    w.push_back(SaveStreamFloat(e.modelYaw));
    w.push_back(SaveInteger(e.previousImage));
    w.push_back(SaveInteger(e.image));
    w.push_back(SaveStreamFloat(e.verticalSpeed));
    AppendVector(w, e.shape ? e.shape->position : sf::Vector3f{}, SaveNumber);
    w.push_back(SaveStreamFloat(e.height));
    // Name and flag share one word, with the flag after the last colon, where RestoreModelLook
    // looks for it.
    w.push_back(SavedModelTextureName(e.customTextureName) + ":" + SaveFlag(e.customTexture));
    w.push_back(e.model ? SaveNumber(e.fixedYawSet ? 1.0f : 0.0f) : "0");
    w.push_back(e.model ? SaveNumber(e.fixedYaw) : "0");
    w.push_back(e.model ? SaveNumber(static_cast<float>(e.rotationMode)) : "0");
    // The parser reads this many variable lines after the entity line, so the number must be the
    // size of the list that AppendSavedObjects writes there.
    w.push_back(SaveUnsigned(line.variables.size()));
    w.push_back(SaveFlag(e.deathStarted));
    return line;
}

// The short line of an older file, which is all a deleted decoration needs: placement, position,
// rotation and scale, health, definition, decoration, no spawn transform (and its nine numbers),
// identifier.
SavedLine DeletedDecorationLine(const MapPlacement& deleted)
{
    // Position and rotation zero, scale one: nine words, used for the placement and again for the
    // spawn transform.
    const std::string unmoved = " 0 0 0 0 0 0 1 1 1";
    SavedLine line;
    // Placement 5 is written as -10 - 5 = -15, and MergedDecorations::Restore gets it back as -10
    // - (-15) = 5. The subtraction runs in 64 bits, so a large placement number cannot overflow
    // it. The words add up to 1 + 9 + 1 + 1 + 2 + 9 + 1 = 24.
    line.words = SplitSaveLine(SaveInteger(int64_t{kDeletedPlacement} - deleted.placement) + unmoved + " 0 "
                               + SaveInteger(deleted.definition) + " 1 0" + unmoved + " 0");
    return line;
}

std::string ObjectOf(std::size_t index, std::size_t count)
{
    return "object " + std::to_string(index + 1) + " of the " + std::to_string(count);
}

std::string PickupOf(std::size_t index, std::size_t count)
{
    return "pickup " + std::to_string(index + 1) + " of the " + std::to_string(count);
}

bool ParseEntity(SaveLines& lines, std::size_t index, std::size_t count, SavedLine& entity)
{
    const std::string what = ObjectOf(index, count);
    std::string line;
    if (!lines.Next(line, what))
        return false;
    entity.words = SplitSaveLine(line);
    const std::size_t words = entity.words.size();
    // 24 words pass, 25 to 77 are refused as cut short, and from 78 on the line counts as full.
    // The restore reads fixed places without asking again, so it relies on this.
    if (words != kShortEntityWords && words < kEntityWords)
        return lines.Refuse(what + " (24 or 78 words)", line);
    if (!CheckSaveWords(lines, entity.words, kEntityLayout, what))
        return false;
    // A short line has no variable count, and no variable lines follow it.
    if (words < kEntityWords)
        return true;
    // Index 76 is word 77 for a reader who counts from one, as the message does. A word that is no
    // count refuses the file, since the parser could not tell where the next entity line begins.
    const std::optional<uint64_t> variables = ReadSaveCount(entity.words[76]);
    if (!variables)
        return lines.Refuse("a count of variables as word 77 of " + what, line);
    return ReadSaveVariableLines(lines, *variables, entity.variables, "variables of " + what);
}

// The saved flags choose the creator: an enemy, a decoration placed by its spawn transform, or one
// placed by its position. The creators may get less than the line holds (an enemy gets no height),
// as FillEntity sets the full transform afterwards. Null means that nothing was made.
Enemy* MakeEntity(Map& map, const SaveWords& w)
{
    const int32_t definition = SaveWordInt(w, 11);
    const int32_t mapCode = SaveWordInt(w, 0);
    const sf::Vector3f position = WordVector(w, 1);
    if (!SaveWordSet(w, 12))
        return CreateEnemy(map, definition, mapCode, position.x, -position.z);
    if (SaveWordSet(w, 13))
        return dynamic_cast<Enemy*>(PlaceMapObject(map, MapObjectType::kDecoration, definition, WordVector(w, 14),
                                                   WordVector(w, 17), WordVector(w, 20)));
    // This creator takes z with the opposite sign and the height in units of 64: a saved y of 96
    // is passed as 1.5.
    return CreateDecoration(map, definition, mapCode, position.x, -position.z, position.y / 64.0f);
}

void RestoreMovement(EnemyMovementController& m, const SaveWords& w)
{
    m.destination = WordVector(w, 28);
    m.currentDirection = WordVector(w, 31);
    m.targetDirection = WordVector(w, 34);
    m.detourDirection = WordVector(w, 37);
    m.detourTimer = SaveWordFloat(w, 40);
    m.speed = SaveWordFloat(w, 41);
    m.away = SaveWordSet(w, 42);
    m.deceleration = SaveWordFloat(w, 43);
}

void RestoreAI(EnemyAIController& ai, const SaveWords& w, Entity* player)
{
    ai.alerted = SaveWordSet(w, 44);
    ai.soundStarted = SaveWordSet(w, 45);
    ai.hurtSoundTimer = SaveWordFloat(w, 46);
    ai.attackDone = SaveWordSet(w, 47);
    ai.attackTimer = SaveWordFloat(w, 48);
    ai.explosionDone = SaveWordSet(w, 49);
    ai.dropDone = SaveWordSet(w, 50);
    ai.attackRange = SaveWordInt(w, 51);
    ai.targetDistance = SaveWordFloat(w, 52);
    ai.targetPosition = WordVector(w, 53);
    ai.lookTimer = SaveWordFloat(w, 56);
    // A pointer cannot be saved, so the target is the player of the map being filled, who must be
    // in place before the objects are restored.
    ai.target = player;
}

// A model's look: its texture (when set) and, whatever the texture, its fixed yaw and turning mode.
void RestoreModelLook(Enemy& e, const std::string& word, const SaveWords& w)
{
    // The last colon is the divider, so a colon inside the name stays part of it. Without a colon
    // the whole word is the name, and the texture counts as set unless the name is NONE.
    const std::size_t colon = word.rfind(':');
    e.customTextureName = ModelTextureFromSave(word.substr(0, colon));
    e.customTexture = colon == std::string::npos ? e.customTextureName != "NONE" : word.substr(colon + 1) == "1";
    // The name and the flag are kept even without a model; the rest has nothing to act on.
    if (!e.model)
        return;
    if (e.customTexture && e.customTextureName != "NONE")
        RestoreModelTexture(*e.model, {e.customTextureName});
    e.fixedYawSet = SaveWordFloat(w, 73) != 0.0f;
    e.fixedYaw = SaveWordFloat(w, 74);
    e.rotationMode = SaveWordInt(w, 75);
}

// Writes the saved values over what the creator or the map file gave the object. The first 24
// words cover the transform, health and identifier; a short line ends there and leaves the
// controllers, model look and variables as they were made.
void FillEntity(Map& map, Enemy* e, const SavedLine& saved)
{
    const SaveWords& w = saved.words;
    const bool full = w.size() >= kEntityWords;
    // Only a full line can say that a death was under way. Such an object has no health left but
    // is not forced into DEAD: it goes on from its saved state.
    const bool dying = full && SaveWordInt(w, 77) == 1;
    e->mapCode = SaveWordInt(w, 0);
    if (SaveWordInt(w, 10) <= 0 && !dying) {
        // Marked before the state changes, so that an object saved as dead counts as having
        // exploded already. A full line sets the saved mark later, in RestoreAI.
        if (e->ai)
            e->ai->explosionDone = true;
        e->SetState("DEAD", true, false);
    }
    e->deathStarted = dying;
    e->health = SaveWordInt(w, 10);
    e->position = WordVector(w, 1);
    e->rotation = WordVector(w, 4);
    e->scale = WordVector(w, 7);
    e->placedTransform = SaveWordSet(w, 13);
    e->placedPosition = WordVector(w, 14);
    e->placedRotation = WordVector(w, 17);
    e->placedScale = WordVector(w, 20);
    e->id = ReadSaveUnsigned(w[23]).value_or(0);
    // New objects must not get an identifier that a saved one holds: after a saved 40 the next is
    // at least 41.
    if (e->id >= NextEntityId)
        NextEntityId = e->id + 1;
    if (!full)
        return;

    // The state comes before the frame, timer and controller values, so that the saved ones stand
    // whatever the change of state does to them.
    e->SetState(w[24], true, false);
    // A negative index becomes 0; cast as it is, -1 would turn into 4294967295.
    e->frameIndex = static_cast<uint32_t>(std::max(SaveWordInt(w, 26), 0));
    e->frameTimer = SaveWordFloat(w, 27);
    if (e->movement && e->kind != EntityKind::kDecoration)
        RestoreMovement(*e->movement, w);
    // A decoration's AI holds what its death has done already (explosion, drop): it is read as well.
    if (e->ai)
        RestoreAI(*e->ai, w, map.player.get());
    e->knockbackDirection = WordVector(w, 57);
    e->knockbackSpeed = SaveWordFloat(w, 60);
    e->modelLastPosition = WordVector(w, 61);
    e->modelYaw = SaveWordFloat(w, 64);
    e->previousImage = SaveWordInt(w, 65);
    e->image = SaveWordInt(w, 66);
    e->verticalSpeed = SaveWordFloat(w, 67);
    // The shape has its own saved position, apart from the object's, and is moved through the
    // collision world. Without a shape or a world the three words are passed over.
    if (e->shape && map.collisionWorld) {
        const sf::Vector3f shape = WordVector(w, 68);
        map.collisionWorld->SetShapePosition(e->shape, shape.x, shape.y, shape.z, true, true);
    }
    e->height = SaveWordFloat(w, 71);
    RestoreModelLook(*e, w[72], w);
    // Variables are set by name: one the object already has and the file does not name keeps its
    // value.
    for (const auto& [name, value] : saved.variables)
        e->variables[name] = value;
}

void RestoreEntity(Map& map, const SavedLine& saved, std::size_t index)
{
    const SaveWords& w = saved.words;
    Enemy* e = MakeEntity(map, w);
    // One line that makes nothing does not stop the load; the objects after it are still restored.
    if (!e) {
        LogLeftOut("object " + std::to_string(index + 1) + " names " + (SaveWordSet(w, 12) ? "decoration" : "enemy")
                   + " definition " + std::to_string(SaveWordInt(w, 11)) + ", which the game does not make");
        return;
    }
    FillEntity(map, e, saved);
}

// The rebuilt level's decorations merged into its chunks: the map file made them again, so a line
// that names one by its placement number and definition is given to it instead of a second copy.
class MergedDecorations {
public:
    explicit MergedDecorations(Map& map) : map_(map)
    {
        // These are borrowed pointers into the map's list, so the unmerged objects must be erased
        // before this runs, and nothing here may be deleted while lines are being matched.
        for (const std::unique_ptr<Entity>& entity : map.entities)
            if (Decoration* decoration = MergedDecoration(*entity))
                left_.push_back(decoration);
    }

    // True when the line was one of theirs, deleted or moved and filled in.
    bool Restore(const SavedLine& saved)
    {
        const SaveWords& w = saved.words;
        // Enemies and decorations with a spawn transform are turned down here, for RestoreEntity
        // to make.
        if (!SaveWordSet(w, 12) || SaveWordSet(w, 13))
            return false;
        const int32_t number = SaveWordInt(w, 0);
        const bool deleted = number <= kDeletedPlacement;
        const MapPlacement placement{deleted ? kDeletedPlacement - number : number, SaveWordInt(w, 11)};
        // Both numbers must match: if the map file now has another definition at that placement,
        // the line is not given to it.
        const auto found = std::find_if(left_.begin(), left_.end(), [&](const Decoration* d) {
            return d->mapCode == placement.placement && d->definitionIndex == placement.definition;
        });
        if (found == left_.end())
            return deleted;  // a deletion whose decoration the map no longer makes is done
        Decoration& decoration = **found;
        // Each decoration takes one line at most; a second line with the same numbers goes to
        // another match or makes a new object.
        left_.erase(found);
        if (deleted) {
            // The removed mark keeps the decoration out of the next capture, and the recorded
            // placement makes that capture write the deletion again. Without the record, a save
            // made after this load would bring the decoration back.
            decoration.removed = true;
            HideMergedModel(map_, decoration);
            map_.deletedMergedDecorations.push_back(placement);
            return true;
        }
        // The shift must be taken before FillEntity overwrites the old position. The merged
        // geometry takes z with the opposite sign: a move from z 100 to 130 is passed as -30.
        const sf::Vector3f shift = WordVector(w, 1) - decoration.position;
        MoveMergedModel(map_, decoration, {shift.x, shift.y, -shift.z});
        FillEntity(map_, &decoration, saved);
        MoveToEnd(decoration);
        return true;
    }

private:
    // The saved objects join the list in the file's order; this one takes its place among them.
    void MoveToEnd(const Entity& entity)
    {
        auto& list = map_.entities;
        const auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == &entity; });
        // With the list a, b, c and b restored, the order becomes a, c, b. Only the owning
        // pointers move, so the addresses held in left_ stay valid.
        std::rotate(at, at + 1, list.end());
    }

    Map& map_;
    std::vector<Decoration*> left_;
};

bool IsPickupType(int32_t type)
{
    // The spawner works by type number, so this keeps a pickup line from making some other kind of
    // map object.
    return type == MapObjectType::kAmmo || type == MapObjectType::kHp || type == MapObjectType::kKey
           || type == MapObjectType::kWeapon || type == MapObjectType::kArmour;
}

void RestorePickup(Map& map, const SaveWords& w, std::size_t index)
{
    const int32_t type = SaveWordInt(w, 4);
    const int32_t definition = SaveWordInt(w, 5);
    const sf::Vector3f position = WordVector(w, 1);
    Entity* made =
        IsPickupType(type) ? SpawnMapObject(map, type, definition, position.x, position.y, -position.z) : nullptr;
    if (!made) {
        LogLeftOut("pickup " + std::to_string(index + 1) + " names type " + std::to_string(type) + " and index "
                   + std::to_string(definition) + ", which the game does not make");
        return;
    }
    made->mapCode = SaveWordInt(w, 0);
    // The spawner got z with its sign turned; the saved position is then set exactly as written.
    made->position = position;
}

}  // namespace

SavedObjects CaptureObjects(const Map& map)
{
    SavedObjects saved;
    for (const std::unique_ptr<Entity>& entity : map.entities) {
        const auto* enemy = dynamic_cast<const Enemy*>(entity.get());
        if (enemy && !enemy->removed)
            saved.entities.push_back(CaptureEntity(*enemy));
    }
    // Deletions go into the same list as the live objects, so the count written before the entity
    // lines covers both.
    for (const MapPlacement& deleted : map.deletedMergedDecorations)
        saved.entities.push_back(DeletedDecorationLine(deleted));
    for (const std::unique_ptr<Pickup>& pickup : map.pickups) {
        if (pickup->taken)
            continue;
        SaveWords words{SaveInteger(pickup->mapCode)};
        AppendVector(words, pickup->position, SaveStreamFloat);
        words.push_back(SaveInteger(pickup->spawnType));
        words.push_back(SaveInteger(pickup->spawnIndex));
        saved.pickups.push_back(std::move(words));
    }
    return saved;
}

void AppendSavedObjects(std::string& text, const SavedObjects& objects)
{
    const std::size_t entities = objects.entities.size();
    // This counts entity lines only; the variable lines between them are counted by their own
    // entity.
    text += SaveUnsigned(entities) + "\n";
    for (std::size_t i = 0; i < entities; ++i) {
        const SavedLine& entity = objects.entities[i];
        text += JoinSaveWords(entity.words, kEntityLayout, ObjectOf(i, entities)) + "\n";
        for (const auto& [name, value] : entity.variables)
            text += SaveVariableLine(name, value) + "\n";
    }
    const std::size_t pickups = objects.pickups.size();
    text += SaveUnsigned(pickups) + "\n";
    for (std::size_t i = 0; i < pickups; ++i)
        text += JoinSaveWords(objects.pickups[i], kPickupLayout, PickupOf(i, pickups)) + "\n";
}

bool ParseSavedObjects(SaveLines& lines, SavedObjects& objects)
{
    uint64_t count = 0;
    if (!lines.Count(count, "the count of enemies and decorations"))
        return false;
    objects.entities.clear();
    // The list grows as lines are read and is not sized from the count, so a damaged, huge count
    // ends at the first missing line instead of asking for that much memory.
    for (uint64_t i = 0; i < count; ++i) {
        SavedLine entity;
        if (!ParseEntity(lines, i, count, entity))
            return false;
        objects.entities.push_back(std::move(entity));
    }
    if (!lines.Count(count, "the count of pickups"))
        return false;
    objects.pickups.clear();
    std::string line;
    for (uint64_t i = 0; i < count; ++i) {
        const std::string what = PickupOf(i, count);
        if (!lines.Next(line, what))
            return false;
        SaveWords words = SplitSaveLine(line);
        // RestorePickup reads up to index 5, so fewer than six words are refused; extra ones pass
        // this test.
        if (words.size() < kPickupWords)
            return lines.Refuse(what + " (six words)", line);
        if (!CheckSaveWords(lines, words, kPickupLayout, what))
            return false;
        objects.pickups.push_back(std::move(words));
    }
    return true;
}

void RestoreObjects(Map& map, const SavedObjects& objects)
{
    // The rebuilt level's own objects leave at once, as its update deletes them: kept until then,
    // they would stand, be drawn and be counted beside the saved ones (a scene over the level keeps
    // it from updating). Merged decorations stay: a line that names one is given to it, and those
    // no line names stay as the map file places them (a file written before they were saved holds none).
    for (std::size_t i = map.entities.size(); i-- > 0;)
        if (!MergedDecoration(*map.entities[i]))
            EraseLevelObject(map, map.entities, i);
    // Built only after the erasing above, since it keeps pointers to what is left.
    MergedDecorations merged(map);
    for (std::size_t i = 0; i < objects.entities.size(); ++i)
        if (!merged.Restore(objects.entities[i]))
            RestoreEntity(map, objects.entities[i], i);
    // Going from the end, an erase does not shift the entries still to be visited, and an empty
    // list ends the loop at once. The old pickups go after the objects are restored, so any that
    // joined the list until then leave too.
    for (std::size_t i = map.pickups.size(); i-- > 0;)
        EraseLevelObject(map, map.pickups, i);
    for (std::size_t i = 0; i < objects.pickups.size(); ++i)
        RestorePickup(map, objects.pickups[i], i);
}
