// One first-person weapon of the player: an entity whose named states of timed frames do the
// work (attack, reload, draw, holster). The player holds one per weapon definition; only the one
// in hand is updated and drawn. Textures, sounds and the view model belong to the definition or
// the asset store: the weapon only points at them.
#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "entities/entity.h"

class MapLayer;
class Model;
class Texture;
class WeaponInfo;
struct CollisionRayHit;

class Weapon : public Entity {
public:
    // Kind 16 with the three built-in states "IDLE", "ATTACK" and "RELOAD", in "IDLE". A weapon
    // with a ".states" file has them replaced when the player sets its slots up.
    Weapon();

    // Frames, the kick easing, input, the weapon's own frame actions and the view blend.
    void Update(float dt) override;
    // The sprite (or a view model's muzzle flash) on the game window, scaled from a 1280 x 720
    // screen; nothing while hiddenDraws counts down or when the image to show is missing.
    void Draw() override;
    // Enters "ATTACK" ("ALTATTACK" when alt), or "RELOAD" when the magazine is empty and
    // ammunition is left; only when ready, calm ("IDLE" or "AIM"), no reload pending, attacks not
    // blocked and ammunition left (or not needed). The reload flags are set even without a
    // "RELOAD" state, which then keeps the weapon from attacking until an ammunition action.
    void TryAttack(bool alt);
    // Fills the magazine from the ammunition once per reload.
    void RefillMagazine();
    // One shot: every bullet as a ray or a projectile, with spread, recoil, hits and explosions.
    void FireHitscan();
    // Six sparks off a wall hit; a melee weapon's only within maxDistance of the hit.
    void SpawnImpactSparks(const CollisionRayHit& hit, const sf::Vector3f& n, float maxDistance, float hitY);
    // count drops from the hit point back toward the weapon, when the target bleeds.
    void SpawnBloodParticles(const Entity& target, const sf::Vector3f& targetPosition, const sf::Vector3f& hitPoint,
                             float hitY, int32_t count);

    bool owned = false;      // the player holds it; saved with the game
    bool available = false;  // the slot has a usable definition
    // The sprite's screen offset on a 1280 x 720 screen; for a view model, its model offset.
    sf::Vector3f viewOffset;
    sf::Vector3f viewModelScale{0.05f, 0.1f, 0.1f};
    sf::Vector2f switchOffset{-600.0f, 450.0f};  // fully lowered until the first update says otherwise
    int32_t damage = 0;                          // of one shot, shared among its bullets
    int32_t damageSpread = -1;                   // -1: the target scales by 0.75 to 1.25; else plus or minus this
    int32_t ammo = 0;                            // the magazine's shots included
    int32_t maxAmmo = 0;                         // below 0: unlimited
    int32_t magazine = 0;
    int32_t magazineSize = 0;  // 0: no magazine
    bool firesProjectiles = false;
    bool melee = false;      // uses no ammunition; reaches only its own length
    float explosion = 0.0f;  // radius at each hit; 0 or less: none
    int32_t bullets = 1;     // rays or projectiles per shot
    float kickPitch = 0.0f;  // degrees the recoil lifts the camera
    float kickYaw = 0.0f;
    float spreadAccumulator = 0.0f;  // extra spread of quick single shots, 0 to 10
    float recoil = 0.0f;
    float projectileSpeed = 384.0f;
    float flashTimer = 0.0f;       // seconds of muzzle flash left
    float spread = 0.0f;           // degrees
    float recoilRecovery = 20.0f;  // degrees per second
    float range = 1.0f;            // factor of the ray reach and the melee reach
    bool flashOnShot = true;
    sf::Color lightColour{0, 0, 0, 255};  // sprite tint while the flash runs; alpha 0: none
    float projectileSize = 8.0f;
    const std::vector<std::unique_ptr<Texture>>* frameTextures = nullptr;  // by image index
    const std::vector<std::unique_ptr<Texture>>* emissiveTextures = nullptr;
    std::array<const Texture*, 4> projectileTextures{};
    const Texture* iconTexture = nullptr;
    Sound* cockSound = nullptr;  // played as the weapon is drawn
    Sound* missSound = nullptr;
    Sound* projectileSound = nullptr;  // only for projectile weapons
    Model* viewModel = nullptr;        // null for a sprite weapon
    bool hasViewModel = false;
    bool ready = true;  // an attack may start
    bool reloadDone = false;
    bool reloadPending = false;
    sf::Vector3f currentViewOffset;  // blended from the frames' view offsets
    sf::Vector2f spreadAngles;
    float bobFactor = 1.0f;  // of the switch offset and the view model's frame offsets
    float modelScale = 1.0f;
    float inertiaScale = 1.0f;  // of the view model's look sway
    WeaponInfo* definition = nullptr;
    std::string modelTexture = "NONE";  // the view model's texture last set by a frame action
    int32_t hiddenDraws = 0;            // coming draws that show nothing
    float kickPitchTarget = 0.0f;
    float kickYawTarget = 0.0f;

    // The running level's tile layers and objects, for the weapon's shots.
    const std::vector<MapLayer>* tileLayers = nullptr;
    std::vector<std::unique_ptr<Entity>>* entities = nullptr;

private:
    void CastRay(const sf::Vector3f& aimed, float length, float reach);
    void LaunchProjectile(const sf::Vector3f& aimed);
};
