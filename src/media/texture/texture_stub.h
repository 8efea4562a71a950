#pragma once
// Least interface the definition records need until the engine texture lands.
#include <SFML/Graphics/Texture.hpp>

class Texture : public sf::Texture {};
