#pragma once
#include <SFML/Graphics/Color.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "definitions/states/entity_state.h"
#include "media/sound/sound_manager.h"
#include "media/texture/texture.h"

// Base of the entity definitions ("Enemies.dat", "Decorations.dat", "Weapons.dat" blocks).
// GameResources owns them and deletes them through this base.
class EntityInfo {
public:
    EntityInfo() = default;
    virtual ~EntityInfo() = default;
    EntityInfo(const EntityInfo&) = delete;
    EntityInfo& operator=(const EntityInfo&) = delete;

    int32_t id = 0;        // counted from 0 (the files count from 1)
    float scale = 1.0f;    // a ".states" "scale" line overrides the file's value
    float radius = 16.0f;  // collision radius, world units
    std::string name;      // names every asset path and the state file
    int32_t line = 0;      // its header's line in its file, from 1 (0: not read from a file)
    bool missingPictureLogged = false;  // the log has told of its missing first picture
    bool statesFileFound = false;
    std::map<std::string, EntityState> states;  // the first state of a name wins
    std::vector<std::string> imageNames;        // a frame's image counts in this list
    std::vector<std::string> soundNames;        // a frame's sound counts in this list
};

// A texture slot filled on first use in a level; empty (null) while not loaded.
using TextureSlot = std::unique_ptr<Texture>;

// One "Enemies.dat" block. Textures and sounds are loaded by the enemy factory on first use
// and handed back at every level change (UnloadAssets).
class EnemyInfo : public EntityInfo {
public:
    EnemyInfo() = default;
    ~EnemyInfo() override;

    int32_t health = 0;
    int32_t damage = 0;
    bool ranged = false;
    bool projectileAttack = false;
    float speed = 0.0f;
    float attackDelay = 0.0f;  // seconds; each pause is random between this and twice this
    int32_t dropType = 0;      // MapObjectType left at death
    int32_t dropIndex = 0;
    bool removeAtDeath = false;
    int32_t explosion = 0;  // 0 or less: none
    float projectileSpeed = 384.0f;
    bool spareFlag = true;  // stored, no effect
    float projectileSpread = 0.0f;
    float knockback = 0.0f;
    float launchHeight = 0.5f;  // fraction of the enemy's height

    std::vector<TextureSlot> frameTextures;  // an empty first slot: assets not loaded
    std::vector<TextureSlot> secondFrameTextures;
    std::vector<Sound*> stateSounds;  // owned copies, handed back with ReleaseSound
    TextureSlot projectileTexture;
    TextureSlot bloodTexture;  // null: the common blood picture is used
    TextureSlot bloodFloorTexture;
    Sound* sightSound = nullptr;
    Sound* deathSound = nullptr;
    Sound* hurtSound = nullptr;
    Sound* attackSound = nullptr;

    // Deletes every loaded texture (keeping as many empty slots in both frame lists as the
    // first list had) and hands every sound back. Safe to repeat.
    void UnloadAssets();
    // The texture half of UnloadAssets; sounds are kept.
    void ReleaseTextures();
};

// One "Decorations.dat" block.
class DecorationInfo : public EntityInfo {
public:
    DecorationInfo() = default;
    ~DecorationInfo() override;

    int32_t health = 0;
    bool shootable = false;
    bool rayBlocking = false;
    bool alwaysDrawn = false;
    bool removeAtDeath = false;
    int32_t collisionMode = 0;
    int32_t dropType = 0;
    int32_t dropIndex = 0;
    bool lit = true;
    uint16_t snapMode = 0;

    std::vector<TextureSlot> spriteTextures;
    std::vector<Sound*> stateSounds;
    Sound* breakSound = nullptr;
    Sound* damageSound = nullptr;

    // Deletes the sprite textures (keeping as many empty slots) and hands every sound back.
    void UnloadAssets();
};

// One "Weapons.dat" block; its position in the weapon list is its slot. Its assets stay loaded
// for the whole run.
class WeaponInfo : public EntityInfo {
public:
    WeaponInfo() = default;
    ~WeaponInfo() override;

    float offsetX = 0.0f;  // picture offset, pixels of a 1280 x 720 screen
    float offsetY = 0.0f;
    int32_t damage = 0;
    int32_t maxAmmo = 0;  // below 0: unlimited
    bool projectileWeapon = false;
    bool melee = false;
    int32_t fireRate = 0;
    int32_t pellets = 0;
    int32_t magazine = 0;
    int32_t reloadRate = 0;
    int32_t ammo = 0;
    int32_t damageSpread = -1;  // -1: damage times 0.75 to 1.25; else plus or minus that many
    float pictureScale = 1.0f;
    float explosion = 0.0f;
    float projectileSpeed = 384.0f;
    float recoil = 0.0f;
    float recoilRecovery = 20.0f;
    float spread = 0.0f;
    float rangeFactor = 1.0f;
    bool unlitProjectile = true;
    bool flash = true;
    sf::Color flashColour{255, 255, 255, 50};
    float projectileSize = 8.0f;

    std::vector<TextureSlot> frameTextures;
    std::vector<TextureSlot> emissiveFrameTextures;  // parallel to frameTextures
    Texture ammoTexture;
    Texture projectileTextures[4];
    Texture iconTexture;
    std::vector<Sound*> stateSounds;
    Sound* fireSound = nullptr;
    Sound* cockSound = nullptr;
    Sound* ammoSound = nullptr;
    Sound* reloadSound = nullptr;
    Sound* missSound = nullptr;
    Sound* projectileSound = nullptr;
    Sound* pickupSound = nullptr;
};
