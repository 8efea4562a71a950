#pragma once
// DXT5 (S3TC) block compression of RGBA images before upload. Safe to call from several threads.
#include <cstdint>

// Copies the 4 x 4 pixel block whose top-left pixel is (x, y) of an RGBA image `width` pixels wide
// into out (16 pixels, 64 bytes), row by row.
void ExtractBlock4x4(const uint8_t* rgba, int32_t x, int32_t y, int32_t width, uint8_t* out);

// Writes width * height bytes of DXT5 blocks to out: block rows from the top, blocks from the left.
// Width and height must be multiples of 4.
void CompressImageDXT(uint8_t* out, const uint8_t* rgba, int32_t width, int32_t height);
