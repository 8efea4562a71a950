// The menu's elements: what the menu script's commands make, drawn in list order through the
// menu's one shared text, on the 1280 x 720 reference screen scaled to the window.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>

namespace sf {
class Text;
}
class Menu;
class Button;

// How the elements tell the menu what the pointer and the clicks did.
extern int32_t NextElementId;     // the id the next element takes
extern int32_t HoveredElementId;  // the element under the pointer, -1 for none
extern int32_t MenuSoundRequest;  // 1 the click sound, 2 the limit sound, 0 none
extern Button* ClickedButton;     // the button whose click last ran its action

// Whether a click can do something with the action word: the words Element::Action knows, the
// key-binding form and the save and load slots. The menu script reports any other.
bool IsMenuAction(const std::string& action);

// The page number of elements shown on every page.
inline constexpr int32_t kEveryPage = -1;
// Whether a menu page has that number (0, one an action opens, or every page): an element on any
// other page never shows, and the menu script reports it.
bool IsMenuPage(int32_t page);

class Element {
public:
    // kind 1 for a button, 0 for every other element.
    Element(Menu& menu, float x, float y, std::string action, int32_t page, int32_t kind);
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    virtual void Draw() {}
    // The click handler: called right after Draw in a frame with a click.
    virtual void Update() {}
    // What a click on a button does with its action word (element_action.cpp): a key-binding
    // capture ("input|" and a binding), a page, leaving or resuming the game, a new game, "exit"
    // and "apply". Any other word does nothing.
    virtual void Action();

    // On the menu's current page, or on every page (-1).
    bool OnShownPage() const;

    float x;
    float y;
    std::string action;
    int32_t page;
    int32_t id;
    int32_t kind;
    sf::Text* text;  // the menu's shared text
    sf::String label;

protected:
    // (x, y) on the window.
    sf::Vector2f ScreenPosition() const;
    // The shared text in black at shadow, then in the menu's text colour at place.
    void DrawShadowed(sf::Vector2f place, sf::Vector2f shadow) const;
    // The label centred on (x, y) at scale 1, its shadow one pixel down and right; the shared text
    // is left at the label's place.
    void DrawCentredLabel() const;

    Menu& menu_;
};

// The pointer on the window: left <= x < left + width and top <= y < top + height.
bool PointerIn(const sf::FloatRect& area);
