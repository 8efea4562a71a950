/*
 * Updates, draws, saves and restores one scene object together with its components. Update and
 * Draw walk the inherited component list, while Save writes the object's own line and then a line
 * for each VNController in that list. Load restores just the object's own fields, once the check
 * from vn_save_fields.h has accepted the line, and leaves the component list as it is.
 */
#include "frontend/vn/vn_object.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include "core/settings/settings.h"
#include "core/text/saved_text.h"
#include "frontend/vn/vn_controller.h"
#include "frontend/vn/vn_save_fields.h"
#include "media/renderer/renderer.h"

VNObject::VNObject() : referenceWidth(gSettings->width), referenceHeight(gSettings->height) {}

bool VNObject::Update(float dt)
{
    // Counting down keeps the indexes still to be visited valid when a removal shortens the list.
    // A component that becomes done during the updates below stays until the next call, so a Draw
    // in between still includes it.
    for (std::size_t i = controllers.size(); i-- > 0;) {
        const auto* component = dynamic_cast<const VNController*>(controllers[i]);
        if (component && component->done)
            RemoveController(controllers[i]);
    }
    for (EntityController* component : controllers)
        component->Update(dt);
    return true;
}

bool VNObject::Draw()
{
    const sf::Vector2f scale = sprite.getScale();
    const float width = gSettings->width;
    const float height = gSettings->height;
    // The subtracted part is scale * (1 - uiScale), which vanishes at an interface scale of 1.
    // With x 640, a reference width of 1280 and a window 1920 wide, the sprite then lands at 960.
    sprite.setPosition((x - (scale.x - scale.x * gSettings->uiScaleX)) / referenceWidth * width,
                       (y - (scale.y - scale.y * gSettings->uiScaleY)) / referenceHeight * height);
    sprite.setScale(scale.x / referenceWidth * width, scale.y / referenceHeight * height);
    gRenderer->window->draw(sprite);  // without a texture it draws nothing
    for (EntityController* component : controllers)
        component->Draw();
    // Without this the window scaling would compound from frame to frame and also reach the save
    // line.
    sprite.setScale(scale);
    return true;
}

std::string VNObject::Save() const
{
    SaveWords words = {"object",
                       name,
                       SaveNumber(x),
                       SaveNumber(y),
                       SaveNumber(sprite.getScale().x),
                       SaveNumber(sprite.getScale().y),
                       SaveNumber(depth),
                       SaveFlag(removePending),
                       SaveInteger(pointerState)};
    if (controllers.empty())
        words.emplace_back();  // the line then ends in a blank
    std::string lines = JoinSaveWords(words, "ttfffffii", SceneObjectWhat(name));
    for (const EntityController* component : controllers)
        if (const auto* saved = dynamic_cast<const VNController*>(component))
            lines += "\n" + saved->Save();
    return lines;
}

bool VNObject::Load(const std::string& line)
{
    // The check guarantees at least nine words, so the fixed indexes 1 to 8 below need no size
    // test of their own.
    if (!IsVNObjectLine(line))
        return false;
    const std::vector<std::string> words = SplitSavedLine(line);
    name = words[1];
    x = ReadDecimal(words[2]);
    y = ReadDecimal(words[3]);
    sprite.setScale(ReadDecimal(words[4]), ReadDecimal(words[5]));
    depth = static_cast<float>(ReadWhole(words[6]));
    removePending = ReadWhole(words[7]) != 0;
    pointerState = ReadWhole(words[8]);
    return true;
}

bool CompareVNObjectDepth(const VNObject* a, const VNObject* b)
{
    return a->depth > b->depth;
}
