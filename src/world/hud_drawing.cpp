/*
 * Draws the heads-up display of the level's player over the window. The player's values and the
 * texture pointers are gathered first, the picture sizes go with them to the layout function, and
 * the pieces it returns are drawn in the order it gives them. Status line, layout texts, automap,
 * build display, frame rate and the script-independent layer object follow, each over what came
 * before. Texture pointers are borrowed from the resource store for the length of one call.
 */
#include "world/hud_drawing.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <array>
#include <optional>
#include <string>

#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "core/text/raster_size.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "entities/build/player_build_controller.h"
#include "script/script_engine.h"
#include "script/variables.h"
#include "world/hud_layout.h"
#include "world/map.h"

namespace {

// The pictures the layout may name; null for one that is not loaded.
struct HudTextures {
    const sf::Texture* background = nullptr;
    std::array<const sf::Texture*, 4> foreground{};
    // Index 0 belongs to no key and stays null.
    std::array<const sf::Texture*, 4> keys{};  // by key number 1 to 3
    const sf::Texture* numbers = nullptr;
    const sf::Texture* healthIcon = nullptr;
    const sf::Texture* armourIcon = nullptr;
    const sf::Texture* weaponIcon = nullptr;
    const sf::Texture* ammoImage = nullptr;
    const sf::Texture* crosshair = nullptr;
    const sf::Texture* pick = nullptr;
};

// A missing picture counts as 0 x 0, so the layout can be worked out without asking which pictures
// are loaded.
sf::Vector2u SizeOf(const sf::Texture* texture)
{
    return texture ? texture->getSize() : sf::Vector2u();
}

// The definition of the player's current weapon; none for a slot past the weapon list.
const WeaponInfo* CurrentWeaponInfo(const GameResources& store, int32_t slot)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= store.weapons.size())
        return nullptr;
    // An empty entry in the list gives null too, so callers test the result and not just the slot.
    return store.weapons[slot].get();
}

HudTextures GatherTextures(const GameResources& store, int32_t currentWeapon)
{
    HudTextures textures;
    textures.background = store.hud.backgroundTexture.get();
    for (std::size_t k = 0; k < 4; ++k)
        textures.foreground[k] = store.hud.foregroundTextures[k].get();
    // The store counts its key icons from 0 and the display counts keys from 1: icon 0 goes to key
    // 1.
    for (std::size_t n = 1; n <= 3; ++n)
        textures.keys[n] = store.keyIcons[n - 1].get();
    textures.numbers = store.numbers.get();
    textures.healthIcon = store.healthIcon.get();
    textures.armourIcon = store.armourIcon.get();
    if (const WeaponInfo* weapon = CurrentWeaponInfo(store, currentWeapon)) {
        // These point into the weapon's own definition, so with a weapon they are not null even if
        // a picture is empty. Without a weapon both stay null.
        textures.weaponIcon = &weapon->iconTexture;
        textures.ammoImage = &weapon->ammoTexture;
    }
    textures.crosshair = store.crosshair.get();
    textures.pick = store.pick.get();
    return textures;
}

// Sizes are matched to textures by field and index. A new picture needs its line here as well as
// in HudTextures, GatherTextures and TextureOf.
HudPictureSizes SizesOf(const HudTextures& textures)
{
    HudPictureSizes sizes;
    sizes.background = SizeOf(textures.background);
    for (std::size_t k = 0; k < 4; ++k) {
        sizes.foreground[k] = SizeOf(textures.foreground[k]);
        sizes.keys[k] = SizeOf(textures.keys[k]);
    }
    sizes.numbers = SizeOf(textures.numbers);
    sizes.healthIcon = SizeOf(textures.healthIcon);
    sizes.armourIcon = SizeOf(textures.armourIcon);
    sizes.weaponIcon = SizeOf(textures.weaponIcon);
    sizes.ammoImage = SizeOf(textures.ammoImage);
    sizes.crosshair = SizeOf(textures.crosshair);
    sizes.pick = SizeOf(textures.pick);
    return sizes;
}

// A current slot past the player's slots counts as no weapon.
HudValues ReadValues(const Player& player, const Settings& settings, float foregroundFrame)
{
    HudValues values;
    values.health = player.health;
    values.armour = player.armour;
    // The player's keys count from 0, so key 1 reads entry 0; hasKey[0] keeps its default.
    for (std::size_t n = 1; n < values.hasKey.size(); ++n)
        values.hasKey[n] = player.keys[n - 1];
    // With no weapon in hand the weapon fields keep the defaults of HudValues. GatherTextures is
    // given this currentWeapon and not the player's own, so pictures and numbers agree on whether
    // there is a weapon.
    if (const Weapon* weapon = WeaponInHand(&player)) {
        values.currentWeapon = player.currentWeapon;
        values.ammo = weapon->ammo;
        values.maxAmmo = weapon->maxAmmo;
        values.magazine = weapon->magazine;
        values.magazineCapacity = weapon->magazineSize;
        values.melee = weapon->melee;
    }
    // Only whether the flash is still running is passed on, not how much of it is left.
    values.damageFlash = player.damageFlash > 0.0f;
    values.pickupFlash = player.pickupFlash > 0.0f;
    values.usableInReach = player.usePrompt;
    values.showPickIcon = settings.crosshairOnUsable;
    values.cameraControlled = player.inCutscene;
    values.foregroundFrame = foregroundFrame;
    return values;
}

const sf::Texture* TextureOf(const HudPiece& piece, const HudTextures& textures)
{
    switch (piece.part) {
        case HudPart::Background:
            return textures.background;
        case HudPart::Foreground:
            // The index is not checked, so the layout must keep it from 0 to 3, for keys as well.
            return textures.foreground[piece.index];
        case HudPart::Key:
            return textures.keys[piece.index];
        case HudPart::HealthDigit:
        case HudPart::ArmourDigit:
        case HudPart::AmmoDigit:
        case HudPart::MagazineDigit:
            return textures.numbers;
        case HudPart::HealthIcon:
            return textures.healthIcon;
        case HudPart::ArmourIcon:
            return textures.armourIcon;
        case HudPart::WeaponImage:
            // One part stands for two pictures: index 0 is the weapon's icon, any other its
            // ammunition picture.
            return piece.index == 0 ? textures.weaponIcon : textures.ammoImage;
        case HudPart::Crosshair:
            return textures.crosshair;
        case HudPart::Pick:
            return textures.pick;
        // The flashes are plain rectangles without a picture; DrawPiece handles them before it
        // asks for a texture.
        case HudPart::DamageFlash:
        case HudPart::PickupFlash:
            break;
    }
    return nullptr;
}

void DrawPiece(sf::RenderTarget& window, const HudPiece& piece, const HudTextures& textures, const Settings& settings)
{
    // For a flash, rect is the place on the window; for a picture further down it is the part of
    // the texture to show, and position places it.
    if (piece.part == HudPart::DamageFlash || piece.part == HudPart::PickupFlash) {
        sf::RectangleShape flash(
            sf::Vector2f(static_cast<float>(piece.rect.width), static_cast<float>(piece.rect.height)));
        flash.setPosition(static_cast<float>(piece.rect.left), static_cast<float>(piece.rect.top));
        flash.setFillColor(piece.part == HudPart::DamageFlash ? settings.damageFlashColour
                                                              : settings.pickupFlashColour);
        window.draw(flash);
        return;
    }
    const sf::Texture* texture = TextureOf(piece, textures);
    if (!texture)
        return;
    // A key keeps key 1's rectangle, so the texture is set without taking its own size.
    sf::Sprite sprite(*texture);
    // A rectangle of 0 x 0 means the whole texture, which the sprite already shows from its
    // construction.
    if (piece.rect.width > 0 || piece.rect.height > 0)
        sprite.setTextureRect(piece.rect);
    sprite.setPosition(piece.position);
    sprite.setScale(piece.scale);
    // SFML takes the origin in the sprite's own pixels, before scaling.
    sprite.setOrigin(piece.origin);
    window.draw(sprite);
}

// Turns a fraction of the window into pixels: (0.5, 0.25) in an 800 x 600 window is (400, 150).
sf::Vector2f At(const sf::RenderTarget& window, sf::Vector2f fraction)
{
    return {static_cast<float>(window.getSize().x) * fraction.x, static_cast<float>(window.getSize().y) * fraction.y};
}

// Black first, then white 2 pixels down and right: readable on any background.
void DrawShadowed(sf::RenderTarget& window, sf::Text& text, sf::Vector2f point)
{
    // A named local, so that it lasts until both draws are done and ends with the function.
    const RasterSizedText sized(text);
    text.setFillColor(sf::Color::Black);
    text.setPosition(point);
    window.draw(text);
    text.setFillColor(sf::Color::White);
    text.setPosition(point.x + 2.0f, point.y + 2.0f);
    window.draw(text);
}

}  // namespace

void DrawStatusLine(sf::RenderTarget& window, const sf::String& line, GameResources& store, const HudScales& scales)
{
    if (line.isEmpty())
        return;
    sf::Text& text = store.hudText;
    text.setScale(scales.x, scales.y);
    text.setString(line);
    // The text object is shared and kept between calls, so the origin of an earlier centred line
    // has to be cleared.
    text.setOrigin(0.0f, 0.0f);
    // The global bounds include the scale but the origin does not, hence the division: 200 pixels
    // wide at scale 2 gives an origin of 50, half of the unscaled 100. Scale and string must
    // therefore be set before this.
    if (store.hud.statusAlignment == "center")
        text.setOrigin(text.getGlobalBounds().width * 0.5f / scales.x, 0.0f);
    DrawShadowed(window, text, At(window, store.hud.statusPosition));
}

namespace {

// The running script's own variables; none while no script runs.
VariableTable* RunningScriptLocals()
{
    if (!gScriptEngine || gScriptEngine->currentScript.empty())
        return nullptr;
    // A name with no entry gives null, the same as no running script. The pointer leads into the
    // engine's own table, so it is fetched anew for each drawing and not kept.
    const auto found = gScriptEngine->scripts.find(gScriptEngine->currentScript);
    return found == gScriptEngine->scripts.end() ? nullptr : &found->second.localVariables;
}

// The layout's variable values and fixed texts, read byte by byte (no UTF-8 decoding).
void DrawLayoutTexts(sf::RenderTarget& window, const GameResources& store, const HudScales& scales)
{
    const HudSettings& layout = store.hud;
    sf::Text text;
    // A separate text borrows only font and character size, which leaves the shared status text as
    // it is. Without a font SFML draws nothing for it.
    if (const sf::Font* font = store.hudText.getFont())
        text.setFont(*font);
    text.setCharacterSize(store.hudText.getCharacterSize());
    text.setScale(scales.x, scales.y);
    VariableTable* locals = RunningScriptLocals();
    // Names and positions are paired by index and the shorter list decides: three names with two
    // positions draw two values.
    for (std::size_t i = 0; i < layout.variableNames.size() && i < layout.variablePositions.size(); ++i) {
        text.setString(sf::String(GetVariable(locals, layout.variableNames[i])));
        DrawShadowed(window, text, At(window, layout.variablePositions[i]));
    }
    for (std::size_t i = 0; i < layout.texts.size() && i < layout.textPositions.size(); ++i) {
        text.setString(sf::String(layout.texts[i]));
        DrawShadowed(window, text, At(window, layout.textPositions[i]));
    }
}

// The automap at three pixels a cell, whatever the window's size, with the player's cell green.
void DrawAutomap(sf::RenderTarget& window, const Map& map, const Player& player)
{
    if (!map.automapVisible)
        return;
    sf::Sprite automap(map.automapTexture);
    // AutomapPlayerSquare is given neither this offset nor the scale, so changing them here alone
    // would part the green square from the map.
    automap.setPosition(25.0f, 25.0f);
    automap.setScale(3.0f, 3.0f);
    window.draw(automap);
    sf::RectangleShape cell(sf::Vector2f(3.0f, 3.0f));
    cell.setPosition(AutomapPlayerSquare(player.position.x, player.position.z));
    cell.setFillColor(sf::Color::Green);
    window.draw(cell);
}

void DrawFrameRate(sf::RenderTarget& window, const sf::Font* font)
{
    // Kept for the whole run: its glyphs are laid out again only when the counter moves.
    static sf::Text text;
    // Empty until the first call with a font, and an empty optional differs from any number, so
    // even a first value of 0 sets the string.
    static std::optional<int32_t> shown;
    if (!font)
        return;
    text.setFont(*font);
    if (shown != FpsCounter.value) {
        text.setString(std::to_string(FpsCounter.value));
        shown = FpsCounter.value;
    }
    window.draw(text);
}

}  // namespace

void DrawHeadsUpDisplay(sf::RenderTarget& window, Map& map, const HudScales& scales)
{
    // Everything below dereferences these three without asking again.
    if (!gGameResources || !gSettings || !map.player)
        return;
    GameResources& store = *gGameResources;
    const Settings& settings = *gSettings;
    const Player& player = *map.player;

    // Must come before the textures, which depend on the weapon slot it settles.
    const HudValues values = ReadValues(player, settings, map.foregroundFrame);
    const HudTextures textures = GatherTextures(store, values.currentWeapon);
    // The layout gets both the window's real size and the size from the settings, as the two can
    // differ.
    const HudView view{window.getSize(), {settings.width, settings.height}, scales};
    for (const HudPiece& piece : LayOutHudPictures(store.hud, SizesOf(textures), values, view))
        DrawPiece(window, piece, textures, settings);

    DrawStatusLine(window, map.statusText, store, scales);
    DrawLayoutTexts(window, store, scales);
    DrawAutomap(window, map, player);
    if (player.buildController)
        player.buildController->DrawHud(window, scales);
    if (settings.drawfps)
        DrawFrameRate(window, store.cutsceneFont.get());
    map.hudLayer.Draw(window, {store.hudImages, store.hudMasks, store.hudTexts, store.hudText.getFont()}, scales);
}
