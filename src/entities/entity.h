// The base of every object that lives in a level and acts over time: where it is, what it is,
// its health, its named states of timed frames, its collision shape, its sounds and variables.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/vars/stamped_table.h"
#include "definitions/states/entity_state.h"
#include "entities/entity_controller.h"
#include "entities/frame_action.h"
#include "media/sound/sound_manager.h"

namespace Collision {
class CollisionShape;
}
class Light;
class Model;

// The concrete class, where code must know it.
namespace EntityKind {
constexpr int32_t kPlain = -1;
constexpr int32_t kEnemy = 6;
constexpr int32_t kPlayer = 8;
constexpr int32_t kDoor = 12;
constexpr int32_t kWeapon = 16;
constexpr int32_t kDecoration = 17;
}  // namespace EntityKind

// Every entity takes the next id; 1 at program start. Saves store it and a loaded game restores it.
extern uint64_t NextEntityId;

class Entity : public Controllable {
public:
    Entity();
    // Takes the shape out of the running collision world, deletes the controllers, hands the
    // sounds back.
    ~Entity() override;

    // Frame timing and the generic frame actions.
    virtual void Update(float dt);
    // Every enabled controller's PreDraw / PostDraw, in list order.
    virtual void PreDraw();
    virtual void Draw() {}
    virtual void PostDraw();
    virtual void TakeDamage(int32_t, bool) {}
    // No lower bound: a negative amount may go below 0.
    virtual void AddHealth(int32_t amount);
    virtual void AddArmour(int32_t amount);

    // Switches to the first state named `name`. Already in it without force: true, nothing
    // changes. keepFrame keeps the frame index, also past the new state's frames. Unknown: false.
    bool SetState(const std::string& name, bool force, bool keepFrame);
    // A state without frames gets one frame of image 0 without an action.
    void AddState(const std::string& name, std::vector<StateFrame> frames, const std::string& next,
                  bool firstFrameAtStateRate);
    // Frames showing firstImage to lastImage (none when first > last) at `rate`.
    void AddStateRange(int32_t firstImage, int32_t lastImage, int32_t rate, bool firstFrameAtStateRate,
                       const std::string& name, const std::string& next);
    // Replaces the whole list (a definition's states); the object has no current state afterwards.
    void ReplaceStates(std::vector<EntityState> newStates);
    // A definition's states, in ascending name order; the object has no current state afterwards.
    void SetStates(std::map<std::string, EntityState> newStates);

    int32_t cellX = 0;      // floor(x / 64)
    int32_t cellZ = 0;      // floor(-z / 64)
    sf::Vector3f position;  // z negated against the map rows, the player and the collision world
    sf::Vector3f rotation;  // degrees: x pitch, y yaw
    sf::Vector3f scale{1.0f, 1.0f, 1.0f};
    float radius = 0.0f;
    float width = 0.0f;  // horizontal size of the sprite
    int32_t spawnIndex = -1;
    int32_t spawnType = -1;
    bool scriptPlaced = false;
    int32_t definitionIndex = 0;
    int32_t mapCode = 0;  // the level records the object as taken, broken or killed under it
    uint64_t id = 0;
    int32_t kind = EntityKind::kPlain;
    int32_t previousImage = 1;
    int32_t image = 0;
    float frameTimer = 0.0f;
    // Points into `states`; null before the first successful SetState. Change the list only
    // through AddState, AddStateRange and ReplaceStates, which keep it valid.
    EntityState* currentState = nullptr;
    uint32_t frameIndex = 0;
    std::vector<EntityState> states;
    float viewDistance = 0.0f;
    float knockbackForce = 0.0f;
    float lastViewDistance = 999999.0f;
    float floorHeight = 0.0f;
    float ceilingHeight = 1024.0f;
    int32_t maxHealth = 100;
    int32_t health = 100;
    int32_t armour = 0;
    int32_t maxArmour = 100;
    float height = 38.0f;
    int32_t lastDamage = 0;
    float lastDamageTimer = 0.0f;
    bool solid = false;
    bool shootable = false;
    bool removed = false;  // the level deletes it
    bool visible = true;
    bool firstFrameAtStateRate = false;
    bool hasScript = false;
    bool deathStarted = false;
    float verticalSpeed = -999999.0f;                  // at rest, not yet falling
    std::vector<Sound*> sounds;                        // owned copies, by sound index
    std::map<int32_t, std::vector<SoundId>> soundIds;  // started by the frame actions, per sound index
    Collision::CollisionShape* shape = nullptr;        // owned by the collision world
    std::vector<FrameAction> actions;                  // of the frames entered in this update
    VariableTable variables;
    sf::Vector3f knockbackDirection;
    float knockbackSpeed = 0.0f;
    bool alwaysVisible = false;
    bool neverVisible = false;
    bool flatViewDistance = false;
    bool snapToLayer = true;
    sf::Vector3f modelLastPosition;
    float modelYaw = 0.0f;
    std::vector<Light*> nearestLights;
    int32_t lightsVersion = 0;
    // What the level's culling reads: the half-width the sight and behind-camera tests reach aside,
    // the model (null for sprite objects; deleted only by an owner that says so) and the depth along
    // the view direction from the last behind-camera test.
    float size = 0.0f;
    Model* model = nullptr;
    float viewDepth = 999999.0f;

private:
    // Runs one generic action; true when a jump was taken, which ends the update.
    bool ExecuteGenericAction(const FrameAction& action);
    // SOUND and the sound part of SOUNDANDATTACK.
    void PlayFrameSound(const FrameAction& action);
};

// The Euclidean distance of two points.
float Distance(sf::Vector3f a, sf::Vector3f b);
