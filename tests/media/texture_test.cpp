/*
 * Tests the DXT5 compressor on plain byte buffers, then the Texture class against a real GL
 * driver. Pictures built here go through CompressImageDXT, are uploaded as blocks, and are checked
 * twice: as the bytes the driver stores and as the pixels it decodes. The remaining tests cover
 * refused sizes, the switch back to uncompressed storage, partial updates, copies and the
 * destruction hooks. The helpers that query GL bind the texture themselves and leave no 2D texture
 * bound.
 */
#include "media/texture/dxt_compress.h"
#include "media/texture/texture.h"
#include "support/files.h"
#include "support/gl_window.h"
#include "support/image_bytes.h"

#include <GL/glew.h>
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {
// A smooth gradient with a varying alpha, the kind of picture DXT5 keeps well.
std::vector<uint8_t> Gradient(int width, int height)
{
    // Both sides must be at least 2, because the ramps divide by width - 1 and height - 1. At
    // width 128, column 0 has red 0 and alpha 255, column 64 has red 128 and alpha 127, and column
    // 127 has red 255 and alpha 0.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (height - 1));
            p[2] = 128;
            p[3] = static_cast<uint8_t>(255 - x * 255 / (width - 1));
        }
    return rgba;
}

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& rgba, int width, int height)
{
    // DXT5 stores each 4 x 4 block in 16 bytes, one byte per pixel, so width * height is the exact
    // size when both sides are multiples of 4.
    std::vector<uint8_t> blocks(static_cast<size_t>(width) * height);
    CompressImageDXT(blocks.data(), rgba.data(), width, height);
    return blocks;
}

GLint Level0(const sf::Texture& texture, GLenum what)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture.getNativeHandle());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

std::vector<uint8_t> StoredBlocks(const sf::Texture& texture)
{
    // The driver reports the size, so the buffer fits what it will write. The texture must be
    // compressed: GL rejects this query for other formats and the size would stay 0.
    std::vector<uint8_t> blocks(static_cast<size_t>(Level0(texture, GL_TEXTURE_COMPRESSED_IMAGE_SIZE)));
    glBindTexture(GL_TEXTURE_2D, texture.getNativeHandle());
    glGetCompressedTexImage(GL_TEXTURE_2D, 0, blocks.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return blocks;
}

// RGB565 endpoint of a DXT5 block's colour half, widened to 8 bits per channel.
sf::Color Endpoint0(const uint8_t* block)
{
    // The first 8 bytes of a block hold alpha, so the colour half starts at byte 8 with a
    // little-endian endpoint. Pure red is 0xF800: 31 * 255 / 31 gives 255 and the other channels
    // give 0. Alpha is left at the opaque default of sf::Color, which is why the half-transparent
    // block below still compares equal to plain blue.
    const unsigned c = block[8] | (block[9] << 8);
    return sf::Color(static_cast<uint8_t>(((c >> 11) & 31) * 255 / 31),
                     static_cast<uint8_t>(((c >> 5) & 63) * 255 / 63), static_cast<uint8_t>((c & 31) * 255 / 31));
}

class TextureTest : public ::testing::Test {
protected:
    // The GL context lives in the fixture so that it exists before a test body makes a texture and
    // is still there when the body's local textures are destroyed.
    GlTestWindow gl;
};
}  // namespace

TEST(DxtCompress, ExtractBlockCopiesFourRowsOfTheWideImage)
{
    // Pixel i of a 12 x 8 image holds i in its red channel.
    std::vector<uint8_t> rgba(12 * 8 * 4);
    for (size_t i = 0; i < 12 * 8; ++i)
        rgba[i * 4] = static_cast<uint8_t>(i);
    uint8_t block[64];
    ExtractBlock4x4(rgba.data(), 4, 4, 12, block);
    // The block starts at 4 * 12 + 4 = 52, and each further row adds the image width of 12: 64,
    // 76, 88. The largest index in the image is 95, so no red value wraps.
    const int expected[16] = {52, 53, 54, 55, 64, 65, 66, 67, 76, 77, 78, 79, 88, 89, 90, 91};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block[i * 4], expected[i]) << "pixel " << i;
}

TEST(DxtCompress, EightByFourGivesTwoBlocksLeftThenRight)
{
    // Columns 0-3 opaque red, columns 4-7 half-transparent blue.
    std::vector<uint8_t> rgba(8 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &rgba[(y * 8 + x) * 4];
            const bool left = x < 4;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
            p[3] = left ? 255 : 128;
        }
    // Two blocks take 32 bytes; the 8 bytes after them keep their fill value unless the compressor
    // writes too far.
    std::vector<uint8_t> out(40, 0xCD);
    CompressImageDXT(out.data(), rgba.data(), 8, 4);

    EXPECT_EQ(out[0], 255) << "first block: alpha endpoint of the red half";
    EXPECT_EQ(Endpoint0(&out[0]), sf::Color::Red);
    EXPECT_EQ(out[16], 128) << "second block: alpha endpoint of the blue half";
    EXPECT_EQ(Endpoint0(&out[16]), sf::Color::Blue);
    for (size_t i = 32; i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xCD) << "wrote past 32 bytes at " << i;
}

TEST_F(TextureTest, CompressedUploadOf128IsHeldAsDxt5AndDecodesBack)
{
    const auto rgba = Gradient(128, 128);
    const auto blocks = Compressed(rgba, 128, 128);
    Texture texture;
    ASSERT_TRUE(texture.loadFromRawPixels(blocks.data(), 128, 128, true));

    EXPECT_TRUE(texture.isCompressed());
    EXPECT_EQ(texture.getSize(), sf::Vector2u(128, 128));
    EXPECT_EQ(Level0(texture, GL_TEXTURE_INTERNAL_FORMAT), GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
    EXPECT_EQ(Level0(texture, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), 16384);
    // Equality byte for byte shows that the driver kept the blocks as uploaded, without decoding
    // and compressing them again.
    EXPECT_EQ(StoredBlocks(texture), blocks);

    // The driver decodes our blocks to the picture we compressed (DXT5 loses a little).
    const sf::Image back = texture.copyToImage();
    int worst = 0;
    for (unsigned y = 0; y < 128; ++y)
        for (unsigned x = 0; x < 128; ++x) {
            const sf::Color c = back.getPixel(x, y);
            const uint8_t* p = &rgba[(y * 128 + x) * 4];
            // The channels are promoted to int before the subtraction, so a negative difference
            // does not wrap. The worst single channel of all pixels is what counts, not an
            // average.
            worst = std::max(
                {worst, std::abs(c.r - p[0]), std::abs(c.g - p[1]), std::abs(c.b - p[2]), std::abs(c.a - p[3])});
        }
    EXPECT_LE(worst, 12);
}

TEST_F(TextureTest, CompressedRequestOffTheBlockGridFailsAndLeavesAnEmptyRgbaTexture)
{
    // 130 is 32 * 4 + 2, so the width misses the block grid. The 0xFF fill would show as white if
    // the data were uploaded as RGBA.
    std::vector<uint8_t> blocks(130 * 128, 0xFF);
    Texture texture;
    SfmlErrCapture err;
    EXPECT_FALSE(texture.loadFromRawPixels(blocks.data(), 130, 128, true));

    EXPECT_EQ(err.text(), "loadFromRawPixels called with compressed data, but texture is not a multiple of 4*4!\n");
    EXPECT_FALSE(texture.isCompressed());
    // The call reports failure but still leaves a texture of the requested size, so callers have
    // to use the return value and not the size.
    EXPECT_EQ(texture.getSize(), sf::Vector2u(130, 128));
    EXPECT_EQ(Level0(texture, GL_TEXTURE_COMPRESSED), GL_FALSE);
    // The blocks were not taken for pixels: the storage has no contents of ours.
    const sf::Image back = texture.copyToImage();
    EXPECT_NE(back.getPixel(0, 0), sf::Color::White);
}

TEST_F(TextureTest, InvalidSizeIsRefusedWithSfmlsMessage)
{
    Texture texture;
    SfmlErrCapture err;
    EXPECT_FALSE(texture.create(0, 16));
    EXPECT_EQ(err.text(), "Failed to create texture, invalid size (0x16)\n");
    EXPECT_EQ(texture.getNativeHandle(), 0u);
}

TEST_F(TextureTest, UncompressedRawPixelsAreUploadedAsGiven)
{
    const auto rgba = Gradient(20, 12);
    Texture texture;
    ASSERT_TRUE(texture.loadFromRawPixels(rgba.data(), 20, 12, false));
    EXPECT_FALSE(texture.isCompressed());
    const sf::Image back = texture.copyToImage();
    ASSERT_EQ(back.getSize(), sf::Vector2u(20, 12));
    // Uncompressed storage loses nothing, so no tolerance is allowed here, unlike in the DXT5
    // round trip.
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), back.getPixelsPtr()));
}

TEST_F(TextureTest, EveryImageLoaderMakesACompressedTextureUncompressed)
{
    sf::Image image;
    image.create(96, 96, sf::Color(10, 200, 30));
    const std::string bytes = EncodedImageBytes(image);
    ASSERT_FALSE(bytes.empty());
    const std::vector<char> png(bytes.begin(), bytes.end());
    ScopedWorkDir dir;
    const auto file = dir.Path() / "loader.png";
    WriteFileBytes(file, bytes);
    const std::vector<uint8_t> blocks(96 * 96);
    const std::function<bool(Texture&)> loaders[] = {
        [&](Texture& t) { return t.loadFromFile(file.string()); },
        [&](Texture& t) { return t.loadFromMemory(png.data(), png.size()); },
        [&](Texture& t) { return t.loadFromImage(image); },
    };
    for (const auto& load : loaders) {
        Texture texture;
        // Every loader starts from a texture already holding compressed blocks, so it has to
        // replace both the flag and the GL storage. 96 x 96 is on the block grid and needs 96 * 96
        // bytes.
        ASSERT_TRUE(texture.loadFromRawPixels(blocks.data(), 96, 96, true));
        ASSERT_TRUE(load(texture));
        EXPECT_FALSE(texture.isCompressed());
        EXPECT_EQ(Level0(texture, GL_TEXTURE_COMPRESSED), GL_FALSE);
        EXPECT_EQ(texture.copyToImage().getPixel(50, 50), sf::Color(10, 200, 30));
    }
}

TEST_F(TextureTest, CompressedUpdateReplacesOneBlockAndCopiesKeepTheBlocks)
{
    const auto before = Compressed(Gradient(128, 128), 128, 128);
    Texture texture;
    ASSERT_TRUE(texture.loadFromRawPixels(before.data(), 128, 128, true));

    std::vector<uint8_t> white(4 * 4 * 4, 255);
    std::vector<uint8_t> block(16);
    CompressImageDXT(block.data(), white.data(), 4, 4);
    texture.update(block.data(), 4, 4, 8, 4);  // the third block of the second block row

    auto expected = before;
    // A row of the 128-wide texture has 32 blocks. Pixel (8, 4) lies in block row 1, column 2, so
    // its block is number 34 and starts at byte 544.
    std::copy(block.begin(), block.end(), expected.begin() + (1 * 32 + 2) * 16);
    EXPECT_EQ(StoredBlocks(texture), expected);
    EXPECT_EQ(texture.copyToImage().getPixel(9, 5), sf::Color::White);

    // A rectangle off the block grid is ignored rather than handed to the driver.
    texture.update(block.data(), 4, 4, 2, 4);
    EXPECT_EQ(StoredBlocks(texture), expected);

    const Texture copy(texture);
    EXPECT_TRUE(copy.isCompressed());
    // The copy has a GL texture of its own, and its blocks match exactly, so copying does not go
    // through a lossy second compression.
    EXPECT_NE(copy.getNativeHandle(), texture.getNativeHandle());
    EXPECT_EQ(StoredBlocks(copy), expected);
}

TEST_F(TextureTest, DestroyedTextureIsReportedToTheHooks)
{
    // Being static, this can be set by a lambda that captures nothing.
    static const sf::Texture* reported = nullptr;
    const auto hook = [](const sf::Texture* dying) { reported = dying; };
    Texture::DestroyedHooks().Add(hook);
    const sf::Texture* address = nullptr;
    {
        // The inner scope ends the texture's life while the hook is still registered. Its address
        // is only compared afterwards, never followed.
        Texture texture;
        address = &texture;
    }
    Texture::DestroyedHooks().Remove(hook);
    EXPECT_EQ(reported, address);
}
