#include "entities/door/door.h"

#include <cstddef>

#include "entities/door/door_sounds.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "media/mesh/generators.h"
#include "media/texture/texture.h"
#include "world/map.h"

namespace {

constexpr float kOpenSeconds = 4.0f;
constexpr int32_t kLastKey = 3;

// A swinging leaf is narrower than its cell and set beside its hinge; the 4 units down leave room
// for the lintel of its frame.
std::unique_ptr<Mesh> MakeLeaf(const Texture* texture, int32_t type)
{
    const sf::Vector2u size = texture ? texture->getSize() : sf::Vector2u();
    const bool wide = size.x > size.y;
    if (type != DoorType::kSwing)
        return GenerateDoorMesh(64.0f, 64.0f, wide);
    std::unique_ptr<Mesh> leaf = GenerateDoorMesh(40.0f, 56.0f, wide);
    leaf->Translate(20.0f, 4.0f, 0.0f);
    // A tall texture shows only its top square on the narrow leaf.
    if (size.x > 0 && size.y > size.x) {
        const auto squares = static_cast<float>(size.y / size.x);
        for (sf::Vector2f& coordinate : leaf->texCoords)
            coordinate.y /= squares;
    }
    return leaf;
}

}  // namespace

Door::Door(const Texture* leafTexture, int32_t doorType) : texture(leafTexture), type(doorType)
{
    kind = EntityKind::kDoor;
    mesh = MakeLeaf(leafTexture, doorType);
    mesh->texture = leafTexture;
    for (const MeshPart& part : mesh->parts)
        mesh->drawIndices.insert(mesh->drawIndices.end(), std::begin(part.corners), std::end(part.corners));
}

Door::~Door() = default;

void Door::Open()
{
    if (open)
        return;
    Map* map = RunningLevel();
    if (map)
        map->visibilityTimer = 0.0f;
    // A key beyond the three a player can hold locks the door for good; it is refused before the
    // player's keys are looked at.
    const Player* player = RunningPlayer();
    const bool locked = key > kLastKey || (key > 0 && (!player || !player->keys[static_cast<std::size_t>(key - 1)]));
    if (locked) {
        PlayDoorSound(DoorSound::Locked, position);
        return;
    }
    // A door that a script closed in this very frame still has its time left: it keeps closing.
    // Aiming its leaf open here without opening it would swing the leaf wide over a cell that
    // counts as shut, and Close never runs on a door that is not open, so it would stay so.
    if (openTimer > 0.0f)
        return;
    openTimer = kOpenSeconds;
    open = true;
    SetCellCode(DoorCode::kOpen);
    PlayDoorSound(DoorSound::Open, position);
    if (type == DoorType::kSwing) {
        // Away from the player.
        const bool playerBeyond = baseYaw == 0.0f ? (player && player->position.z > -position.z)
                                                  : (player && player->position.x > position.x);
        targetAngle = playerBeyond ? DoorLeaf::kSwingDegrees : -DoorLeaf::kSwingDegrees;
    } else {
        openDistance = DoorLeaf::kSlideDistance;
    }
}

void Door::Close()
{
    if (!open)
        return;
    open = false;
    PlayDoorSound(DoorSound::Close, position);
    targetAngle = 0.0f;
    openDistance = 0.0f;
    closing = true;
}

void Door::SetCellCode(int32_t code) const
{
    Map* map = RunningLevel();
    if (!map || storey < 0 || static_cast<std::size_t>(storey) >= map->thingLayers.size())
        return;
    // The layer itself ignores cells outside the grid.
    map->thingLayers[static_cast<std::size_t>(storey)].Set(cellX, cellZ, code);
}

int32_t Door::ClosedCode() const
{
    // A door locked for good by a script gets the plain code back: the key codes stop at 37.
    if (key >= 1 && key <= kLastKey)
        return DoorCode::kFirstKey + key - 1;
    return DoorCode::kPlain;
}
