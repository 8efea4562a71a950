#pragma once
// The demo menu's labels as demo/tools/make_menu.py places them on the 1280 x 720 window: a
// label's left edge (its middle for the centred slot labels) at x, its middle at y.
#include <SFML/Graphics/Rect.hpp>

inline const sf::IntRect kNewGame{100, 220, 300, 60};
inline const sf::IntRect kLoad{100, 280, 300, 60};
inline const sf::IntRect kSave{460, 220, 300, 60};
inline const sf::IntRect kReturn{460, 280, 300, 60};
inline const sf::IntRect kSlot1{380, 190, 200, 60};
// The part of kSlot1 that no label of the main page reaches (its "Save" starts at x 460): ink there
// shows a slot page.
inline const sf::IntRect kSlot1Alone{380, 190, 70, 60};
inline const sf::IntRect kLoadQuick{460, 450, 300, 60};
