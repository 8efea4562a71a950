#pragma once
// The value a SETVAR frame action stores: a random whole number, one function of the evaluator,
// a reading of the object or the player, a variable, or the text itself.
#include <string>

class Entity;

// `text` is the value expression; `range` the PLAYERVISIBLE sight range (0: the far plane).
// A missing part of an expression (no comma, no argument) counts as an empty text, which
// converts to 0 with the conversion line logged.
std::string FrameValue(Entity& entity, const std::string& text, const std::string& range);

// Whether the running level's player can be seen from the object's eye within `range`.
bool PlayerVisibleFrom(Entity& entity, float range);
