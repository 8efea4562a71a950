#pragma once
// The acting object of a level that fights the player: an entity whose behaviour comes from its
// named states (each with a handler bound by name) and its controllers: AI, movement, collision
// and drawing. Decorations and explosions derive from it.
#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entities/entity.h"

namespace sf {
class Texture;
}
class Texture;
class Mesh;
class EnemyAIController;
class EnemyMovementController;
class EnemyCollisionController;
struct ModelInfo;

// What an object's creation gave its model: its "Models.dat" entry, scale and lighting flags.
struct ModelLook {
    ModelInfo* definition = nullptr;
    sf::Vector3f scale;
    bool lit = true;
    bool unlit = false;
};

class Enemy : public Entity {
public:
    // texture: the first sprite image, or null (a 32 x 32 quad); size: the definition's scale
    // times the level's world unit. Adds the nine built-in states with their handlers, enters
    // "IDLE" and attaches the five controllers.
    Enemy(const sf::Texture* texture, float size);
    ~Enemy() override;

    // Removing or clearing controllers forgets the kept pointers to them.
    void ClearControllers() override;
    void RemoveController(const std::string& name) override;
    void RemoveController(EntityController* controller) override;

    // Frames, every enabled controller's Update then LateUpdate, the corpse timer, the first-update
    // hook and the damage window, in that order; nothing once removed.
    void Update(float dt) override;
    // Every enabled controller's PreDraw, then every one's Draw; nothing without a current state.
    void Draw() override;

    // The two-argument form stays the empty one of Entity: damage to an enemy comes through here.
    using Entity::TakeDamage;
    // amount scaled to 75-125 % with randomise, else spread either way by `spread` when above 0.
    // Kills (record, sounds, corpse slide, "DEATH") or hurts ("HURT" and a push with a weapon in
    // hand, blood, the hurt sound at most every 0.2 s, alerted). Ignored at health 0 or less.
    virtual void TakeDamage(int32_t amount, bool randomise, int32_t spread);
    // The killing blow's record: the level keeps the place (truncated) and the placement number
    // among its destroyed objects, and the cell is taken from the place.
    void RecordDestroyed();
    // SetState(to) when the current state is named `from`; true whenever there is a current
    // state, and the AI's sound flag is cleared whatever happened.
    virtual bool ChangeStateIf(const std::string& to, const std::string& from);
    // SetState(name); on success the AI's sound flag is cleared.
    virtual bool ChangeState(const std::string& name);
    // Run once by the first update, unless a script placed the object.
    virtual void OnFirstUpdate() {}

    float corpseTimer = 0.0f;  // seconds; at 0 or below the update removes the enemy
    int32_t damage = 0;
    bool ranged = false;
    bool firesProjectiles = false;
    float walkSpeed = 0.0f;
    float attackDelay = 1.0f;  // each attack wait is random between this and twice this
    std::unique_ptr<Mesh> spriteQuad;
    const std::vector<std::unique_ptr<Texture>>* spriteTextures = nullptr;  // the definition's
    const std::vector<std::unique_ptr<Texture>>* altSpriteTextures = nullptr;
    const sf::Texture* projectileTexture = nullptr;  // null: no projectile attack
    const sf::Texture* bloodTexture = nullptr;
    const sf::Texture* bloodFloorTexture = nullptr;  // null: the common floor splat
    bool bleeds = true;
    bool removeCorpse = false;
    int32_t interactionMode = 0;  // a decoration's scene: 0 use key, 1 touch, else both
    bool firstUpdateDone = false;
    int32_t explosionRadius = 0;  // 0 or less: none
    float projectileSpeed = 384.0f;
    float aimSpread = 0.0f;
    bool unlitProjectiles = true;
    bool shadowCaster = false;  // the level's drawing picks it for this frame's shadows
    float knockbackFactor = 0.0f;
    float projectileHeight = 0.5f;  // fraction of the height
    bool touched = false;
    Sound* actSound = nullptr;  // the definition's voices, not owned
    Sound* deathSound = nullptr;
    Sound* hurtSound = nullptr;
    Sound* attackSound = nullptr;
    bool ownsModel = false;  // `model` is the object's own copy, deleted with a decoration
    sf::Vector3f modelOffset;
    std::string customTextureName = "NONE";
    int32_t dropType = 0;  // left at death; 0 or 6 leaves nothing
    int32_t dropIndex = 0;
    std::string definitionName;
    // In the controller list, which owns them.
    EnemyMovementController* movement = nullptr;
    EnemyAIController* ai = nullptr;
    EnemyCollisionController* collision = nullptr;
    EntityController* shadow = nullptr;  // the shadow controller, when one is attached
    bool placedTransform = false;        // the next three hold a placement's transform; saved
    sf::Vector3f placedPosition;
    sf::Vector3f placedRotation;
    sf::Vector3f placedScale;
    int32_t rotationMode = 0;  // 0 to 3
    float fixedYaw = 0.0f;
    bool fixedYawSet = false;
    bool customTexture = false;
    // Objects of two definitions that name one model file share one model, and each creation
    // sets that model's look: each object keeps its own and puts it back on before drawing.
    std::optional<ModelLook> modelLook;

    // Keeps the model's current look as this object's own.
    void KeepModelLook();
    // Puts the kept look back on a shared model (an own copy keeps its own values).
    void WearModelLook();
    // The entry this object's model was made from: its kept look's, else the model's.
    const ModelInfo* ModelDefinition() const;

private:
    void AddBuiltInStates();
    void ForgetController(const EntityController* controller);
};
