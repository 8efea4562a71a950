/*
 * Rebuilds a component from its saved line and attaches it to an object. The type word picks the
 * class, the constructor gets neutral arguments, and Load then replaces them with the saved
 * fields. A new component class needs its type word added here, or its lines give null.
 */
#include "frontend/vn/vn_controller_lines.h"

#include "frontend/vn/vn_button_component.h"
#include "frontend/vn/vn_carea_component.h"
#include "frontend/vn/vn_fade_component.h"
#include "frontend/vn/vn_label_component.h"
#include "frontend/vn/vn_move_component.h"
#include "frontend/vn/vn_object.h"
#include "frontend/vn/vn_save_fields.h"

std::unique_ptr<VNController> MakeVNController(const std::string& typeWord)
{
    if (typeWord == "FADE")
        return std::make_unique<VNFadeComponent>(0.0f, 0.0f, 0.0f);
    if (typeWord == "MOVE")
        return std::make_unique<VNMoveComponent>("0", "0", 0.0f, 0.0f, 0.0f);
    if (typeWord == "BUTTON")
        return std::make_unique<VNButtonComponent>("", std::vector<std::string>{});
    if (typeWord == "CAREA")
        return std::make_unique<VNCAreaComponent>(0.0f, 0.0f, 0.0f, 0.0f, "", std::vector<std::string>{});
    if (typeWord == "LABEL")
        return std::make_unique<VNLabelComponent>(sf::Vector2f(1.0f, 1.0f), sf::String(), 0, sf::Color::White);
    return nullptr;
}

VNController* AddVNControllerFromLine(VNObject& object, const std::string& line)
{
    if (!IsVNControllerLine(line))
        return nullptr;
    std::unique_ptr<VNController> component = MakeVNController(VNControllerTypeWord(line));
    if (!component)
        return nullptr;
    // Set before Load because reading may touch the owner: a label turns its object's sprite
    // white, and skips that step while it has no owner.
    component->owner = &object;
    // On a refused line the unique_ptr destroys the component, and the object's controllers are
    // unchanged.
    if (!component->Load(line))
        return nullptr;
    // From release on, the unique_ptr no longer deletes the component; it is in the object's
    // hands.
    return static_cast<VNController*>(object.AddController(component.release()));
}
