#pragma once
// Slides its object from where it stands at the first update to a place on the 1280 x 720
// reference screen ("left"/"center"/"right", "top"/"center"/"bottom" or whole numbers).
#include "frontend/vn/vn_timed_controller.h"

class VNMoveComponent : public VNTimedController {
public:
    // The value runs from 0 to 1 as the share of the way; the screen scales multiply the target.
    VNMoveComponent(std::string xText, std::string yText, float screenScaleX, float screenScaleY, float duration);

    // The first update takes the start and the target; a place that is neither a word nor a whole
    // number ends the move there, the object left in place, with a line in "Startup.log".
    bool Update(float dt) override;
    // Puts the owner at the target at once.
    void Finish() override;

    std::string xText;
    std::string yText;
    float screenScaleX;
    float screenScaleY;
    float startX = 0.0f;
    float startY = 0.0f;
    float targetX = 0.0f;
    float targetY = 0.0f;
    float reserved = 0.0f;  // kept in the save line, never used

protected:
    void ReadFields(const std::vector<std::string>& words) override;
    void SaveFields(SaveWords& words, std::string& layout) const override;

private:
    // False when a text is no place.
    bool ResolveTarget();
};
