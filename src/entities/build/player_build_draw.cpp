// Build mode on screen: the objects in the level's 3D pass, the texts over the heads-up display.
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <array>

#include "core/vars/numbers.h"
#include "entities/build/player_build_controller.h"
#include "media/mesh/mesh.h"

namespace {

constexpr int kWholeDecimals = 10;  // integers show without a point
constexpr int kValueDecimals = 2;
constexpr float kStatusX = 640.0f;
constexpr float kGroupX = 960.0f;
constexpr float kLineX = 970.0f;
constexpr float kLineStep = 20.0f;
constexpr float kGroupStep = 80.0f;

// The object's own Draw pushes and pops the matrix around the move to its position.
void DrawWithOffset(BuildEntity& object)
{
    const sf::Vector3f kept = object.position;
    object.position += object.offset;
    object.Draw();
    object.position = kept;
}

// The label text keeps its font and size from set-up; each label brings its words, colour and place.
void DrawLabel(sf::RenderTarget& target, const sf::RenderStates& states, sf::Text& text, const sf::String& string,
               sf::Vector2f at, sf::Color colour)
{
    text.setString(string);
    text.setFillColor(colour);
    text.setPosition(at);
    target.draw(text, states);
}

}  // namespace

bool PlayerBuildController::Draw()
{
    for (const std::unique_ptr<BuildEntity>& object : placed)
        DrawWithOffset(*object);
    if (active && ghost)
        DrawWithOffset(*ghost);
    return true;
}

bool PlayerBuildController::DrawHud(sf::RenderTarget& target, const HudScales& scales)
{
    if (!active)
        return true;
    sf::RenderStates states;
    states.transform.scale(scales.x, scales.y);
    listText.setPosition(0.0f, -static_cast<float>(selected * lineSpacing));
    target.draw(listText, states);
    statusText.setString("SNAP: " + FloatToText(static_cast<float>(grid), kWholeDecimals) + "\n"
                         + "OFFSET: " + FloatToText(static_cast<float>(heightOffset), kWholeDecimals));
    statusText.setPosition(kStatusX, 0.0f);
    target.draw(statusText, states);

    if (ghost) {
        // The HUD names the world's height "Z" and its depth "Y".
        const sf::Vector3f rotation = ghost->mesh ? ghost->mesh->rotation : sf::Vector3f();
        const sf::Vector3f scale = ghost->mesh ? ghost->mesh->scale : sf::Vector3f(1.0f, 1.0f, 1.0f);
        const std::array<const char*, 3> groups = {"Offset: ", "Rotation: ", "Scale: "};
        const std::array<sf::Vector3f, 3> values = {ghost->offset, rotation, scale};
        const std::array<const char*, 3> axes = {"X: ", "Y: ", "Z: "};
        for (int group = 0; group < 3; ++group) {
            const float top = kGroupStep * static_cast<float>(group);
            DrawLabel(target, states, labelText, groups[group], {kGroupX, top}, sf::Color::White);
            const sf::Vector3f& v = values[group];
            const std::array<float, 3> shown = {v.x, v.z, v.y};
            for (int axis = 0; axis < 3; ++axis) {
                const bool edited = editMode == group * 3 + axis;
                DrawLabel(target, states, labelText, axes[axis] + FloatToText(shown[axis], kValueDecimals),
                          {kLineX, top + kLineStep * static_cast<float>(axis + 1)},
                          edited ? sf::Color::Red : sf::Color::White);
            }
        }
    }

    // A frame around the selected name, which is the list's top line.
    sf::RectangleShape frame({listText.getLocalBounds().width - 1.0f, static_cast<float>(lineSpacing) - 1.0f});
    frame.setPosition(1.0f, 1.0f);
    frame.setFillColor(sf::Color::Transparent);
    frame.setOutlineColor(sf::Color::White);
    frame.setOutlineThickness(1.0f);
    target.draw(frame, states);
    return true;
}
