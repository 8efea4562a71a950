#include "entities/pickup/pickup.h"

#include <SFML/Graphics/Texture.hpp>

#include <cmath>

#include "core/settings/settings.h"
#include "entities/object_sound.h"
#include "entities/player/player.h"
#include "media/mesh/generators.h"

namespace {

constexpr double kImageShare = 0.4;  // world units per image pixel
constexpr float kReach = 24.0f;
constexpr float kFlashSeconds = 0.125f;

float QuadSide(unsigned pixels)
{
    return static_cast<float>(std::trunc(static_cast<double>(pixels) * kImageShare));
}

}  // namespace

Pickup::Pickup(const sf::Texture* image) : texture(image)
{
    float width = 0.0f;
    float height = 0.0f;
    const float size = gSettings ? gSettings->pickupSize : 0.0f;
    if (size > 0.0f) {
        width = height = std::trunc(size);
    } else if (image) {
        const sf::Vector2u pixels = image->getSize();
        width = QuadSide(pixels.x);
        height = QuadSide(pixels.y);
    }
    // Hung below its origin, so the drawn sprite stands on the pickup's point.
    quad = GenerateSpriteQuad(width, height, false);
    quad->texture = image;
}

Pickup::~Pickup() = default;

bool Pickup::InReach(const Player& by) const
{
    const float top = position.y + height;
    const float playerTop = by.position.y + by.height;
    if (position.y > playerTop || by.position.y > top)
        return false;
    // The player keeps z growing with the map rows; the pickup stores it negated.
    const float dx = position.x - by.position.x;
    const float dz = -position.z - by.position.z;
    return std::sqrt(dx * dx + dz * dz) < kReach;
}

void Pickup::UseUp(Sound* sound)
{
    taken = true;
    if (player)
        player->pickupFlash = kFlashSeconds;
    PlayObjectSound(sound, {0.0f, 0.0f, 0.0f});
}
