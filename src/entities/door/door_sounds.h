// A door's three sounds: the level's own when its definition names one, else the built-in ones.
#pragma once

#include <SFML/System/Vector3.hpp>

enum class DoorSound { Open, Close, Locked };

// Plays the sound at the door's position (z negated, as the door stores it).
void PlayDoorSound(DoorSound which, const sf::Vector3f& position);
