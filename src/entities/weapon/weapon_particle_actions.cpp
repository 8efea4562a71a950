// The particle frame actions of a weapon: its own frame images thrown from the muzzle, and the
// numbered custom particle pictures.
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>

#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "entities/camera_directions.h"
#include "entities/effects/custom_particle_texture.h"
#include "entities/effects/spawn_effects.h"
#include "entities/weapon/weapon.h"
#include "entities/weapon/weapon_action_values.h"
#include "entities/weapon/weapon_frame_effects.h"
#include "media/texture/texture.h"

namespace {

float R()
{
    return static_cast<float>(RandomPercent());
}

bool DrawingParticles()
{
    return gSettings && gSettings->drawparticles;
}

// side to the right, up, ahead along the view from the weapon, in entity form. The stored forward
// vector points behind the view, hence "- ahead x f" for a point in front.
sf::Vector3f MuzzlePoint(const Weapon& weapon, float side, float up, float ahead)
{
    const sf::Vector3f f = CameraForward();
    const sf::Vector3f& p = weapon.position;
    // With f = (0, 0, 1), side 1 and ahead 2, the point is (p.x + 1, p.y + up, -(p.z - 2)). The
    // outer minus turns the weapon's z into entity form.
    return {p.x - ahead * f.x + side * f.z, p.y + up, -(p.z - ahead * f.z - side * f.x)};
}

const sf::Texture* FrameTexture(const Weapon& weapon, int32_t image)
{
    // An image outside the list gives null, which the caller takes as nothing to throw.
    if (!weapon.frameTextures || image < 0 || static_cast<std::size_t>(image) >= weapon.frameTextures->size())
        return nullptr;
    return (*weapon.frameTextures)[static_cast<std::size_t>(image)].get();
}

}  // namespace

// Reads its values as plain text, without the weapon's variables, and gives up silently on a bad
// image, a short list or a count of 0 or less. The start point follows the view, but the direction
// is used as written and only scattered.
void SpawnFrameParticles(Weapon& weapon, const FrameAction& action)
{
    if (!DrawingParticles())
        return;
    const std::optional<int32_t> image = DecimalInt(action.Param(0));
    const auto placing = CommaValues(action, 1, 5);
    const auto moving = CommaValues(action, 2, 4);
    if (!image || !placing || !moving)
        return;
    const std::optional<int32_t> wanted = DecimalInt((*placing)[0]);
    const sf::Texture* texture = FrameTexture(weapon, *image);
    if (!wanted || *wanted <= 0 || !texture)
        return;
    const float life = TextToFloat((*placing)[1]);
    const sf::Vector3f from =
        MuzzlePoint(weapon, TextToFloat((*placing)[2]), TextToFloat((*placing)[3]), TextToFloat((*placing)[4]));
    const sf::Vector3f raw{TextToFloat((*moving)[0]), TextToFloat((*moving)[1]), TextToFloat((*moving)[2])};
    const float spin = TextToFloat((*moving)[3]);
    const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y + raw.z * raw.z);
    // A zero direction stays zero instead of being divided into NaN; such particles only rise.
    const sf::Vector3f d = length != 0.0f ? raw / length : raw;
    // The ring holds no more: a larger count would only overwrite its own particles.
    const int32_t count = std::min(*wanted, gSettings->particlesnumber);
    for (int32_t i = 0; i < count; ++i) {
        const float speed = 24.0f + 0.24f * R();
        const float a = 0.0157075f * R() - 0.785375f;
        const float x = d.x * speed, z = d.z * speed;
        // The written length affects only the vertical part, as the horizontal speed comes from
        // the roll. For (3, -4, 0), d is (0.6, -0.8, 0): at roll 0 the horizontal speed is 0.6 *
        // 24 = 14.4 and the rise 4 * -0.8 + 32 = 28.8.
        const sf::Vector3f velocity{std::sin(a) * z + std::cos(a) * x, std::fabs(raw.y) * d.y + 0.64f * R() + 32.0f,
                                    std::cos(a) * z - std::sin(a) * x};
        // Rolls of 0 to 100 give half to the full written life.
        const float lifetime = life * (0.5f + 0.005f * R());
        // The same rolls run from -spin to +spin, so particles turn both ways.
        const float turning = spin * (0.02f * R() - 1.0f);
        SpawnParticle(texture, from, velocity, lifetime, turning, 1.0f, 0.25f + 0.0025f * R(), false);
    }
}

bool SpawnCustomParticle(Weapon& weapon, const FrameAction& action)
{
    // Particles switched off is not a failure, so the action still reports true.
    if (!DrawingParticles())
        return true;
    const auto placing = CommaValues(action, 2, 3);
    const auto moving = CommaValues(action, 3, 3);
    // p5 is the highest parameter read below, so its presence is checked before anything is
    // evaluated.
    if (!placing || !moving || !action.HasParam(5))
        return false;
    const sf::Texture* texture = CustomParticleTexture(EvaluatedInt(weapon, action, 0));
    if (!texture)
        return false;
    const float life = Evaluated(weapon, action, 1);
    const sf::Vector3f place = EvaluatedVector(weapon, *placing);
    const sf::Vector3f velocity = EvaluatedVector(weapon, *moving);
    const float size = Evaluated(weapon, action, 4);
    const float gravity = Evaluated(weapon, action, 5);
    // Only the place is turned with the view; the velocity goes out along the world axes as
    // written, with no random spread.
    SpawnParticle(texture, MuzzlePoint(weapon, place.x, place.y, place.z), velocity, life, 0.0f, gravity, size, false);
    return true;
}
