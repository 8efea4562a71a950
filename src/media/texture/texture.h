#pragma once
// The engine's texture: SFML's texture that the driver may also hold as DXT5 blocks
// (one byte per pixel instead of four). Every operation not named here is SFML's.
#include "media/texture/destroy_hooks.h"

#include <SFML/Graphics/Texture.hpp>

#include <cstdint>

class Texture : public sf::Texture {
public:
    Texture() = default;
    // A compressed texture is copied as its DXT5 blocks, an uncompressed one as SFML copies it.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    ~Texture();

    // Makes storage of width x height with optional initial contents: DXT5 blocks (width * height
    // bytes) when the compressed flag is set and the size and driver allow it, else RGBA pixels.
    // A compressed request that cannot be honoured clears the flag and leaves the texture empty.
    bool create(unsigned width, unsigned height, const uint8_t* pixels = nullptr);

    // Makes the texture from RGBA pixels (compressed false) or DXT5 blocks (compressed true).
    bool loadFromRawPixels(const uint8_t* pixels, unsigned width, unsigned height, bool compressed);

    // Replaces the rectangle at (x, y); for a compressed texture the pixels are DXT5 blocks and the
    // rectangle must lie on 4 x 4 block edges.
    void update(const uint8_t* pixels, unsigned width, unsigned height, unsigned x, unsigned y);
    using sf::Texture::update;

    // SFML's loaders; they always give an uncompressed texture.
    bool loadFromFile(const std::string& filename, const sf::IntRect& area = sf::IntRect());
    bool loadFromMemory(const void* data, std::size_t size, const sf::IntRect& area = sf::IntRect());
    bool loadFromImage(const sf::Image& image, const sf::IntRect& area = sf::IntRect());

    bool isCompressed() const { return compressed; }
    void swap(Texture& other);

    // Run with the address of each engine texture as it is destroyed.
    static DestroyHooks<sf::Texture>& DestroyedHooks();

private:
    bool compressed = false;
};
