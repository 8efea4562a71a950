// "player check": values of the running level's player, the cell it looks at and the texture it
// stands on, written into script variables as numbers of up to ten decimals.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/math/object_math.h"
#include "core/math/saturating_int.h"
#include "core/pack/data_pack.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "media/renderer/renderer.h"
#include "script/commands/command_conventions.h"
#include "script/commands/player_command_parts.h"
#include "script/script_engine.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

constexpr float kCell = 64.0f;
constexpr float kAimReach = 1000.0f;

struct Query {
    ScriptEngine& engine;
    const Map& level;
    const Player& player;
    const std::vector<std::string>& words;

    void Write(std::size_t word, float value) const { engine.Evaluate(words[word], FloatToText(value, 10)); }
};

// The cell a ray hit lies in, taken a hundredth of a cell further along the ray, so that a point on
// a cell boundary counts in the cell behind the surface hit. (column, storey, row); none on a miss.
struct HitCell {
    bool hit = false;
    int32_t column = 0;
    int32_t storey = 0;
    int32_t row = 0;
};

int32_t CellOf(float coordinate, float along)
{
    return SaturatingInt32(std::floor(coordinate / kCell + along * 0.01f));
}

// Level geometry only, and only what stops rays: no ground plane below height 0.
HitCell CastForCell(sf::Vector3f from, sf::Vector3f to)
{
    CollisionWorld* world = RunningCollisionWorld();
    if (!world)
        return {};
    const CollisionRayHit hit =
        world->RayCast(from, to, 0.0f, Collision::kGroupMapGeometry, -1, -1, -1, true, -1, nullptr);
    if (!hit.hit)
        return {};
    const sf::Vector3f n = Normalize(to - from);
    return {true, CellOf(hit.point.x, n.x), CellOf(hit.point.y, n.y), CellOf(hit.point.z, n.z)};
}

void AimTile(const Query& q)
{
    HitCell cell;
    if (gRenderer) {
        const sf::Vector3f from{gRenderer->cameraPosition[0], gRenderer->cameraPosition[1],
                                gRenderer->cameraPosition[2]};
        cell = CastForCell(from, from + q.player.GetCameraRotation() * kAimReach);
    }
    // Variables come as column, row, storey; they are written column, storey, row.
    q.Write(2, cell.hit ? static_cast<float>(cell.column) : -1.0f);
    q.Write(4, cell.hit ? static_cast<float>(cell.storey) : -1.0f);
    q.Write(3, cell.hit ? static_cast<float>(cell.row) : -1.0f);
}

// The tile texture's path less the textures folder and the extension.
std::string TextureName(std::string path)
{
    const std::size_t folder = (DataFolder + "Textures/").size();
    if (path.size() > folder)
        path.erase(0, folder);
    if (path.size() > 4)
        path.erase(path.size() - 4);
    return path;
}

void FloorName(const Query& q)
{
    const sf::Vector3f at = q.player.position;
    const sf::Vector3f from{at.x, at.y + 2.0f, at.z};
    const HitCell cell = CastForCell(from, {at.x, at.y - 8.0f, at.z});
    std::string name = "NONE";
    const auto storeys = static_cast<int32_t>(q.level.tileLayers.size());
    if (cell.hit && cell.storey >= 0 && cell.storey < q.level.storeyCount && cell.storey < storeys && from.y > 0.0f) {
        const int32_t tile = q.level.tileLayers[static_cast<std::size_t>(cell.storey)].Get(cell.column, cell.row);
        const std::vector<std::string>* paths = gGameResources ? &gGameResources->tileTexturePaths : nullptr;
        if (tile >= 1 && paths && static_cast<std::size_t>(tile - 1) < paths->size())
            name = TextureName((*paths)[static_cast<std::size_t>(tile - 1)]);
    }
    q.engine.Evaluate(q.words[2], name);
}

// A slot of "weapon", "ammo" and "mag", counted from 1; none (after the error) outside 1 to 1024.
const Weapon* CountedSlot(const Query& q)
{
    const int32_t number = PlayerWhole(q.words[2]);
    if (number < 1 || number > static_cast<int32_t>(q.player.weapons.size())) {
        ReportScriptError("Invalid weapon specified with 'player check " + q.words[1] + "' command");
        return nullptr;
    }
    return &q.player.weapons[static_cast<std::size_t>(number - 1)];
}

void HeldKey(const Query& q)
{
    const int32_t key = PlayerWhole(q.words[2]);
    if (key < 0 || key > 2) {
        ReportScriptError("Invalid key specified with 'player check key' command");
        return;
    }
    q.Write(3, q.player.keys[static_cast<std::size_t>(key)] ? 1.0f : 0.0f);
}

void SlotValue(const Query& q, const std::function<float(const Weapon&)>& value)
{
    if (const Weapon* weapon = CountedSlot(q))
        q.Write(3, value(*weapon));
}

void Position(const Query& q)
{
    // Variables come as x, row, height; they are written x, height, row.
    q.Write(2, q.player.position.x / kCell);
    q.Write(4, q.player.position.y / kCell);
    q.Write(3, q.player.position.z / kCell);
}

struct CheckQuery {
    const char* word;
    std::size_t leastWords;  // after "player", "check" included
    void (*run)(const Query&);
};

const CheckQuery kQueries[] = {
    {"hp", 3, [](const Query& q) { q.Write(2, static_cast<float>(q.player.health)); }},
    {"maxhp", 3, [](const Query& q) { q.Write(2, static_cast<float>(q.player.maxHealth)); }},
    {"key", 4, HeldKey},
    {"weapon", 4, [](const Query& q) { SlotValue(q, [](const Weapon& w) { return w.owned ? 1.0f : 0.0f; }); }},
    {"ammo", 4, [](const Query& q) { SlotValue(q, [](const Weapon& w) { return static_cast<float>(w.ammo); }); }},
    {"mag", 4, [](const Query& q) { SlotValue(q, [](const Weapon& w) { return static_cast<float>(w.magazine); }); }},
    {"heldweapon", 3, [](const Query& q) { q.Write(2, static_cast<float>(q.player.currentWeapon + 1)); }},
    {"position", 5, Position},
    {"rotation", 4,
     [](const Query& q) {
         q.Write(2, q.player.rotation.x);
         q.Write(3, q.player.rotation.y);
     }},
    {"armour", 3, [](const Query& q) { q.Write(2, static_cast<float>(q.player.armour)); }},
    {"maxarmour", 3, [](const Query& q) { q.Write(2, static_cast<float>(q.player.maxArmour)); }},
    {"aimtile", 5, AimTile},
    {"floor", 3, FloorName},
};

}  // namespace

void CheckPlayer(ScriptEngine& engine, const Map& level, const Player& player,
                 const std::vector<std::string>& arguments)
{
    const Query query{engine, level, player, arguments};
    for (const CheckQuery& check : kQueries) {
        if (arguments[1] != check.word)
            continue;
        if (arguments.size() < check.leastWords) {
            NotEnoughParameters(std::string("player check ") + check.word);
            return;
        }
        check.run(query);
        return;
    }
    ReportScriptError("Unknown 'player check' command");
}
