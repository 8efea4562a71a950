// The weapon's frame in the player's hand: frames, input, the recoil kick, the weapon's own frame
// actions, the end of "HOLSTER" and the blend of the view offsets between frames.
#include <algorithm>
#include <exception>
#include <string>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "entities/state_frames.h"
#include "entities/weapon/weapon.h"
#include "entities/weapon/weapon_actions.h"
#include "media/models/md3.h"
#include "media/renderer/renderer.h"

namespace {

constexpr uint16_t kPadLeftShoulder = 0x0100;
constexpr uint16_t kPadRightShoulder = 0x0200;
constexpr uint16_t kPadX = 0x4000;
constexpr float kSpreadRelaxPerSecond = 2.0f;
constexpr float kKickRisePerSecond = 20.0f;  // of the target: the kick is up within 1/20 s
constexpr float kYawKickPerSecond = 15.0f;

const std::string& StateName(const Weapon& weapon)
{
    static const std::string kNone;
    return weapon.currentState ? weapon.currentState->name : kNone;
}

bool ReloadableState(const std::string& name)
{
    return name == "IDLE" || name == "AIM" || name.rfind("WALK", 0) == 0;
}

void EaseKickPitch(Weapon& weapon, float dt)
{
    float& kick = weapon.kickPitch;
    float& target = weapon.kickPitchTarget;
    // A negative recoil (the data allow it) holds the kick once it is down at its target, where
    // rising by a share of a negative target would only drive it further down without end.
    if (target < 0.0f && kick <= target) {
        kick = target;
        return;
    }
    if (target >= kick) {
        kick += target * kKickRisePerSecond * dt;
        if (kick < target)
            return;
        kick = target;
        if (target >= 0.0f)
            target = 0.0f;
    }
    // A negative target is reached from above at the recovery speed; it never returns to 0.
    kick -= weapon.recoilRecovery * dt;
    if (kick <= target)
        kick = target;
}

void EaseKickYaw(Weapon& weapon, float dt)
{
    float& kick = weapon.kickYaw;
    float& target = weapon.kickYawTarget;
    if (kick < target) {
        kick = std::min(kick + kYawKickPerSecond * dt, target);
        if (target > 0.0f && kick >= target)
            target = 0.0f;
    } else if (kick > target) {
        kick = std::max(kick - kYawKickPerSecond * dt, target);
        if (target < 0.0f && kick <= target)
            target = 0.0f;
    }
}

MD3* MD3ViewModel(Weapon& weapon)
{
    if (!weapon.viewModel || weapon.viewModel->kind != 1)
        return nullptr;
    return dynamic_cast<MD3*>(weapon.viewModel);
}

}  // namespace

void Weapon::Update(float dt)
{
    Entity::Update(dt);
    spreadAccumulator = std::max(0.0f, spreadAccumulator - kSpreadRelaxPerSecond * dt);
    ReadAttackInput(*this);
    EaseKickPitch(*this, dt);
    EaseKickYaw(*this, dt);
    if (flashTimer > 0.0f)
        flashTimer = std::max(0.0f, flashTimer - dt);

    // Nothing a content file writes may take the frame down.
    try {
        ExecuteWeaponActions(*this);
    } catch (const std::exception& error) {
        Log(std::string("Weapon frame action failed: ") + error.what() + "\n");
    }

    BlendViewOffset(*this);
    if (MD3* model = MD3ViewModel(*this)) {
        model->muzzleTime -= dt;
        if (model->muzzleTime <= 0.0f)
            model->muzzleOn = false;
    }
}

void ReadAttackInput(Weapon& weapon)
{
    const Player* player = RunningPlayer();
    if (!player || player->switchDirection != 0 || player->health <= 0 || !weapon.ready || !gSettings
        || !gSettings->mouseenabled || !gRenderer)
        return;
    const InputState& input = gRenderer->input;
    if (input.IsMouseButtonDown(gSettings->fire) || input.IsPadButtonDown(kPadRightShoulder))
        weapon.TryAttack(false);
    if (input.IsMouseButtonDown(gSettings->altfire) || input.IsPadButtonDown(kPadLeftShoulder))
        weapon.TryAttack(true);
    if (input.WasKeyPressed(gSettings->reload) || input.IsPadButtonDown(kPadX)) {
        if (ReloadableState(StateName(weapon)) && weapon.magazine != weapon.magazineSize
            && weapon.magazine != weapon.ammo) {
            weapon.SetState("RELOAD", false, false);
            weapon.reloadDone = false;
            weapon.reloadPending = true;
        }
    }
}

void BlendViewOffset(Weapon& weapon)
{
    if (!weapon.currentState)
        return;
    bool switched = false;
    auto count = [&] { return StateFrameCount(*weapon.currentState); };
    if (weapon.frameIndex + 1 >= count() && weapon.currentState->name == "HOLSTER"
        && weapon.currentState->next == "IDLE") {
        weapon.hiddenDraws = 2;
        weapon.SetState("IDLE", false, false);
        switched = true;
    }
    const EntityState& state = *weapon.currentState;
    const uint32_t i = weapon.frameIndex;
    const uint32_t n = count();
    uint32_t j = 0;
    if (i + 1 < n)
        j = i + 1;
    else if (!switched
             && (state.next.empty() || ((state.name == "HOLSTER" || state.name == "DRAW") && state.next == "IDLE")))
        j = n == 0 ? 0 : n - 1;
    const StateFrame& a = StateFrameAt(state, i);
    const StateFrame& b = StateFrameAt(state, j);
    const float t = (weapon.firstFrameAtStateRate ? state.rate : a.rate) * weapon.frameTimer;
    for (int k = 0; k < 3; ++k) {
        const float from = a.viewOffset[k];
        const float to = b.viewOffset[k];
        const float blended = (from == to || t == 0.0f) ? from : from + (to - from) * t;
        (k == 0   ? weapon.currentViewOffset.x
         : k == 1 ? weapon.currentViewOffset.y
                  : weapon.currentViewOffset.z) = blended;
    }
}
