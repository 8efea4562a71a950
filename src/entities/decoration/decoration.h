#pragma once
// A static or breakable object of a level (furniture, lamps, barrels): an enemy that neither moves
// nor fights. It keeps the enemy's health, damage, drop and death, has three states of its own and
// draws itself as a camera-facing sprite or a model. A ceiling decoration moves up under the first
// solid tile above it on its first update.
#include <SFML/System/Vector2.hpp>
#include <cstdint>

#include "entities/enemy/enemy.h"

class Decoration : public Enemy {
public:
    // The enemy's arguments. Its states and controllers are replaced: "IDLE", "DEATH" and "DEAD",
    // and the AI, billboard and model controllers (the creator drops the drawing one it does not need).
    Decoration(const sf::Texture* texture, float size);
    // Deletes the model when it is the decoration's own copy.
    ~Decoration() override;

    void OnFirstUpdate() override { SnapToLayer(); }
    // With snapLayer 1 (and the snap flag the factory clears for spawned objects): the top goes
    // under the first tile of storeys 1 to 3 above the decoration that is a wall block or a plate.
    void SnapToLayer();
    // Takes 75 to 124 % of amount. Broken: recorded in the level, the break sound; else the damage
    // sound at most every 0.25 s. The AI switches a broken decoration to "DEATH".
    virtual void Break(int32_t amount);

    bool alwaysInView = false;     // the level's view-range and sight tests always pass
    Sound* damageSound = nullptr;  // the definition's, not owned
    Sound* breakSound = nullptr;
    int16_t snapLayer = 0;  // 1: hang under the first solid tile above
    // The vertices of the model geometry merged into a level chunk mesh: first, and one past the last,
    // in the part of mergedTexture of chunk mergedChunk. The chunk is kept rather than found again by
    // position, since a moved decoration may stand over another chunk.
    uint32_t mergedFirstVertex = 0;
    uint32_t mergedEndVertex = 0;
    sf::Vector2i mergedChunk{-1, -1};
    const sf::Texture* mergedTexture = nullptr;
};
