#pragma once
// A component that runs a value from `from` to `to` over a duration, for the fade and the move.
#include "frontend/vn/vn_controller.h"

class VNTimedController : public VNController {
public:
    // Speed 1 / duration; a duration of 0, below 0 or nan gives speed 0, which never moves on
    // its own (only Finish ends it).
    VNTimedController(float from, float to, float duration);

    // Disabled: false, nothing changes. Else the value from the progress reached last frame, then
    // the progress moved on; passing 1 sets the value to `to` and finishes.
    bool Update(float dt) override;

    float from;
    float to;
    float progress = 0.0f;
    float value;
    float speed;

protected:
    void ReadFields(const std::vector<std::string>& words) override;
    void SaveFields(SaveWords& words, std::string& layout) const override;
};
