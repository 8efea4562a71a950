// Raw mouse motion or the right stick into the view's yaw and pitch, and the sway that lets the
// weapon view lag behind quick turns.
#include <algorithm>
#include <cmath>

#include "core/input/input_state.h"
#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "entities/player/player_controllers.h"
#include "entities/player/player_input_keys.h"
#include "entities/running_level.h"
#include "media/renderer/renderer.h"
#include "world/map.h"

using namespace PlayerKeys;

namespace {

// The step is scaled by neither frame time nor update count, so stick turning adds up once per
// update.
constexpr float kLookStep = 0.025f;  // degrees per count at sensitivity 1
constexpr float kStickFull = 0.95f;  // beyond this deflection the stick turns faster
constexpr float kStickFast = 30.0f;
constexpr float kStickSlow = 20.0f;
// Both history vectors must hold at least this many samples, as the loops below index them
// unchecked.
constexpr int kInertiaSamples = 10;
constexpr float kInertiaShare = 0.4f;
constexpr float kSwayLimit = 20.0f;

void GrabCursor(bool grab)
{
    if (gRenderer->window)
        gRenderer->window->setMouseCursorGrabbed(grab);
}

// The sensitivities are stored as reciprocals; 0 turns nothing rather than dividing by it.
float Step(float counts, float storedSensitivity, float speed)
{
    // With a stored 0.5, 10 counts at speed 1 give 10 / 0.5 * 0.025 = 0.5 degrees; a smaller
    // stored value turns faster.
    return storedSensitivity != 0.0f ? counts / storedSensitivity * kLookStep * speed : 0.0f;
}

float Sum(const std::vector<float>& samples)
{
    float sum = 0.0f;
    for (int i = 0; i < kInertiaSamples; ++i)
        sum += samples[static_cast<std::size_t>(i)];
    return sum;
}

// Drops the oldest sample. The last slot keeps a stale copy, so the caller must write the new
// sample there before summing.
void Shift(std::vector<float>& samples)
{
    std::copy(samples.begin() + 1, samples.begin() + kInertiaSamples, samples.begin());
}

// The weapon view trails the last ten look steps, by the view model's own factor.
void FeedInertia(Player& player, float yawSample, float pitchSample, bool pitchLocked)
{
    const Weapon* weapon = WeaponInHand(&player);
    const float k = weapon && weapon->hasViewModel ? weapon->inertiaScale : 1.0f;
    const float scale = k * gSettings->weaponinertiascale;
    Shift(player.yawHistory);
    if (pitchLocked)
        std::fill(player.pitchHistory.begin(), player.pitchHistory.begin() + kInertiaSamples, 0.0f);
    else
        Shift(player.pitchHistory);
    player.yawHistory[kInertiaSamples - 1] = yawSample * -kInertiaShare * scale;
    player.pitchHistory[kInertiaSamples - 1] = pitchLocked ? 0.0f : pitchSample * kInertiaShare * scale;
    // The sway is the mean of ten samples: a lone yaw step of 10 degrees at scale 1 stores -4 and
    // gives -0.4 until it leaves the history.
    player.swayX = Sum(player.yawHistory) * 0.1f;
    // Close to straight up or down the vertical sway is not recomputed and keeps its last value.
    if (player.rotation.x > -89.0f && player.rotation.x < 89.0f)
        player.swayY = Sum(player.pitchHistory) * 0.1f;
    // A negative inertia scale would put the clamp's lower bound above its upper one, hence the
    // absolute value.
    const float limit = std::fabs(kSwayLimit * k);
    player.swayX = std::clamp(player.swayX, -limit, limit);
    player.swayY = std::clamp(player.swayY, -limit, limit);
}

void Turn(Player& player, const InputState& input, const Map* map)
{
    float dx = static_cast<float>(RawMouseDelta.x);
    float dy = static_cast<float>(RawMouseDelta.y);
    // Taken and cleared before the tests below, so motion dropped while blocked is not applied
    // later.
    RawMouseDelta = {};
    if ((Blocked(input) && input.relativeMouse) || !input.hasFocus)
        dx = dy = 0.0f;
    // The stick counts only in a frame without mouse motion. It yields the same kind of counts:
    // 0.9 gives 18, full deflection 30.
    if (dx == 0.0f && dy == 0.0f) {
        const float u = Stick(input.padState.rightX);
        const float v = Stick(input.padState.rightY);
        dx = -u * (std::fabs(u) > kStickFull ? kStickFast : kStickSlow);
        dy = v * (std::fabs(v) > kStickFull ? kStickFast : kStickSlow);
    }
    GrabCursor(input.hasFocus);

    const float yawStep = Step(dx, gSettings->mousex, gSettings->lookSpeedX);
    const float pitchStep = Step(dy, gSettings->mousey, gSettings->lookSpeedY);
    const float sx = gSettings->invertx ? -1.0f : 1.0f;
    const float sy = gSettings->inverty ? -1.0f : 1.0f;
    // The remainder keeps its sign, so both angles stay between -360 and 360 and may be negative:
    // -359.5 - 1 becomes -0.5.
    player.rotation.x = std::fmod(player.rotation.x + sy * pitchStep, 360.0f);
    player.rotation.y = std::fmod(player.rotation.y + sx * yawStep, 360.0f);

    const bool verticalLook = !gGameResources || gGameResources->gameInfo.verticalLook;
    const bool pitchLocked = gSettings->mousey == 0.0f || (map && map->playerRetro) || !verticalLook;
    // Zeroed after the step was added, so a locked view also loses any pitch it had before.
    if (pitchLocked)
        player.rotation.x = 0.0f;
    if (gSettings->weaponinertia)
        FeedInertia(player, sx * yawStep, sy * pitchStep, pitchLocked);
}

}  // namespace

// Runs in the second controller pass, which Player::Update skips for a dead player.
bool PlayerMouseLookController::LateUpdate(float)
{
    auto* player = dynamic_cast<Player*>(owner);
    if (!player || !gRenderer || !gSettings || gRenderer->mouseLookSuspended)
        return true;
    const InputState& input = gRenderer->input;
    const Map* map = RunningLevel();
    if (!input.hasFocus || (map && map->playerTurn)) {
        // Key turning leaves the mouse out; its motion must not pile up meanwhile.
        RawMouseDelta = {};
        GrabCursor(input.hasFocus);
    } else {
        Turn(*player, input, map);
    }
    // Also runs when Turn did not, so a leftover sway halves each frame and dies away.
    player->swayX *= 0.5f;
    player->swayY *= 0.5f;
    const float limit = std::fabs(gSettings->maxPitch);
    // Pitch is limited only here, after the sway has taken the full step.
    player->rotation.x = std::clamp(player->rotation.x, -limit, limit);
    return true;
}
