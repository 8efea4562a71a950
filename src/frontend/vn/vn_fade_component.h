#pragma once
// Fades its object's opacity; a fade to 0 that ends takes the object away.
#include "frontend/vn/vn_timed_controller.h"

// The alpha of a fade value: the low byte of value x 255 truncated toward zero.
uint8_t FadeAlpha(float value);

class VNFadeComponent : public VNTimedController {
public:
    VNFadeComponent(float from, float to, float duration);

    // The timed step, then the owner's colour white with the value's alpha.
    bool Update(float dt) override;
    // The final alpha at once; a fade to 0 marks the owner for removal.
    void Finish() override;
};
