#pragma once
// Turns a texture into a mask for the heads-up display: dark parts become opaque white, bright
// parts transparent black.
class Texture;

// Each pixel becomes v = 255 - max(red, green, blue) in all four channels. The result is held
// uncompressed, also when the texture was held as DXT5 blocks. No texture: nothing happens.
void MakeInvertedMask(Texture* texture);
