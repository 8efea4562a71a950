#pragma once
// Drawing one textured mesh with the fixed-function pipeline into a small square of the current GL
// context, and reading the square back, for tests of what a sprite puts on the screen.
#include <vector>

// The square of `pixels` at the bottom left, cleared black: no lighting, face culling or depth
// test, the vertex, normal and texture-coordinate arrays on, white vertex colour. The matrices are
// left to the caller.
void ClearSpriteShot(int pixels);

// The square's RGBA bytes, its bottom row first.
std::vector<unsigned char> ReadSpriteShot(int pixels);
