// The timed movers of a sequence: progress, the skip test and the pose between start and end.
#include <cmath>

#include "core/settings/settings.h"
#include "entities/entity.h"
#include "entities/running_level.h"
#include "media/renderer/renderer.h"
#include "platform/input/gamepad.h"
#include "script/sequence.h"
#include "world/map.h"

namespace {

// A frame time long enough to end any action at once.
constexpr float kSkippedTime = 1000000.0f;

// A key (codes 0 to 99) or the fire button went down this frame with focus and input open, or
// pad button A or B is held.
bool SkipAsked()
{
    if (!gRenderer)
        return false;
    const InputState& input = gRenderer->input;
    const bool open = input.blockTimer <= 0.0f;
    const bool pressed =
        open && (input.AnyKeyPressed(false) || (gSettings && input.MouseButtonWentDown(gSettings->fire)));
    return pressed || input.IsPadButtonDown(PadButton::A | PadButton::B);
}

// In double precision, so that ends far apart cannot overflow the difference: the result lies
// between the two.
float Between(float start, float end, float t)
{
    if (start == end)
        return start;
    const double s = start;
    return static_cast<float>(s + (static_cast<double>(end) - s) * static_cast<double>(t));
}

// t exactly 0 and 1 give the ends whole; equal components stay as they are.
sf::Vector3f Interpolated(const sf::Vector3f& start, const sf::Vector3f& end, float t)
{
    if (t == 0.0f)
        return start;
    if (t == 1.0f)
        return end;
    return {Between(start.x, end.x, t), Between(start.y, end.y, t), Between(start.z, end.z, t)};
}

}  // namespace

bool SequenceAction::Update(float dt)
{
    progress += dt * speed;
    if (progress <= 1.0f)
        return false;
    progress = 1.0f;
    finished = true;
    return true;
}

bool SequenceAction::Advance(float dt)
{
    if (skippable && SkipAsked())
        dt = kSkippedTime;
    // No time passing adds nothing, also at an infinite speed (an action without "time").
    if (dt != 0.0f)
        progress += dt * speed;
    if (progress > 1.0f) {
        progress = 1.0f;
        finished = true;
        return true;
    }
    return false;
}

sf::Vector3f SequenceAction::PositionNow() const
{
    return Interpolated(startPosition, endPosition, progress);
}

sf::Vector3f SequenceAction::RotationNow() const
{
    return Interpolated(startRotation, endRotation, progress);
}

bool EntityMover::Update(float dt)
{
    const bool ended = Advance(dt);
    if (!target)
        return ended;
    const sf::Vector3f position = PositionNow();
    target->position = {position.x, position.y, -position.z};
    target->rotation = RotationNow();
    target->SetState(ended ? endState : startState, false, false);
    return ended;
}

bool CameraMover::Update(float dt)
{
    Map* level = RunningLevel();
    if (gRenderer)
        gRenderer->sequenceCamera = 1;
    if (blockInput && level)
        level->sequenceBlocksInput = true;
    const bool ended = Advance(dt);
    if (gRenderer) {
        const sf::Vector3f position = PositionNow();
        const sf::Vector3f rotation = RotationNow();
        gRenderer->cameraPosition = {position.x, position.y, position.z};
        gRenderer->pitch = rotation.x;
        gRenderer->yaw = rotation.y;
        gRenderer->roll = rotation.z;
        if (ended)
            gRenderer->sequenceCamera = 0;
    }
    if (ended && blockInput && level)
        level->sequenceBlocksInput = false;
    return ended;
}
