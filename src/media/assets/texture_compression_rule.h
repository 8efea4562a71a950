#pragma once

// Block compression pays only for textures larger than 64 pixels on both sides; DXT5 works on
// 4 x 4 blocks, so both sides must be multiples of 4.
constexpr bool ShouldCompressTexture(unsigned width, unsigned height)
{
    return width % 4 == 0 && height % 4 == 0 && width > 64 && height > 64;
}
