#pragma once
// One picture, video frame, click area or text label of a visual-novel scene, with its ordered
// components (fades, moves, buttons, click areas, labels).
#include <SFML/Graphics/Sprite.hpp>

#include <cstdint>
#include <string>

#include "entities/entity_controller.h"

class VNObject : public Controllable {
public:
    // At (0, 0), depth 0, no pointer; the reference size is the window size in the settings now.
    VNObject();

    // Deletes the components that are done (from the back), then updates the others in order.
    virtual bool Update(float dt);
    // The sprite placed and scaled from the reference size to the window's, then the components;
    // the scale is set back afterwards and the position stays where it was drawn.
    virtual bool Draw();
    // The "object" line, and one "controller" line per component after a line break each. The
    // object line ends in a blank only when there are no components.
    virtual std::string Save() const;
    // Reads an "object" line; a line `IsVNObjectLine` refuses changes nothing and gives false.
    // The texture is not touched: the scene finds it again by name.
    virtual bool Load(const std::string& line);

    std::string name;  // for a picture, its image name in the scene's texture table
    float x = 0.0f;    // window pixels
    float y = 0.0f;
    sf::Sprite sprite;  // its texture belongs to the scene; its colour's alpha is the opacity
    float referenceWidth = 0.0f;
    float referenceHeight = 0.0f;
    float depth = 0.0f;  // larger lies further behind
    bool removePending = false;
    int32_t pointerState = 0;  // 0 no pointer, 1 over it, 2 held pressed over it
};

// Larger depths first: the scene draws the objects furthest behind first.
bool CompareVNObjectDepth(const VNObject* a, const VNObject* b);
