#pragma once
// The enemy's own frame actions, one function each, as the AI controller runs them over the
// update's fired list. Shared here are the few rules every action reads its parameters by.
#include <SFML/System/Vector3.hpp>
#include <string>
#include <vector>

#include "entities/frame_action.h"

class Enemy;
class EnemyAIController;

// A parameter split at commas, every word kept (an empty text gives one empty word).
std::vector<std::string> FrameActionList(const std::string& parameter);

// Word `index` of a list, evaluated against the enemy's variables; a word the list does not hold is 0.
float EvaluatedListValue(Enemy& enemy, const std::vector<std::string>& list, std::size_t index);

// The point (side, forward) from the enemy turned by -yaw, in grid form (z growing with the row) at
// the enemy's height, moved one unit toward the player.
sf::Vector3f LocalOffsetPoint(const Enemy& enemy, float side, float forward);

// The unit vector from `point` (grid form) to the player; zero without a player or on top of it.
sf::Vector3f TowardPlayerFrom(const sf::Vector3f& point);

void ExplosionAction(Enemy& enemy, EnemyAIController& ai, const FrameAction& action);
void SpawnAction(Enemy& enemy, const FrameAction& action);
void ParticlesAction(Enemy& enemy, const FrameAction& action);
void CustomParticleAction(Enemy& enemy, const FrameAction& action);
void ModelTextureAction(Enemy& enemy, const FrameAction& action);
