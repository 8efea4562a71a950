/*
 * Encodes an RGBA image as DXT5 by cutting it into 4 x 4 pixel blocks and handing each in turn to
 * stb_dxt.
 */
#include "media/texture/dxt_compress.h"

#include <cstring>

// stb_dxt 1.12 keeps its tables static (no lazy set-up), so concurrent first calls do not race.
#define STB_DXT_IMPLEMENTATION
#define STB_DXT_STATIC
#include <stb_dxt.h>

void ExtractBlock4x4(const uint8_t* rgba, int32_t x, int32_t y, int32_t width, uint8_t* out)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int32_t row = 0; row < 4; ++row) {
        const uint8_t* src = rgba + static_cast<size_t>(y + row) * rowBytes + static_cast<size_t>(x) * 4;
        std::memcpy(out + row * 16, src, 16);
    }
}

void CompressImageDXT(uint8_t* out, const uint8_t* rgba, int32_t width, int32_t height)
{
    uint8_t block[64];
    for (int32_t y = 0; y < height; y += 4) {
        for (int32_t x = 0; x < width; x += 4) {
            ExtractBlock4x4(rgba, x, y, width, block);
            stb_compress_dxt_block(out, block, 1, STB_DXT_HIGHQUAL);
            // Each 64-byte pixel block shrinks to 16 bytes, so an 8 x 4 image gives two blocks, 32
            // bytes in all.
            out += 16;
        }
    }
}
