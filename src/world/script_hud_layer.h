#pragma once
// The images, masks and texts that scripts put on the heads-up display. Each element is drawn
// alone into an off-screen layer, where the masks of its depth cut it, and the layer is then laid
// over the window, so a mask never cuts what lies below its element on the window.
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "media/assets/script_hud_records.h"
#include "world/hud_scales.h"

// What the "hud" script command made, by name, and the font its texts use (null: no texts).
struct ScriptHudElements {
    const std::unordered_map<std::string, HudElement>& images;
    const std::unordered_map<std::string, HudElement>& masks;
    const std::unordered_map<std::string, HudText>& texts;
    const sf::Font* font = nullptr;
};

// The level's layer, kept between frames while the window keeps its size.
class ScriptHudLayer {
public:
    // Remakes the layer when the window's size changed, then draws the elements over the window
    // in ascending depth. Elements of one depth draw images before texts, each kind by name.
    void Draw(sf::RenderTarget& window, const ScriptHudElements& elements, const HudScales& scales);
    void Release();

    std::unique_ptr<sf::RenderTexture> texture;  // no depth buffer; absent until the first drawing
    uint32_t width = 0;                          // the size texture was made with
    uint32_t height = 0;
};

// A text's character size is the integer part of its size; one outside 1 to this draws nothing,
// as a glyph that large would not fit the font's glyph page.
inline constexpr float kLargestHudTextSize = 2048.0f;
