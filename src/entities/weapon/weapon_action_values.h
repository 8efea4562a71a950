#pragma once
// Reading a weapon frame action's parameter texts. What a content file writes may be anything: a
// value that cannot be read makes the action do nothing rather than guess.
#include <SFML/System/Vector3.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entities/frame_action.h"

class Entity;

// The parameter evaluated against the object's variables ("$name" or a number).
float Evaluated(Entity& entity, const FrameAction& action, std::size_t index);
// Evaluated and truncated toward 0, held at the ends of the 32-bit range.
int32_t EvaluatedInt(Entity& entity, const FrameAction& action, std::size_t index);
// A whole decimal number, optionally signed, and nothing else; none otherwise.
std::optional<int32_t> DecimalInt(const std::string& text);
// The comma-separated values of a parameter, or none when it has fewer than `least`.
std::optional<std::vector<std::string>> CommaValues(const FrameAction& action, std::size_t index, std::size_t least);
// Each of three comma values evaluated against the object's variables.
sf::Vector3f EvaluatedVector(Entity& entity, const std::vector<std::string>& values);
