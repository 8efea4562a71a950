#pragma once
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Glsl.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "media/texture/texture.h"

// A picture that a script put on the heads-up display ("hud image" / "hud mask").
struct HudElement {
    std::unique_ptr<Texture> texture;
    float x = 0.0f;  // fractions of the display's width and height
    float y = 0.0f;
    float layer = 0.0f;  // images and texts are drawn together in ascending layer order
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float originX = 0.0f;  // texture pixels
    float originY = 0.0f;
    float rotation = 0.0f;  // degrees
    std::string path;       // below the data folder, as the script gave it
    int32_t autoscale = 0;  // 0 stretch, 1 width, 2 height, 3 off
};

// A line of text that a script put on the heads-up display ("hud text").
struct HudText {
    std::string text;  // empty: not drawn
    float size = 12.0f;
    float x = 0.5f;
    float y = 0.5f;
    float layer = 1.0f;
    sf::Color colour = sf::Color::White;
    bool drawn = false;  // working flag of the display's drawing
};

// The values the script command "shader" last gave one shader, kept for saved games.
struct ShaderUniforms {
    std::map<std::string, float> floats;
    std::map<std::string, int32_t> ints;
    std::map<std::string, bool> bools;
    std::map<std::string, sf::Glsl::Vec2> vec2s;
    std::map<std::string, sf::Glsl::Vec3> vec3s;
    std::map<std::string, sf::Glsl::Vec4> vec4s;
    std::map<std::string, std::string> textures;  // texture file names
};
