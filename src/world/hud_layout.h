#pragma once
// Where the heads-up display's pictures go, worked out from the values of one frame without
// drawing anything: Map::DrawHUD draws the pieces in list order, later ones over earlier ones.
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstdint>
#include <vector>

#include "world/hud_scales.h"

struct HudSettings;

enum class HudPart : uint8_t {
    Background,
    DamageFlash,  // rect: the rectangle on screen
    PickupFlash,
    Foreground,  // index: the frame 0 to 3
    Key,         // index: the key number 1 to 3
    HealthDigit,
    HealthIcon,
    ArmourDigit,
    ArmourIcon,
    AmmoDigit,
    MagazineDigit,
    WeaponImage,  // index 0: the weapon's icon, 1: its ammunition image
    Crosshair,
    Pick,
};

struct HudPiece {
    HudPart part = HudPart::Background;
    int32_t index = 0;  // digits: the digit shown
    sf::IntRect rect;   // texture rectangle; empty for the whole image
    sf::Vector2f position;
    sf::Vector2f scale{1.0f, 1.0f};
    sf::Vector2f origin;
};

// Sizes in pixels of the pictures the display may show; (0, 0) for one that is not loaded.
struct HudPictureSizes {
    sf::Vector2u background;
    std::array<sf::Vector2u, 4> foreground{};
    std::array<sf::Vector2u, 4> keys{};  // by key number 1 to 3; slot 0 unused
    sf::Vector2u numbers;
    sf::Vector2u healthIcon;
    sf::Vector2u armourIcon;
    sf::Vector2u weaponIcon;  // of the current weapon's definition; (0, 0) without one
    sf::Vector2u ammoImage;
    sf::Vector2u crosshair;
    sf::Vector2u pick;
};

// What one frame shows. A current weapon of -1 is none.
struct HudValues {
    int32_t health = 0;
    int32_t armour = 0;
    std::array<bool, 4> hasKey{};  // by key number 1 to 3
    int32_t currentWeapon = -1;
    int32_t ammo = 0;
    int32_t maxAmmo = 0;
    int32_t magazine = 0;
    int32_t magazineCapacity = 0;
    bool melee = false;
    bool damageFlash = false;
    bool pickupFlash = false;
    bool usableInReach = false;
    bool showPickIcon = true;
    bool cameraControlled = false;
    float foregroundFrame = 0.0f;
};

// The window in pixels and the size the settings hold (what a stretched picture covers).
struct HudView {
    sf::Vector2u window;
    sf::Vector2f settingsSize;
    HudScales scales;
};

// The pictures of the background, flashes, foreground, keys, numbers, weapon image and
// crosshair, in drawing order. Negative values show as 0; a foreground frame outside 0 to 3 shows
// none; a weapon without icon and ammunition image shows no image.
std::vector<HudPiece> LayOutHudPictures(const HudSettings& layout, const HudPictureSizes& sizes,
                                        const HudValues& values, const HudView& view);

// How a number's columns (hundreds, tens, ones) sit against its point, in 1280 x 720 units.
struct HudNumberColumns {
    float step = 0.0f;    // from one column to the next
    float offset = 0.0f;  // of the hundreds column
    float shift = 0.0f;   // to the left for each column left out
    float lift = 0.0f;    // down from the point
};

inline constexpr HudNumberColumns kHealthColumns{60.0f, 68.0f, 58.0f, 0.0f};  // and armour
inline constexpr HudNumberColumns kAmmoColumns{60.0f, 0.0f, 0.0f, 0.0f};
inline constexpr HudNumberColumns kMagazineColumns{30.0f, 0.0f, 0.0f, 40.0f};

// The automap square of the map cell the player's world position (x, z) stands on.
sf::Vector2f AutomapPlayerSquare(float x, float z);
