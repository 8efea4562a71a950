/*
 * Moves its object from where it stood at the first enabled update to a place given as two words.
 * The timed base runs a value from 0 to 1, which serves as the share of the way covered. Start and
 * target are worked out once and saved as numbers, so a move loaded midway carries on along the
 * same path without reading the words again.
 */
#include "frontend/vn/vn_move_component.h"

#include <SFML/Graphics/Texture.hpp>

#include <exception>
#include <utility>

#include "core/math/exact_blend.h"
#include "core/text/alignment.h"
#include "core/text/log.h"
#include "frontend/vn/vn_object.h"
#include "frontend/vn/vn_save_fields.h"

VNMoveComponent::VNMoveComponent(std::string xText, std::string yText, float screenScaleX, float screenScaleY,
                                 float duration)
    : VNTimedController(0.0f, 1.0f, duration),
      xText(std::move(xText)),
      yText(std::move(yText)),
      screenScaleX(screenScaleX),
      screenScaleY(screenScaleY)
{
    name = "CONTROLLER:MOVE";
    typeWord = "MOVE";
}

bool VNMoveComponent::Update(float dt)
{
    // Leaves before the start is taken, so a move enabled later starts from where the object
    // stands then.
    if (!enabled)
        return false;
    VNObject& object = *Object();
    // Taken before the step: a move that ends in its first update then already has its target.
    if (!initialised) {
        initialised = true;
        startX = object.x;
        startY = object.y;
        // When the words name no place, the target becomes the start and the move is done at once,
        // so the object stays put.
        if (!ResolveTarget()) {
            targetX = startX;
            targetY = startY;
            done = true;
            return true;
        }
    }
    VNTimedController::Update(dt);
    // Computed from the fixed start rather than the current position, so steps do not add up
    // rounding errors and changes made to x or y from elsewhere are overwritten.
    object.x = ExactBlend(startX, targetX, value);
    object.y = ExactBlend(startY, targetY, value);
    return true;
}

bool VNMoveComponent::ResolveTarget()
{
    const sf::Texture* picture = Object()->sprite.getTexture();
    // Declared outside the if because picture may point at it until the parse is over. An object
    // without a picture is aligned as if it were one pixel in size.
    sf::Texture pixel;
    if (!picture) {
        pixel.create(1, 1);
        picture = &pixel;
    }
    try {
        const sf::Vector2f target = ParseAlignment(*picture, xText, yText, screenScaleX, screenScaleY);
        targetX = target.x;
        targetY = target.y;
        return true;
    } catch (const std::exception&) {
        // A word that cannot be parsed ends in a log line, not in an exception leaving Update; the
        // target fields are untouched and the caller sets them.
        Log("[VN] Could not move '" + EscapedForLog(Object()->name) + "' to '" + EscapedForLog(xText) + "' '"
            + EscapedForLog(yText) + "': a place is left, center, right, top, bottom or a whole number\n");
        return false;
    }
}

void VNMoveComponent::Finish()
{
    if (!enabled)
        return;
    Object()->x = targetX;
    Object()->y = targetY;
    done = true;
}

void VNMoveComponent::SaveFields(SaveWords& words, std::string& layout) const
{
    VNTimedController::SaveFields(words, layout);
    // Nine words with nine form letters, read back as words 11 to 19; those from 6 to 10 belong to
    // the timed base.
    words.insert(words.end(), {xText, yText, SaveNumber(screenScaleX), SaveNumber(screenScaleY), SaveNumber(startX),
                               SaveNumber(startY), SaveNumber(targetX), SaveNumber(targetY), SaveNumber(reserved)});
    layout += "ttfffffff";
}

void VNMoveComponent::ReadFields(const std::vector<std::string>& words)
{
    VNTimedController::ReadFields(words);
    xText = words[11];
    yText = words[12];
    screenScaleX = ReadDecimal(words[13]);
    screenScaleY = ReadDecimal(words[14]);
    startX = ReadDecimal(words[15]);
    startY = ReadDecimal(words[16]);
    targetX = ReadDecimal(words[17]);
    targetY = ReadDecimal(words[18]);
    // Plays no part in the movement, but must be read and written to keep the line's word count.
    reserved = ReadDecimal(words[19]);
}
