/*
 * Keeps a texture either as RGBA storage handled by SFML or as DXT5 blocks that are uploaded,
 * copied and patched with direct GL calls. The compressed flag carries the request into create and
 * the outcome out of it, so loadFromRawPixels sets it first and compares afterwards. Copying a
 * compressed texture reads its blocks back and goes through loadFromRawPixels; assignment is a
 * copy followed by a swap.
 */
#include "media/texture/texture.h"

#include "platform/gl/gl_scope.h"

#include <GL/glew.h>
#include <SFML/System/Err.hpp>

#include <vector>

namespace {
// Restores the 2D texture binding of the current unit, so a texture operation leaves the
// window library's record of the bound texture true.
class BindingSaver {
public:
    BindingSaver() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous); }
    ~BindingSaver() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous)); }

private:
    GLint previous = 0;
};

// An error left by an earlier call would otherwise be taken for a refusal of the upload that
// create tests next.
void ClearGlErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

bool DriverHasS3tc()
{
    if (GLEW_EXT_texture_compression_s3tc)
        return true;
    static bool reported = false;
    if (!reported) {
        sf::err() << "Hardware doesn't support texture compression!" << std::endl;
        reported = true;
    }
    return false;
}

// The driver's storage size, which exceeds the requested one only without non-power-of-two support.
bool StorageMatches(unsigned width, unsigned height)
{
    GLint w = 0;
    GLint h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    return static_cast<unsigned>(w) == width && static_cast<unsigned>(h) == height;
}
}  // namespace

DestroyHooks<sf::Texture>& Texture::DestroyedHooks()
{
    // Never freed: textures held in globals may die after every other static.
    static auto* hooks = new DestroyHooks<sf::Texture>();
    return *hooks;
}

Texture::Texture(const Texture& other) : sf::Texture()
{
    if (!other.compressed) {
        sf::Texture::operator=(other);
        return;
    }
    const sf::Vector2u size = other.getSize();
    // DXT5 takes one byte per pixel, so a 64 x 32 texture needs 2048 bytes.
    std::vector<uint8_t> blocks(static_cast<size_t>(size.x) * size.y);
    {
        GlScope gl;
        if (!gl.Ready())
            return;
        BindingSaver saver;
        glBindTexture(GL_TEXTURE_2D, other.getNativeHandle());
        GLint stored = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &stored);
        // The driver writes as many bytes as it stores, so a larger size would overrun the buffer.
        // On a mismatch the copy stays an empty texture.
        if (static_cast<size_t>(stored) != blocks.size())
            return;
        glGetCompressedTexImage(GL_TEXTURE_2D, 0, blocks.data());
    }
    // Set before the load, because SFML's create picks the wrap mode, filters and storage format
    // from these settings.
    setSmooth(other.isSmooth());
    setRepeated(other.isRepeated());
    setSrgb(other.isSrgb());
    loadFromRawPixels(blocks.data(), size.x, size.y, true);
}

Texture& Texture::operator=(const Texture& other)
{
    // The copy is complete before anything here changes, so self-assignment still reads intact
    // contents. The old storage is freed with the temporary.
    Texture copy(other);
    swap(copy);
    return *this;
}

Texture::~Texture()
{
    // Runs before the sf::Texture part is destroyed, so a hook still gets the address of a whole
    // base object.
    DestroyedHooks().Run(this);
}

void Texture::swap(Texture& other)
{
    sf::Texture::swap(other);
    // The flag describes the storage, so it has to travel with it.
    std::swap(compressed, other.compressed);
}

bool Texture::create(unsigned width, unsigned height, const uint8_t* pixels)
{
    // Kept because the flag may be cleared below, while the last step must still know whether the
    // input holds blocks.
    const bool askedCompressed = compressed;
    // SFML's create reports invalid and too large sizes, makes the GL name and sets wrap and filters.
    if (!sf::Texture::create(width, height))
        return false;

    // Blocks cover 4 x 4 pixels, so a 64 x 30 request falls back to RGBA storage.
    if (compressed && (width % 4 != 0 || height % 4 != 0))
        compressed = false;

    GlScope gl;
    if (compressed && (!gl.Ready() || !DriverHasS3tc()))
        compressed = false;

    if (compressed) {
        BindingSaver saver;
        glBindTexture(GL_TEXTURE_2D, getNativeHandle());
        if (StorageMatches(width, height)) {
            ClearGlErrors();
            // Replaces the level 0 storage that SFML's create has just made under the same GL
            // name.
            glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, static_cast<GLsizei>(width),
                                   static_cast<GLsizei>(height), 0, static_cast<GLsizei>(width * height), pixels);
            if (glGetError() == GL_NO_ERROR)
                return true;
        }
        // The driver refused the blocks: fall back to empty RGBA storage of the same size.
        compressed = false;
        return sf::Texture::create(width, height);
    }

    // Blocks meant for a compressed texture are no pixels: the storage stays empty then.
    if (pixels && !askedCompressed)
        sf::Texture::update(pixels);
    return true;
}

bool Texture::loadFromRawPixels(const uint8_t* pixels, unsigned width, unsigned height, bool wantCompressed)
{
    compressed = wantCompressed;
    const bool result = create(width, height, pixels);
    // The flag comes back cleared for an unsuitable size, missing driver support or a refused
    // upload; in each case the blocks were not used.
    if (wantCompressed && !compressed) {
        sf::err() << "loadFromRawPixels called with compressed data, but texture is not a multiple of 4*4!"
                  << std::endl;
        return false;
    }
    return result;
}

void Texture::update(const uint8_t* pixels, unsigned width, unsigned height, unsigned x, unsigned y)
{
    if (!pixels || getNativeHandle() == 0)
        return;
    if (!compressed) {
        sf::Texture::update(pixels, width, height, x, y);
        return;
    }
    const sf::Vector2u size = getSize();
    // Only whole blocks can be replaced: x = 4 with width 8 passes, while x = 2 makes the call
    // return without a change.
    const bool onBlocks = x % 4 == 0 && y % 4 == 0 && width % 4 == 0 && height % 4 == 0;
    if (!onBlocks || x + width > size.x || y + height > size.y)
        return;
    GlScope gl;
    if (!gl.Ready())
        return;
    {
        BindingSaver saver;
        glBindTexture(GL_TEXTURE_2D, getNativeHandle());
        glCompressedTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(x), static_cast<GLint>(y),
                                  static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                                  GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, static_cast<GLsizei>(width * height), pixels);
        // New contents drop any mipmaps, as SFML's own update does.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, isSmooth() ? GL_LINEAR : GL_NEAREST);
    }
    // Sends the upload on to the driver, so that other contexts sharing the texture can see it.
    glFlush();
}

bool Texture::loadFromFile(const std::string& filename, const sf::IntRect& area)
{
    // SFML's loader makes RGBA storage; a flag left true would make later updates and copies treat
    // it as blocks.
    compressed = false;
    return sf::Texture::loadFromFile(filename, area);
}

bool Texture::loadFromMemory(const void* data, std::size_t size, const sf::IntRect& area)
{
    compressed = false;
    return sf::Texture::loadFromMemory(data, size, area);
}

bool Texture::loadFromImage(const sf::Image& image, const sf::IntRect& area)
{
    compressed = false;
    return sf::Texture::loadFromImage(image, area);
}
