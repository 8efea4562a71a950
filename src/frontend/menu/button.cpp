/*
 * Builds, draws and clicks the menu's text buttons. The constructor settles the label from the
 * action: slot buttons get stars and key-binding buttons the name of the bound key. Draw and
 * Update both take their hit rectangle from MeasureHitArea, so what lights up is also what can be
 * clicked. Both also skip buttons that are hidden or on another page.
 */
#include "frontend/menu/button.h"

#include <SFML/Graphics/Text.hpp>

#include "core/pack/file_exists.h"
#include "core/text/tokenize.h"
#include "core/vars/key_bindings.h"
#include "frontend/menu/menu.h"
#include "media/renderer/renderer.h"

namespace {
constexpr float kHoverScale = 1.15f;
// The hovered label's origin, in parts of its measured size: it grows about its middle.
constexpr float kHoverOrigin = 0.0375f;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}
}  // namespace

// The tests are independent and match anywhere in the action: "saveslot3" gives
// "Saves/Slot3.save", and an action without any of these words gives an empty list.
std::vector<std::string> SlotFilesOf(const std::string& action)
{
    std::vector<std::string> files;
    // Only the last character names the slot: "saveslot12" is slot 2.
    if (Contains(action, "loadslot") || Contains(action, "saveslot"))
        files.push_back("Saves/Slot" + std::string(1, action.back()) + ".save");
    if (Contains(action, "loadquick") || Contains(action, "savequick"))
        files.push_back("Saves/SlotQuick.save");
    if (Contains(action, "loadauto") || Contains(action, "saveauto"))
        files.push_back("Saves/SlotAuto.save");
    return files;
}

sf::String StarredWhenSaved(const sf::String& label, const std::vector<std::string>& files)
{
    sf::String starred = label;
    // Each file found adds its own pair of stars, so two existing files turn "A" into "**A**".
    for (const std::string& file : files)
        if (FileExists(file, FileLookup::PackThenDisk, ExistsMode::Refresh))
            starred = "*" + starred + "*";
    return starred;
}

Button::Button(Menu& menu, const sf::String& label, float x, float y, std::string action, int32_t page)
    : Element(menu, x, y, std::move(action), page, 1)
{
    this->label = label;
    const std::vector<std::string> slotFiles = SlotFilesOf(this->action);
    if (!slotFiles.empty()) {
        this->label = StarredWhenSaved(label, slotFiles);
        centred = 1;
    }
    // The part after the first bar names the binding, and its display name replaces the label that
    // was passed in.
    if (this->action.starts_with("input|")) {
        this->label = GetBindingName(Tokenize(this->action, '|')[1]);
        centred = 1;
    }
}

bool Button::Hidden() const
{
    // Whole actions are compared, so "saveslot1" stays visible without a level.
    return !LevelLoaded() && (action == "save" || action == "return");
}

sf::FloatRect Button::MeasureHitArea()
{
    text->setString(label);
    // The text object keeps its transform from earlier drawing, and a leftover hover scale or
    // origin would distort the bounds.
    text->setOrigin(0.0f, 0.0f);
    text->setScale(1.0f, 1.0f);
    text->setPosition(ScreenPosition());
    const sf::FloatRect global = text->getGlobalBounds();
    const sf::FloatRect local = text->getLocalBounds();
    // A centred label 100 wide moves left by 50; the vertical shift by half the height applies to
    // both kinds.
    const float c = centred == 1 ? global.width / 2.0f : 0.0f;
    return {global.left - c, global.top - local.height / 2.0f, global.width, global.height};
}

void Button::Draw()
{
    if (Hidden() || !OnShownPage())
        return;
    // Measured at scale 1 even while hovered, so the enlarged label does not widen its own hit
    // area and flicker at the edge.
    const sf::FloatRect area = MeasureHitArea();
    const float width = area.width;
    const float height = area.height;
    const float c = centred == 1 ? width / 2.0f : 0.0f;
    float scale = 1.0f;
    sf::Vector2f origin(0.0f, 0.0f);
    if (!menu_.capturingKey && enabled && PointerIn(area)) {
        HoveredElementId = id;
        scale = kHoverScale;
        origin = {kHoverOrigin * width, kHoverOrigin * height};
    } else if (HoveredElementId == id) {
        HoveredElementId = -1;
    }
    text->setOrigin(origin);
    text->setScale(scale, scale);
    // The offset grows with the scale: a centred label 200 wide starts 100 left of its place, or
    // 115 when hovered.
    const sf::Vector2f place = ScreenPosition() - sf::Vector2f(c * scale, height * scale / 2.0f);
    DrawShadowed(place, place - sf::Vector2f(1.0f, 1.0f));
    text->setScale(1.0f, 1.0f);
    text->setOrigin(0.0f, 0.0f);
}

// The mouse button is not tested here, so a call with the pointer inside counts as a click. A
// disabled button is still drawn but does not react.
void Button::Update()
{
    if (!enabled || Hidden() || !OnShownPage() || menu_.capturingKey)
        return;
    if (!PointerIn(MeasureHitArea()))
        return;
    MenuSoundRequest = 1;
    // Set before Action runs, so that the action can tell which button started it.
    ClickedButton = this;
    Action();
}
