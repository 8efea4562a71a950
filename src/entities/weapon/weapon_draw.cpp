// The weapon's picture on the game window: its frame sprite (tinted by the muzzle flash, the
// flashlight or the level's light) with the emissive frame over it, or a view model's muzzle flash.
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>

#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/player/player.h"
#include "entities/running_level.h"
#include "entities/weapon/weapon.h"
#include "media/models/md3.h"
#include "media/renderer/renderer.h"
#include "media/texture/texture.h"
#include "states/game_state.h"
#include "world/map.h"

namespace {

constexpr float kPictureScale = 4.0f;
constexpr float kSwayScale = 10.0f;

// The texture at `index` of a list, null when the index or the entry names none.
Texture* Entry(const std::vector<std::unique_ptr<Texture>>* list, int32_t index)
{
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size())
        return nullptr;
    return (*list)[static_cast<std::size_t>(index)].get();
}

// The muzzle flash a view model shows as a sprite while the flash runs; null otherwise.
const Texture* MuzzleSprite(const Weapon& weapon)
{
    if (!weapon.hasViewModel || !weapon.viewModel || weapon.viewModel->kind != 1 || weapon.flashTimer <= 0.0f
        || !gGameResources)
        return nullptr;
    const auto* md3 = dynamic_cast<const MD3*>(weapon.viewModel);
    if (!md3 || !md3->muzzleAsSprite)
        return nullptr;
    return Entry(&gGameResources->muzzleFlashFrames, md3->muzzleIndex);
}

uint8_t Channel(float value)
{
    return static_cast<uint8_t>(std::clamp(std::trunc(value), 0.0f, 255.0f));
}

// The running level's light at the weapon: per channel the larger of the level's light colour and
// what its first light gives at this distance. Only for a level index inside the level list.
bool LevelTint(const Weapon& weapon, sf::Color& tint)
{
    const Map* level = RunningLevel();
    if (!level || !WorldState || !gGameResources)
        return false;
    const int32_t index = WorldState->currentLevel;
    if (index < 0 || static_cast<std::size_t>(index) >= gGameResources->levels.size())
        return false;
    const sf::Color base = gGameResources->levels[static_cast<std::size_t>(index)].ambientColor;
    sf::Vector3f lit;
    const std::vector<Light*>& lights = level->lights.Pointers();
    if (!lights.empty() && lights.front()) {
        const Light& light = *lights.front();
        const float d = Distance(weapon.position, light.position + light.offset);
        const float reach = 1.5f * light.range;
        if (d <= reach)
            lit = light.colour * ((1.0f - d / reach) * 255.0f);
    }
    tint = sf::Color(Channel(std::max(static_cast<float>(base.r), lit.x)),
                     Channel(std::max(static_cast<float>(base.g), lit.y)),
                     Channel(std::max(static_cast<float>(base.b), lit.z)), 255);
    return true;
}

sf::Color Tint(const Weapon& weapon, const Player* player)
{
    const sf::Color flash = weapon.lightColour;
    if (weapon.flashTimer > 0.0f && flash.a != 0)
        return {flash.r, flash.g, flash.b, 255};
    if (player && player->flashlightOn)
        return {player->flashlightColour.r, player->flashlightColour.g, player->flashlightColour.b, 255};
    sf::Color tint = sf::Color::White;
    LevelTint(weapon, tint);
    return tint;
}

}  // namespace

void Weapon::Draw()
{
    if (hiddenDraws > 0) {
        --hiddenDraws;
        return;
    }
    const Texture* muzzle = MuzzleSprite(*this);
    if (!frameTextures)
        return;
    Texture* frame = muzzle ? nullptr : Entry(frameTextures, previousImage);
    if ((!muzzle && !frame) || (hasViewModel && !muzzle))
        return;
    sf::RenderWindow* window = gRenderer ? gRenderer->window.get() : nullptr;
    if (!window)
        return;

    const Texture& texture = muzzle ? *muzzle : *frame;
    if (frame)
        frame->setSmooth(gSettings && gSettings->weaponSmoothing);
    Player* player = RunningPlayer();
    if (Map* level = RunningLevel(); level && player)
        level->UpdateLightsToEntity(player);

    sf::Sprite sprite(texture);
    if (frame)
        sprite.setColor(Tint(*this, player));
    const float sx = gSettings ? gSettings->width / 1280.0f : 1.0f;
    const float sy = gSettings ? gSettings->height / 720.0f : 1.0f;
    const float s = definition ? definition->pictureScale : 1.0f;
    sprite.setScale(s * sx * kPictureScale, s * sy * kPictureScale);

    const float swayX = player ? player->swayX : 0.0f;
    const float swayY = player ? player->swayY : 0.0f;
    const float dip = player ? player->landingDip : 0.0f;
    const sf::Vector2f base = muzzle && definition ? sf::Vector2f(definition->offsetX, definition->offsetY)
                                                   : sf::Vector2f(viewOffset.x, viewOffset.y);
    const float sway = muzzle ? kSwayScale * swayY : -kSwayScale * swayY;
    // The landing dip counts twice: the picture drops that much further than the camera.
    sprite.setPosition((kSwayScale * swayX + base.x + currentViewOffset.x + switchOffset.x) * sx,
                       (base.y + sway + currentViewOffset.y + dip + switchOffset.y + dip) * sy);
    window->draw(sprite);

    if (!frame || !emissiveTextures || previousImage <= 0)
        return;
    if (const Texture* glow = Entry(emissiveTextures, previousImage)) {
        sf::Sprite overlay(*glow);
        overlay.setScale(sprite.getScale());
        overlay.setPosition(sprite.getPosition());
        window->draw(overlay);
    }
}
