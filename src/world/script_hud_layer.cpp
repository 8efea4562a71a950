/*
 * Draws the scripted images and texts over the window, one at a time. Draw sorts them by depth,
 * renders each alone into one reused off-screen texture, cuts it with the masks of equal layer and
 * lays the result over the window before the next entry replaces it. The lists hold pointers into
 * the element maps, so those maps must stay unchanged during a Draw.
 */
#include "world/script_hud_layer.h"

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "core/text/raster_size.h"
#include "frontend/display_text.h"

namespace {

struct DrawEntry {
    float depth = 0.0f;
    const std::string* name = nullptr;
    const HudElement* image = nullptr;  // else a text
    const HudText* text = nullptr;
};

// Images and masks are scaled by the layout factor their "autoscale" word names.
sf::Vector2f AutoscaleFactor(int32_t autoscale, const HudScales& scales)
{
    switch (autoscale) {
        case 0:
            return {scales.x, scales.y};
        case 1:
            return {scales.x, scales.x};
        case 2:
            return {scales.y, scales.y};
        default:
            return {1.0f, 1.0f};
    }
}

sf::Sprite ElementSprite(const HudElement& element, sf::Vector2f window, const HudScales& scales)
{
    sf::Sprite sprite(*element.texture);
    const sf::Vector2f factor = AutoscaleFactor(element.autoscale, scales);
    sprite.setScale(element.scaleX * factor.x, element.scaleY * factor.y);
    // Positions are fractions of the window: x 0.5 in a window 1280 wide gives 640. The origin, in
    // unscaled texture pixels, is the point that lands there and that the rotation turns about.
    sprite.setPosition(window.x * element.x, window.y * element.y);
    sprite.setRotation(element.rotation);
    sprite.setOrigin(element.originX, element.originY);
    return sprite;
}

// Sorted by depth; ties go images first, then by name, so equal depths look the same every frame.
std::vector<DrawEntry> DrawList(const ScriptHudElements& elements)
{
    std::vector<DrawEntry> list;
    list.reserve(elements.images.size() + elements.texts.size());
    for (const auto& [name, image] : elements.images)
        list.push_back({image.layer, &name, &image, nullptr});
    for (const auto& [name, text] : elements.texts)
        list.push_back({text.layer, &name, nullptr, &text});
    std::sort(list.begin(), list.end(), [](const DrawEntry& a, const DrawEntry& b) {
        // False sorts before true, so at equal depth an image precedes a text.
        return std::make_tuple(a.depth, a.image == nullptr, *a.name)
               < std::make_tuple(b.depth, b.image == nullptr, *b.name);
    });
    return list;
}

// Sorted by layer and then name, since the map's own order is unspecified. Masks without a texture
// are left out because ElementSprite dereferences it.
std::vector<const HudElement*> MaskList(const ScriptHudElements& elements)
{
    std::vector<std::pair<const std::string*, const HudElement*>> named;
    for (const auto& [name, mask] : elements.masks)
        if (mask.texture)
            named.emplace_back(&name, &mask);
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        return std::make_tuple(a.second->layer, *a.first) < std::make_tuple(b.second->layer, *b.first);
    });
    std::vector<const HudElement*> masks;
    for (const auto& entry : named)
        masks.push_back(entry.second);
    return masks;
}

// False when the entry leaves the layer empty.
bool DrawEntryInto(sf::RenderTarget& layer, const DrawEntry& entry, const sf::Font* font, sf::Vector2f window,
                   const HudScales& scales)
{
    if (entry.image) {
        if (!entry.image->texture)
            return false;
        layer.draw(ElementSprite(*entry.image, window, scales));
        return true;
    }
    const HudText& text = *entry.text;
    // The negated range also refuses a NaN size. A size of 2048.9 passes and is cut to 2048 below,
    // while 0.9 draws nothing.
    if (text.text.empty() || !font || !(text.size >= 1.0f && text.size < kLargestHudTextSize + 1.0f))
        return false;
    sf::Text shown(DecodeUtf8Text(text.text), *font, static_cast<unsigned>(text.size));
    shown.setScale(scales.ui, scales.ui);
    shown.setFillColor(text.colour);
    shown.setPosition(window.x * text.x, window.y * text.y);
    const RasterSizedText sized(shown);
    layer.draw(shown);
    return true;
}

}  // namespace

void ScriptHudLayer::Draw(sf::RenderTarget& window, const ScriptHudElements& elements, const HudScales& scales)
{
    const sf::Vector2u size = window.getSize();
    if (!texture || width != size.x || height != size.y) {
        texture = std::make_unique<sf::RenderTexture>();
        width = size.x;
        height = size.y;
        if (!texture->create(width, height)) {
            // Without a texture the next Draw tries again, although width and height already match
            // the window.
            texture.reset();
            return;
        }
    }

    const std::vector<DrawEntry> drawList = DrawList(elements);
    if (drawList.empty())
        return;
    const std::vector<const HudElement*> masks = MaskList(elements);
    const sf::Vector2f windowSize(static_cast<float>(size.x), static_cast<float>(size.y));
    // Where a mask is opaque the entry's alpha goes to 0; where it is clear, opaque pixels stay.
    const sf::RenderStates cut(
        sf::BlendMode(sf::BlendMode::SrcAlpha, sf::BlendMode::DstAlpha, sf::BlendMode::ReverseSubtract));

    // The layer is never finished with display(), so its texture is stored bottom-up: laid over
    // the window flipped.
    sf::Sprite composite(texture->getTexture());
    composite.setScale(1.0f, -1.0f);
    // The negative scale mirrors the sprite to above the window, and this shift brings it back: at
    // height 720, texture row 0 lands on the bottom edge.
    composite.setPosition(0.0f, windowSize.y);

    for (const DrawEntry& entry : drawList) {
        // Otherwise the previous entry would be laid over the window a second time.
        texture->clear(sf::Color::Transparent);
        if (!DrawEntryInto(*texture, entry, elements.font, windowSize, scales))
            continue;
        for (const HudElement* mask : masks) {
            // The match is exact: a mask at 1.5 leaves an entry at 1 whole.
            if (mask->layer != entry.depth)
                continue;
            sf::Sprite sprite = ElementSprite(*mask, windowSize, scales);
            // Black keeps the mask's alpha but zeroes its colour, so nothing is subtracted from
            // the entry's colour. The blend squares both alphas: mask alpha 0.5 over entry alpha 1
            // leaves 1 - 0.25 = 0.75.
            sprite.setColor(sf::Color::Black);
            texture->draw(sprite, cut);
        }
        window.draw(composite);
    }
}

void ScriptHudLayer::Release()
{
    texture.reset();
    width = 0;
    height = 0;
}
