// Build mode's frame: the aim, the click that places, and the keys that step and edit.
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "entities/build/player_build_controller.h"
#include "entities/player/player.h"
#include "entities/player/player_input_keys.h"
#include "entities/running_level.h"
#include "entities/solid_cleared.h"
#include "media/mesh/mesh.h"
#include "media/models/md3.h"
#include "media/renderer/renderer.h"
#include "world/collision/collision_world.h"

namespace {

constexpr float kAimReach = 1000.0f;
constexpr float kRepeatDelay = 0.4f;         // a held key starts repeating after this
constexpr float kItemRepeatRestart = 0.38f;  // then steps every 0.02 s
constexpr float kEditRepeatRestart = 0.35f;  // then steps every 0.05 s
constexpr float kShiftFactor = 10.0f;
constexpr float kScaleStep = 0.1f;
constexpr int kLeftButton = 0;

// Shared by every build controller of the run, as the hold of a key is the keyboard's.
struct RepeatTimers {
    float back = 0.0f;     // T
    float forward = 0.0f;  // G
    float left = 0.0f;
    float right = 0.0f;
} repeatTimers;

const InputState* Input()
{
    return gRenderer ? &gRenderer->input : nullptr;
}

bool InputOpen(const InputState& input)
{
    return input.hasFocus && input.blockTimer <= 0.0f;
}

// Read as the player's own controls read a key.
bool Pressed(int key)
{
    const InputState* input = Input();
    return input && PlayerKeys::WentDown(*input, key);
}

bool Held(int key)
{
    const InputState* input = Input();
    return input && PlayerKeys::Held(*input, key);
}

// Asked of the keyboard itself, not of this frame's poll.
bool ShiftDown(int key)
{
    const InputState* input = Input();
    return input && InputOpen(*input) && input->devices->IsKeyDown(key);
}

// Counts while held; true once past the delay, when the timer goes back to `restart`.
bool Repeats(float& timer, bool held, float dt, float restart)
{
    // Letting go of the key zeroes the timer, so the next hold waits out the full delay. A call
    // gives at most one step and drops the overshoot: with restart 0.38 and dt 0.016 the timer
    // goes 0.38, 0.396, 0.412, so a step comes on every second frame.
    timer = held ? timer + dt : 0.0f;
    if (timer <= kRepeatDelay)
        return false;
    timer = restart;
    return true;
}

float SnapDown(float value, int32_t grid)
{
    // Floors rather than truncates, so negative coordinates also go to the lower grid line: with
    // grid 16, 17 gives 16 and -1 gives -16. The grid divides, so it must not be 0.
    return std::floor(value / static_cast<float>(grid)) * static_cast<float>(grid);
}

void PrintVector(const char* label, const sf::Vector3f& v)
{
    std::cout << label << " X: " << v.x << " Y: " << v.y << " Z: " << v.z << "\n";
}

}  // namespace

// The weapons are kept aside while build mode is on, so that switching it off gives them back:
// otherwise a designer's visit would cost the player every weapon for the rest of the game.
void PlayerBuildController::TakeWeapons(Player& player)
{
    // The list follows the slot order of player.weapons, as GiveWeaponsBack matches the two by
    // index. A second run in a row would record the cleared flags and lose the weapons, hence the
    // weaponsTaken test in Update.
    takenWeapons.clear();
    for (Weapon& weapon : player.weapons) {
        takenWeapons.push_back(weapon.owned);
        weapon.owned = false;
    }
    weaponInHand = player.currentWeapon;
    cycleIndexBefore = player.cycleIndex;
    player.currentWeapon = -1;
    player.cycleIndex = -1;
    weaponsTaken = true;
}

void PlayerBuildController::GiveWeaponsBack(Player& player)
{
    // The "or" keeps a weapon gained while build mode was on. Both sizes bound the loop in case
    // the weapon list has changed length.
    for (std::size_t slot = 0; slot < takenWeapons.size() && slot < player.weapons.size(); ++slot)
        player.weapons[slot].owned = player.weapons[slot].owned || takenWeapons[slot];
    player.cycleIndex = cycleIndexBefore;
    player.SelectWeapon(weaponInHand);
    weaponsTaken = false;
}

bool PlayerBuildController::HoldsAside(std::size_t slot) const
{
    // takenWeapons keeps its old flags after the weapons are given back, so weaponsTaken has to be
    // tested too.
    return weaponsTaken && slot < takenWeapons.size() && takenWeapons[slot];
}

std::optional<int32_t> PlayerBuildController::WeaponInHandAside() const
{
    return weaponsTaken ? std::optional<int32_t>(weaponInHand) : std::nullopt;
}

bool PlayerBuildController::Update(float dt)
{
    Player* player = dynamic_cast<Player*>(owner);
    started = true;
    // Both hand-overs come before the inactive return below, so the first update after build mode
    // goes off still gives the weapons back; weaponsTaken keeps them from repeating every frame.
    if (player && active && !weaponsTaken)
        TakeWeapons(*player);
    if (player && !active && weaponsTaken)
        GiveWeaponsBack(*player);
    if (!active)
        return true;
    if (ghost) {
        // Aimed before the click is read, so that the copy lands where this frame's ray puts the
        // ghost.
        AimGhost();
        const InputState* input = Input();
        if (input && InputOpen(*input) && input->mousePressed[kLeftButton])
            PlaceCopy();
    }
    StepItem(dt);
    StepSettings();
    // EditGhost and EditedValue use ghost without a null test of their own.
    if (ghost)
        EditGhost(dt);
    return true;
}

void PlayerBuildController::AimGhost()
{
    Player* player = dynamic_cast<Player*>(owner);
    CollisionWorld* world = RunningCollisionWorld();
    if (!player || !world || !gRenderer)
        return;
    const sf::Vector3f from{gRenderer->cameraPosition[0], gRenderer->cameraPosition[1], gRenderer->cameraPosition[2]};
    const sf::Vector3f to = from + player->GetCameraRotation() * kAimReach;
    CollisionRayHit hit;
    {
        const SolidCleared cleared(*player);
        hit = world->RayCast(from, to, 0.0f, Collision::kGroupMapGeometry, Collision::kGroupDecorations,
                             Collision::kGroupSpecialGeometry, -1, false, -1, nullptr);
    }
    if (!hit.hit)
        return;
    // Entity positions hold z negated against the collision world, and the sign is turned before
    // snapping: a hit at z 100 with grid 16 gives -112, where snapping first would give -96.
    // Height is not snapped, just shifted by heightOffset.
    ghost->position = {SnapDown(hit.point.x, grid), hit.point.y + static_cast<float>(heightOffset),
                       SnapDown(-hit.point.z, grid)};
    ghost->alwaysVisible = true;
}

void PlayerBuildController::PlaceCopy()
{
    // A ghost that could not be made shows nothing and has no turn or scale to keep.
    if (!ghost->mesh)
        return;
    const Model* model = ghost->ownModel.get();
    auto copy = std::make_unique<BuildEntity>(model ? nullptr : ghost->mesh->texture, model);
    if (!copy->mesh)
        return;
    // AimGhost rewrites the ghost's position whenever the ray hits, so the edited offset is kept
    // apart and added in here.
    copy->position = ghost->position + ghost->offset;
    copy->mesh->rotation = ghost->mesh->rotation;
    copy->mesh->scale = ghost->mesh->scale;
    copy->name = ghost->name;
    copy->definition = ghost->definition;
    PrintVector("Pos", copy->position);
    PrintVector("Rot", copy->mesh->rotation);
    PrintVector("Scale", copy->mesh->scale);
    std::cout.flush();
    placed.push_back(std::move(copy));
}

void PlayerBuildController::StepItem(float dt)
{
    // With no items this is -1. The last >= 0 test below then keeps std::clamp from being called
    // with an upper bound under its lower one, which is undefined.
    const auto last = static_cast<int32_t>(items.size()) - 1;
    if (Pressed(sf::Keyboard::T) && selected > 0) {
        --selected;
        SelectItem();
    }
    if (Pressed(sf::Keyboard::G) && selected < last) {
        ++selected;
        SelectItem();
    }
    int32_t step = 0;
    if (Repeats(repeatTimers.back, Held(sf::Keyboard::T), dt, kItemRepeatRestart))
        step = -1;
    if (Repeats(repeatTimers.forward, Held(sf::Keyboard::G), dt, kItemRepeatRestart))
        step = 1;
    if (step != 0 && last >= 0) {
        selected = std::clamp(selected + step, 0, last);
        SelectItem();
    }
}

void PlayerBuildController::StepSettings()
{
    if (Pressed(sf::Keyboard::Y))
        ++heightOffset;
    if (Pressed(sf::Keyboard::H))
        --heightOffset;
    if (Pressed(sf::Keyboard::Q))
        grid = std::max(grid - 1, kMinGrid);
    if (Pressed(sf::Keyboard::E))
        grid = std::min(grid + 1, kMaxGrid);
}

void PlayerBuildController::EditGhost(float dt)
{
    if (Pressed(sf::Keyboard::Down))
        ++editMode;
    if (Pressed(sf::Keyboard::Up))
        --editMode;
    if (editMode < 0)
        editMode = kEditModes - 1;
    if (editMode >= kEditModes)
        editMode = 0;

    float step = 0.0f;
    if (Pressed(sf::Keyboard::Right))
        step = 1.0f;
    if (Pressed(sf::Keyboard::Left))
        step = -1.0f;
    // Both timers have to run on each call, since Repeats does the counting. A repeat replaces the
    // step of a press instead of adding to it, and Left wins over Right.
    const bool rightRepeats = Repeats(repeatTimers.right, Held(sf::Keyboard::Right), dt, kEditRepeatRestart);
    const bool leftRepeats = Repeats(repeatTimers.left, Held(sf::Keyboard::Left), dt, kEditRepeatRestart);
    if (rightRepeats)
        step = 1.0f;
    if (leftRepeats)
        step = -1.0f;
    // The two shifts multiply: holding both turns a step of 1 into 100, which in a scale mode
    // comes to 10.
    if (ShiftDown(sf::Keyboard::LShift))
        step *= kShiftFactor;
    if (ShiftDown(sf::Keyboard::RShift))
        step *= kShiftFactor;

    float factor = 1.0f;
    // EditedValue sets factor before it is used here. A null result means the mode has nothing to
    // edit, and the step is dropped.
    if (float* value = EditedValue(factor); value && step != 0.0f)
        *value += step * factor;
}

float* PlayerBuildController::EditedValue(float& factor)
{
    // Modes 6 to 8 are the scales and move in tenths, the others in whole steps. The returned
    // pointer aims into the ghost or its mesh, so it must be used before either is replaced.
    factor = editMode >= 6 ? kScaleStep : 1.0f;
    Mesh* mesh = ghost->mesh.get();
    switch (editMode) {
        case 0:
            return &ghost->offset.x;
        case 1:
            return &ghost->offset.z;
        case 2:
            return &ghost->offset.y;
        case 5:
            return mesh ? &mesh->rotation.y : nullptr;
        case 6:
            return mesh ? &mesh->scale.x : nullptr;
        case 7:
            return mesh ? &mesh->scale.z : nullptr;
        case 8:
            return mesh ? &mesh->scale.y : nullptr;
        default:
            return nullptr;  // turning about x and z is shown but not offered
    }
}
