#pragma once
// The projectiles in flight, the doors and the lights of a saved game, as text and back. The
// level's own objects are matched or replaced by world_objects_restore.h.
#include <SFML/System/Vector3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SaveLines;

struct SavedProjectile {
    int32_t shooterMapCode = -1;
    sf::Vector3f position;
    sf::Vector3f direction;
    int32_t damage = 0;  // the fractions are not kept
    int32_t spread = 0;
    float speed = 0.0f;
    float explosion = 0.0f;
    float impact = 0.0f;
    float lifetime = 0.0f;
    int32_t weaponIndex = -1;  // the player's weapon; -1 an enemy's shot
    int32_t shooterDefinition = -1;
    uint64_t shooterId = 0;  // 0 the player
};

struct SavedDoor {
    float openTimer = 0.0f;
    float angle = 0.0f;
    float baseYaw = 0.0f;
    float targetAngle = 0.0f;
    float openDistance = 0.0f;
    int32_t key = 0;
    bool open = false;
    bool stayOpen = false;
    sf::Vector3f position;
    sf::Vector3f closedPosition;
};

struct SavedLight {
    bool scripted = false;
    float storedRange = 0.0f;
    float range = 0.0f;
    sf::Vector3f colour;
    sf::Vector3f position;
    sf::Vector3f offset;
};

struct SavedWorldObjects {
    std::vector<SavedProjectile> projectiles;
    // None: the block was an empty line, and the rebuilt level keeps its doors or lights.
    std::optional<std::vector<SavedDoor>> doors = std::vector<SavedDoor>();
    std::optional<std::vector<SavedLight>> lights = std::vector<SavedLight>();
};

void AppendWorldObjects(std::string& text, const SavedWorldObjects& objects);
// False, with the refusal set in lines, when a block is damaged.
bool ParseWorldObjects(SaveLines& lines, SavedWorldObjects& objects);
