// Least player: what the level record, the level build, the game states and the renderer read of it.
#pragma once

#include <SFML/Graphics/Color.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/input/typed_text_ring.h"
#include "entities/entity.h"
#include "entities/player_carry_over.h"
#include "entities/weapon_stub.h"

class Player : public Entity {
public:
    // Kind 8, health 100, the sizes and speed of "Player.dat" and the settings' eye height.
    Player();

    // Configuring the slots from their definitions and switching weapons come with the weapons
    // themselves; until then these calls are only recorded in EntityCallLog.
    void SetupWeapons();
    void SelectWeapon(int32_t slot);

    float standHeight = 0.0f;  // the height it returns to after crouching
    float moveSpeed = 0.0f;
    float jumpSpeed = 256.0f;
    float useReach = 0.0f;  // reach of the use key beyond the radius
    float speedFactor = 1.0f;    // walking-speed factor that frame actions set
    int32_t cycleIndex = 0;      // the weapon index the weapon cycling has reached
    int32_t currentWeapon = -1;  // none
    std::array<bool, 3> keys{};  // keys 1 to 3 held

    // The running level's tile layers, for its movement and sight.
    const std::vector<MapLayer>* tileLayers = nullptr;
    std::vector<Weapon> weapons = std::vector<Weapon>(kWeaponSlots);

    std::unique_ptr<TypedTextRing> typedText = std::make_unique<TypedTextRing>();
    void* usedObject = nullptr;  // what the player touched last
    int32_t usedIndexA = -1;
    int32_t usedIndexB = -1;
    float zoom = 0.0f;  // percent of the field of view taken away
    bool flashlightOn = false;
    sf::Color flashlightColour = sf::Color::White;
    float flashlightRange = 1.0f;   // reach factor of the flashlight
    float flashlightRadius = 1.0f;  // cone factor of the flashlight

    void DrawCurrentWeapon(bool) {}
    // Puts the camera at the player's eye, facing its yaw.
    virtual void UpdateCamera(float dt);

    bool cameraControlled = false;  // a sequence moves the camera: no input is taken

    // What the heads-up display shows of the player beside health, armour and weapon.
    float damageFlashTime = 0.0f;  // seconds of the hurt flash left
    float pickupFlashTime = 0.0f;  // seconds of the pickup flash left
    bool usableInReach = false;    // something usable or a pickup is within reach
};

// The player's weapon in hand; null without a player, with none held or with an index that names no
// slot.
const Weapon* WeaponInHand(const Player* player);
