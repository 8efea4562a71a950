// A collectable object of the level: a sprite (or a model) that the player takes by walking into
// it, or with the use key when the game asks for it. The kinds differ only in what Apply gives; one
// that cannot be used (full health, full ammunition) stays and is tried again while in reach.
#pragma once

#include <cstdint>
#include <memory>

#include "entities/entity.h"
#include "media/mesh/mesh.h"

namespace sf {
class Texture;
}
class Player;

class Pickup : public Entity {
public:
    // The sprite quad: the game's pickup size square when it is above 0, else 0.4 of the image's
    // pixels, in whole units. A missing image gives an empty quad.
    explicit Pickup(const sf::Texture* image = nullptr);
    ~Pickup() override;

    // Records its cell on the first update; then, while in reach, takes itself when the player
    // walks in or, with use-to-pick, presses use. A pickup that Apply used up leaves its taken
    // record in the running level, which deletes it after this update.
    void Update(float dt) override;
    // The sprite facing the player or turned with the camera; a model instead when it has one.
    void Draw() override;
    // Gives what the pickup holds and sets taken when the player could use it.
    virtual void Apply() {}

    // Height ranges overlapping, ends included, and less than 24 units apart across the floor.
    bool InReach(const Player& by) const;

    std::unique_ptr<Mesh> quad;
    const sf::Texture* texture = nullptr;  // not owned
    Player* player = nullptr;              // the level's player, not owned
    bool taken = false;                    // used up: the level deletes it
    bool placed = false;                   // its cell has been recorded

protected:
    // Taken: the flag, the player's pickup flash and the sound, at the listener.
    void UseUp(Sound* sound);
};
