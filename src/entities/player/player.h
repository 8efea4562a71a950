// The object the person at the keyboard drives: the level's first object. It owns the
// first-person camera, takes damage with armour first, dies and waits to restart the level, holds
// the keys, the flashlight and the cheat keys, carries the 1024 weapon slots and draws the view
// model of the weapon in hand. Input, movement, collision, view animation and mouse look are its
// five controllers, in that order.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/input/typed_text_ring.h"
#include "entities/entity.h"
#include "entities/player_carry_over.h"
#include "entities/weapon/weapon.h"

class MapLayer;
class PlayerBuildController;
class ShadowController;

class Player : public Entity {
public:
    // Kind 8, health 100, the eye height of the settings, the radius and speed of "Player.dat",
    // the six sounds and the five controllers.
    Player();
    // Hands the six sounds back; the weapons, controllers and shape go after.
    ~Player() override;

    // Controllers, death check, cheat keys, flash timers, the weapon in hand, then either the
    // late updates and the wall sweep (alive) or the death drop (dead). Nothing while the
    // console is open.
    void Update(float dt) override;
    // The view-model pass: the player's controllers draw, then the view model of the weapon in
    // hand over a cleared depth buffer at 72 degrees.
    void Draw() override;
    // Armour takes the hit first; the rest comes off health, which may go below 0 until the next
    // update. Nothing for 0, in god mode or once dead.
    void TakeDamage(int32_t amount, bool randomise) override;
    // The renderer's camera at the eye, with the kick of the weapon in hand and the bobs; nothing
    // while a sequence drives the camera.
    virtual void UpdateCamera(float dt);

    // Weapon slots: set up from the definitions, switching, and the weapon in hand.
    virtual void SetupWeapons();
    virtual void UpdateCurrentWeapon(float dt);
    // The sprite of a weapon without a view model in the plain pass; a view model's muzzle sprite
    // only in the model pass, when its model draws the flash as a sprite.
    virtual void DrawCurrentWeapon(bool modelPass);
    // The in-hand view model's frames without a transform of its own.
    virtual void DrawWeaponOverlay();
    // Starts a switch to an owned slot once the weapon in hand is calm ("IDLE" or "WALK...").
    virtual void SelectWeapon(int32_t index);
    // A new slot is owned and switched to; an owned one gains the definition's pickup amount.
    void GiveWeapon(int32_t index);
    // Every usable slot of a weapon definition owned at its maximum ammunition (an unlimited one
    // stays unlimited), and the three keys.
    void GiveEverything();

    virtual sf::Vector3f GetPosition() const { return position; }
    // The renderer's view direction with x and z turned the other way.
    virtual sf::Vector3f GetCameraRotation() const;

    sf::Vector3f pushVelocity;      // from knockback and explosions; damped by the movement
    sf::Vector3f impulse;           // added to pushVelocity once in the next update
    sf::Vector3f previousPosition;  // the wall sweep starts here
    int32_t impulseSamples = 0;
    float standHeight = 0.0f;  // the eye height when standing
    float inputStrafe = 0.0f;
    float inputForward = 0.0f;
    float speedFactor = 1.0f;  // walking-speed factor that frame actions set
    float pickupFlash = 0.0f;  // seconds left
    float damageFlash = 0.0f;  // seconds left
    bool stepLatch = false;    // a footstep sounded in this bob cycle
    float moveSpeed = 0.0f;    // units per second
    float deathDrop = 0.0f;    // camera offset after death
    float bobVertical = 0.0f;
    float bobSide = 0.0f;
    float bobPhase = 0.0f;  // degrees
    float breath = 0.0f;
    float idlePhase = 0.0f;      // degrees
    float switchOffset = 0.0f;   // 0 raised, down to -600 while switching weapons
    int8_t switchDirection = 0;  // -1 lowering, +1 raising
    int32_t currentWeapon = -1;  // slot in hand; -1 none
    int32_t pendingWeapon = 0;   // slot to take next; -1 none
    float jumpSpeed = 256.0f;
    float landingDip = 0.0f;
    float landingDipTarget = 0.0f;
    float weaponBobY = 0.0f;
    float weaponBobX = 0.0f;
    float walkBlend = 0.0f;  // 0 breathing to 1 walking, for the weapon view
    float swayX = 0.0f;      // look-inertia sway of the weapon view
    float swayY = 0.0f;
    std::vector<float> yawHistory = std::vector<float>(1024);  // the first ten hold the latest samples
    std::vector<float> pitchHistory = std::vector<float>(1024);
    float verticalVelocity = 0.0f;  // positive up
    float useReach = 0.0f;          // reach of the use key beyond the radius
    bool jumping = false;
    float tilt = 0.0f;       // camera roll from strafing
    bool usePrompt = false;  // something usable is in front of the player
    bool inputEnabled = true;
    bool fireEnabled = true;
    bool settled = false;  // the first update has finished
    bool flashlightOn = false;
    bool flashlightLocked = false;
    sf::Color flashlightColour = sf::Color::White;
    float flashlightRange = 1.0f;      // reach factor
    float flashlightRadius = 1.0f;     // cone factor
    sf::Vector3f facing;               // use direction
    bool inCutscene = false;           // a sequence holds the camera: no input, no crosshair
    bool inCutsceneDefault = false;    // what inCutscene returns to when no sequence runs
    float landingThreshold = -200.0f;  // a landing faster downward than this is hard
    bool holstering = false;           // the weapon in hand plays "HOLSTER" before a switch
    bool drawing = false;              // the new weapon plays "DRAW"
    float zoom = 0.0f;                 // percent of the field of view taken away
    Entity* sceneEntity = nullptr;     // whose scene started last by touch or use; not owned
    int32_t sceneCellTrigger = -1;     // the level's cell trigger whose scene started last
    int32_t scenePointTrigger = -1;
    bool drawn = false;  // the view-model pass has run
    ShadowController* blobShadow = nullptr;  // in the controller list, which owns it; null without one
    PlayerBuildController* buildController = nullptr;  // in the controller list, which owns it; null: walking
    std::vector<Weapon> weapons = std::vector<Weapon>(kWeaponSlots);
    std::array<bool, 3> keys{};  // keys 1 to 3 held
    std::unique_ptr<TypedTextRing> cheatBuffer = std::make_unique<TypedTextRing>();
    int32_t cycleIndex = 0;  // the slot wheel and pad cycling have reached
    float cycleCooldown = 0.0f;
    bool selectionEnabled = true;
    float hurtCooldown = 0.0f;  // seconds until a damaging floor may hurt again
    int8_t controlMode = 0;     // 0 first person, the only mode in use
    float crouchSpeedFactor = 0.5f;
    Sound* stepSound = nullptr;  // owned copies, handed back by the destructor
    Sound* deathSound = nullptr;
    Sound* hurtSound = nullptr;
    Sound* jumpSound = nullptr;
    Sound* landSound = nullptr;
    Sound* flashlightSound = nullptr;

    // The running level's tile layers, for movement and sight.
    const std::vector<MapLayer>* tileLayers = nullptr;

private:
    void CheckDeath();
    void HandleCheatKeys();
    void SweepWalls();
    void DropDead(float dt);
};

// The weapon in hand; null without a player, with none held or with an index that names no slot.
const Weapon* WeaponInHand(const Player* player);
Weapon* WeaponInHand(Player* player);

// Whether DrawCurrentWeapon draws the weapon in this pass: a sprite weapon in the plain pass, a
// view model's muzzle sprite in the model pass when its MD3 model draws the flash as a sprite.
bool WeaponDrawsInPass(const Weapon& weapon, bool modelPass);
