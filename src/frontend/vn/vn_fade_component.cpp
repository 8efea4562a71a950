/*
 * Turns the value of the timed base class into the alpha of the owner's sprite, step by step or at
 * once.
 */
#include "frontend/vn/vn_fade_component.h"

#include <cmath>

#include "frontend/vn/vn_object.h"

// The result wraps instead of clamping: 0.5 gives 127, 2 gives 510 and so 254, and -1 gives -255
// and so 1. Infinite values and NaN give 0.
uint8_t FadeAlpha(float value)
{
    // In double, where every float has its integer part exactly; nothing out of range converts.
    const double whole = std::trunc(static_cast<double>(value * 255.0f));
    if (!std::isfinite(whole))
        return 0;
    double low = std::fmod(whole, 256.0);
    if (low < 0.0)
        low += 256.0;
    return static_cast<uint8_t>(low);
}

VNFadeComponent::VNFadeComponent(float from, float to, float duration) : VNTimedController(from, to, duration)
{
    name = "CONTROLLER:FADE";
    typeWord = "FADE";
}

bool VNFadeComponent::Update(float dt)
{
    if (!VNTimedController::Update(dt))
        return false;
    Object()->sprite.setColor(sf::Color(255, 255, 255, FadeAlpha(value)));
    return true;
}

void VNFadeComponent::Finish()
{
    if (!enabled)
        return;
    Object()->sprite.setColor(sf::Color(255, 255, 255, FadeAlpha(to)));
    // The test is on the exact target: a fade to 0.001 also ends at alpha 0 but leaves the object
    // in place.
    if (to == 0.0f)
        Object()->removePending = true;
    done = true;
}
