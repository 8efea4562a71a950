// A door filling one map cell: it slides sideways, lifts or swings on a hinge when the player or a
// script opens it, closes by itself once the player has stepped away, may need one of three keys,
// and keeps its cell in the level's door layer passable while it is open.
#pragma once

#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <memory>

#include "entities/entity.h"
#include "media/mesh/mesh.h"

class Texture;

namespace DoorType {
constexpr int32_t kSlide = 0;
constexpr int32_t kLift = 1;
constexpr int32_t kSwing = 2;
}  // namespace DoorType

// The leaf's motion and its collision box, which also fix the way an open door leaves.
namespace DoorLeaf {
constexpr float kSlideDistance = 60.0f;  // a sliding or lifting leaf moves this far open
constexpr float kSwingDegrees = 100.0f;  // a swinging leaf turns this far open
constexpr float kThickness = 8.0f;       // of the collision box
}  // namespace DoorLeaf

// The codes of a door's cell in its storey's thing layer.
namespace DoorCode {
constexpr int32_t kPlain = 13;
constexpr int32_t kFirstKey = 35;  // 35, 36, 37 open with keys 1, 2, 3
constexpr int32_t kLastKey = 37;
constexpr int32_t kOpen = 60001;
}  // namespace DoorCode

class Door : public Entity {
public:
    // The leaf showing the texture (not owned; may be null): a swinging leaf of 40 x 56 beside its
    // hinge, else a 64 x 64 leaf. The caller places the door and sets its storey, key and yaw.
    Door(const Texture* texture, int32_t type);
    ~Door() override;

    // Makes the collision box on the first call; then moves the leaf toward its open or closed
    // place and closes the door once its time is up and the player is more than 96 units away.
    void Update(float dt) override;
    void Draw() override;
    // Opens the door unless it is open already or locked; a locked door only plays its sound.
    void Open();
    // Starts closing an open door; nothing for a closed one.
    void Close();

    std::unique_ptr<Mesh> mesh;
    const Texture* texture = nullptr;
    bool placed = false;        // the first update has made the collision box
    float openTimer = 0.0f;     // seconds before the door tries to close
    float angle = 0.0f;         // degrees of swing
    float baseYaw = 0.0f;       // 0: the leaf lies along x; 90: along z
    float targetAngle = 0.0f;   // +100 or -100 while open, 0 while closed
    float openDistance = 0.0f;  // how far a sliding or lifting leaf moves: 60 while open
    int32_t key = 0;            // 0 none, 1 to 3 the key that opens it, above 3 locked for good
    bool open = false;
    bool stayOpen = false;        // the open timer does not run
    bool closing = false;         // set by Close until the closed door has given its cell its code back
    sf::Vector3f closedPosition;  // z negated, as the position
    int32_t storey = 0;
    int32_t type = DoorType::kSlide;
    int32_t lastCommand = -1;  // the last script command: 0 open, 1 close, 2 unlock, 3 lock

private:
    void MakeCollisionBox();
    // Moves the leaf toward its target; true when it moved.
    bool MoveLeaf(float dt);
    void FollowWithBox();
    void Swing(float dt);
    // Writes the code into the door's cell when the cell lies in the grid.
    void SetCellCode(int32_t code) const;
    int32_t ClosedCode() const;
};
